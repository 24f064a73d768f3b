// "确定" in the collect settings writes their file; when it cannot, the user is told so, and the
// settings still hold for this run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "app/CollectSettingsDialog.h"

namespace app {
namespace {

// Confirms the dialog with 跳过已发布的文章 turned off; the text of a message box shown meanwhile,
// empty when none is.
QString ConfirmUnskipped(collect::CollectSettings& settings, const std::filesystem::path& file) {
    auto* dialog = new CollectSettingsDialog(nullptr, settings, file);
    dialog->show();
    dialog->findChild<QCheckBox*>(QString::fromUtf8("跳过已发布的文章"))->setChecked(false);
    QString said;
    // Local, so that it never fires after this function has returned.
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said = box->text();
            if (const char* folder = std::getenv("QUILLMERE_SCREENSHOT_DIR"))
                box->grab().save(QString("%1/collect-settings-not-saved.png").arg(folder));
            box->accept();
        }
    });
    answer.start(50);
    dialog->findChild<QPushButton*>(QString::fromUtf8("确定"))->click();
    return said;
}

TEST(CollectSettingsDialogTest, ConfirmWritesTheFileOrSaysItCouldNot) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path root = folder.path().toStdString();
    const std::filesystem::path file = root / "collect.ini";

    collect::CollectSettings settings;
    EXPECT_EQ(ConfirmUnskipped(settings, file), QString());
    EXPECT_FALSE(settings.skipPublished);
    EXPECT_FALSE(collect::ReadCollectSettings(file).skipPublished);

    // A folder where the file goes cannot be replaced by it.
    const std::filesystem::path blocked = root / "blocked.ini";
    std::filesystem::create_directories(blocked / "in");
    collect::CollectSettings unsaved;
    const QString said = ConfirmUnskipped(unsaved, blocked);
    EXPECT_TRUE(said.contains(QString::fromStdString(blocked.string()))) << said.toStdString();
    EXPECT_FALSE(unsaved.skipPublished) << "the run goes on with what the user chose";
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "in"));
}

}  // namespace
}  // namespace app
