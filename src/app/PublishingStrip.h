#pragma once
// The strip at the top of the publishing page (form y 24 to 40, the width of the two boxes): a
// progress bar with its text and a "停止" button. Both are idle outside a run; during one the bar
// follows the worker's reports and the button asks the run to stop after the article in hand.

#include <QWidget>

#include "collect/BatchControl.h"
#include "collect/BatchProgress.h"

class QProgressBar;
class QPushButton;

namespace app {

inline constexpr const char* kStripProgressName = "发布进度";
inline constexpr const char* kStripStopName = "停止";

class PublishingStrip : public QWidget {
public:
    PublishingStrip(QWidget* page, collect::BatchControl& control);

    // On the window thread.
    void ShowProgress(const collect::BatchProgress& progress);

private:
    void Stop();

    collect::BatchControl& control_;
    QProgressBar* bar_;
    QPushButton* stop_;
    bool stopping_ = false;
};

}  // namespace app
