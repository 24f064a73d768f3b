#pragma once
// "采集设置": skipping what was published (and what makes an article one already published), the
// pause between articles, the User-Agent for source sites and "图片本地化" (the articles' images put
// on the blog). "确定" keeps the settings and writes their
// file at once.

#include <QDialog>
#include <filesystem>

#include "collect/CollectSettings.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

namespace app {

class CollectSettingsDialog : public QDialog {
public:
    // `settings` is changed when the user confirms; the dialog deletes itself when closed.
    CollectSettingsDialog(QWidget* parent, collect::CollectSettings& settings, std::filesystem::path file);

private:
    void Keep();

    collect::CollectSettings& settings_;
    std::filesystem::path file_;
    QCheckBox* skipPublished_;
    QComboBox* duplicates_;
    QCheckBox* askBlog_;
    QDoubleSpinBox* pauseMin_;
    QDoubleSpinBox* pauseMax_;
    QLineEdit* userAgent_;
    QCheckBox* localiseImages_;
};

}  // namespace app
