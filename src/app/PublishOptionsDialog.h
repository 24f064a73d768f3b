#pragma once
// "发布选项": how the window's batch publishes the articles of the configuration in hand (status,
// dates, tags, excerpt, pro's cover). "确定" keeps the options; "保存配置" then keeps them with the
// configuration.

#include <QDialog>
#include <filesystem>
#include <string>

#include "collect/PublishOptions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace app {

class PublishOptionsDialog : public QDialog {
public:
    // `options` is changed when the user confirms; the dialog deletes itself when closed. A key typed
    // for the API is remembered in `keyFile` for the logged-in blog (program text; empty: none).
    PublishOptionsDialog(QWidget* parent, collect::PublishOptions& options, std::string blogAddress = {},
                         std::filesystem::path keyFile = {});

private:
    // False (and the reason shown) when the start time is not a real moment.
    bool Keep();
    void ShowEnabledParts();

    collect::PublishOptions& options_;
    QComboBox* status_;
    QCheckBox* spread_;
    QSpinBox* spreadLeast_;
    QSpinBox* spreadMost_;
    QLineEdit* start_;
    QLineEdit* fixedTags_;
    QLineEdit* tagsLeft_;
    QLineEdit* tagsRight_;
    QComboBox* excerpt_;
    QSpinBox* excerptLength_;
    QLineEdit* excerptLeft_;
    QLineEdit* excerptRight_;
    QComboBox* cover_;
    QCheckBox* useApi_;
    QLineEdit* apiKey_;
    QLabel* problem_;
    std::string blogAddress_;
    std::filesystem::path keyFile_;
};

}  // namespace app
