#pragma once
// "浏览器对比": one page of the source as a plain fetch gets it and as the browser renders it, side
// by side, with what the rule finds in each. Opened from the rule tester; runs off the window thread.

#include <QDialog>
#include <memory>

#include "collect/RenderComparison.h"
#include "rules/Rule.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace app {

class RenderComparisonDialog : public QDialog {
public:
    // `address` is the page compared first; the dialog deletes itself when closed.
    RenderComparisonDialog(QWidget* parent, rules::Rule rule, collect::SourceRequests requests,
                           const std::string& address);

private:
    void Compare();
    void Show(const collect::PageComparison& comparison);

    rules::Rule rule_;
    collect::SourceRequests requests_;
    QLineEdit* address_;
    QPushButton* compare_;
    QLabel* fetchedSummary_;
    QLabel* renderedSummary_;
    QPlainTextEdit* fetched_;
    QPlainTextEdit* rendered_;
};

}  // namespace app
