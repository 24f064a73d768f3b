// The subsystems' commands as a user meets them in the real window: rule export and import through the
// widgets' own line ends, the press and the click of 按钮12, and a remembered account after a restart.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "app/DamagedFiles.h"
#include "app/MainWindow.h"
#include "app/ProcessState.h"
#include "form/DataDirectory.h"
#include "support/DialogAnswers.h"
#include "support/FakeEmlog.h"
#include "support/TemporaryHome.h"
#include "text/Cp936.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class WindowCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.Create("quillmere-window"));
        runDirectory = home.Root() / "run";
        fs::create_directories(runDirectory);
        folders = form::FoldersOfProgramIn(runDirectory);
        previousDirectory = fs::current_path();
        fs::current_path(home.Root());
    }
    void TearDown() override { fs::current_path(previousDirectory); }
    // A window as the program starts it, with every handler connected.
    std::unique_ptr<MainWindow> StartWindow(ProcessState& state) {
        auto window = std::make_unique<MainWindow>(dialogs);
        InstallHandlers(window->Model(), state);
        window->show();
        LoadRememberedAccounts(window->Model(), state);
        LoadConfigurationNames(window->Model());
        QCoreApplication::processEvents();
        return window;
    }
    void AnswerFileDialogsWith(const fs::path& path) {
        dialogs.Set({.fileDialog = [path](const form::FileDialogRequest&, std::string_view) {
            return std::optional<std::string>(path.string());
        }});
    }

    test_support::TemporaryHome home;
    test_support::AnsweredDialogs dialogs;
    fs::path runDirectory;
    form::ProgramFolders folders;
    fs::path previousDirectory;
};

TEST_F(WindowCommandsTest, AnExportedRuleImportsBackIntoTheBoxesAsTyped) {
    ProcessState state(folders);
    auto window = StartWindow(state);
    form::ControlModel& model = window->Model();
    struct RuleBox {
        form::ControlName box;
        std::string value;
    };
    const RuleBox rule[] = {
        {"编辑框9", "http://127.0.0.1/list.html"},
        {"编辑框8", text::Utf8ToCp936("<li>[\\S\\s]*?<a[^>]*>(.*?)</a>")},
        {"编辑框12", "<a href=\"(.*?)\""},
        {"编辑框1", "<h1 class=\"title\">\r\n  <span>"},
        {"编辑框2", "</h1>"},
        {"编辑框3", text::Utf8ToCp936("<div id=\"正文\">")},
        {"编辑框4", "</div>\r\n<div class=\"footer\">"},
        {"编辑框10", text::Utf8ToCp936("配置一")},
    };
    for (const auto& [box, value] : rule) model.SetText(box, value);
    const fs::path file = home.Root() / "rule.txt";
    AnswerFileDialogsWith(file);

    QTest::mouseClick(window->Control("按钮2"), Qt::LeftButton);
    ASSERT_TRUE(fs::exists(file));
    QTest::mouseClick(window->Control("按钮7"), Qt::LeftButton);
    for (const auto& [box, value] : rule) ASSERT_EQ(model.Text(box), "") << box;
    QTest::mouseClick(window->Control("按钮4"), Qt::LeftButton);

    for (const auto& [box, value] : rule) EXPECT_EQ(model.Text(box), value) << box;
    EXPECT_EQ(model.Text("编辑框20"), file.string());
}

TEST_F(WindowCommandsTest, PressingSaveListsTheNameAndAKeyboardClickDoesNot) {
    ProcessState state(folders);
    auto window = StartWindow(state);
    form::ControlModel& model = window->Model();
    model.SetText("编辑框10", "mouse");
    QTest::mouseClick(window->Control("按钮12"), Qt::LeftButton);
    ASSERT_EQ(model.RowCount("超级列表框2"), 1);
    EXPECT_EQ(model.CellText("超级列表框2", 0, 0), "mouse");

    model.SetText("编辑框10", "keyboard");
    window->Control("按钮12")->setFocus();
    QTest::keyClick(window->Control("按钮12"), Qt::Key_Space);
    EXPECT_EQ(model.RowCount("超级列表框2"), 1);
    EXPECT_TRUE(fs::exists(home.Root() / "home/.local/share/Quillmere/configurations/keyboard"));
}

TEST_F(WindowCommandsTest, SavedConfigurationsAreListedAfterARestartAndTheNextSaveKeepsThem) {
    {
        ProcessState state(folders);
        auto window = StartWindow(state);
        window->Model().SetText("编辑框10", "first");
        QTest::mouseClick(window->Control("按钮12"), Qt::LeftButton);
    }
    ProcessState state(folders);
    auto window = StartWindow(state);
    form::ControlModel& model = window->Model();
    ASSERT_EQ(model.RowCount("超级列表框2"), 1);
    EXPECT_EQ(model.CellText("超级列表框2", 0, 0), "first");
    model.SetText("编辑框10", "second");
    QTest::mouseClick(window->Control("按钮12"), Qt::LeftButton);
    ASSERT_EQ(model.RowCount("超级列表框2"), 2);
    EXPECT_EQ(model.CellText("超级列表框2", 0, 0), "first");
    EXPECT_EQ(model.CellText("超级列表框2", 1, 0), "second");
}

// Typed into the widget and remembered at the good login, the password comes back into the box after
// a restart character for character, also what cp936 lacks, and logs in again.
TEST_F(WindowCommandsTest, ARememberedAccountComesBackAfterARestartWithItsPassword) {
    for (const char* password : {"p&ss 密码", "pässwörd", "key\xF0\x9F\x94\x91="}) {
        SCOPED_TRACE(password);
        fs::remove(runDirectory / "config.ini");
        testsupport::FakeEmlog blog;
        blog.SetAccount("admin", password);
        {
            ProcessState state(folders);
            auto window = StartWindow(state);
            form::ControlModel& model = window->Model();
            model.SetText("编辑框7", blog.SiteAddress());
            model.SetText("编辑框_帐号1", "admin");
            qobject_cast<QLineEdit*>(window->Control("编辑框_密码"))->setText(QString::fromUtf8(password));
            QTest::mouseClick(window->Control("选择框1"), Qt::LeftButton, {}, QPoint(5, 16));
            ASSERT_TRUE(model.Checked("选择框1"));
            QTest::mouseClick(window->Control("按钮_登录"), Qt::LeftButton);
            ASSERT_EQ(model.Text("标签_状态"), text::Utf8ToCp936("登录成功！！"));
        }
        const std::string config = test_support::ReadBytes(runDirectory / "config.ini");
        EXPECT_NE(config.find("QQadmin=QMP2:"), std::string::npos) << config;
        EXPECT_EQ(config.find(password), std::string::npos) << config;

        ProcessState state(folders);
        auto window = StartWindow(state);
        auto* accounts = qobject_cast<QComboBox*>(window->Control("编辑框_帐号1"));
        ASSERT_EQ(accounts->count(), 1);
        EXPECT_EQ(accounts->itemText(0), QString("admin"));
        accounts->setCurrentIndex(0);
        emit accounts->activated(0);
        EXPECT_EQ(qobject_cast<QLineEdit*>(window->Control("编辑框_密码"))->text(),
                  QString::fromUtf8(password));
        window->Model().SetText("编辑框7", blog.SiteAddress());
        QTest::mouseClick(window->Control("按钮_登录"), Qt::LeftButton);
        EXPECT_EQ(window->Model().Text("标签_状态"), text::Utf8ToCp936("登录成功！！"));
    }
}

// Files of the program that cannot be used are named once at start, each with why, and stay as they
// were: the start reads around them and writes nothing into them.
TEST_F(WindowCommandsTest, DamagedFilesAreNamedOnceAtStartAndLeftAsTheyAre) {
    const struct {
        fs::path path;
        std::optional<std::string> bytes;  // nullopt: a folder in its place
    } files[] = {
        {runDirectory / "config.ini", std::string("[\xB7\xC9\xB3\xB5]\r\nQQa=\xFF\xFF\0\0", 16)},
        {runDirectory / "data" / "collect.ini", std::nullopt},
        {runDirectory / "data" / "editor.ini", std::string("[editor]\r\n")},
        {home.Root() / "baocun.ebb", std::string("\0\xFF\xFF", 3)},
    };
    fs::create_directories(runDirectory / "data");
    for (const auto& file : files) {
        if (file.bytes)
            test_support::WriteBytes(file.path, *file.bytes);
        else
            fs::create_directory(file.path);
    }
    std::vector<std::string> messages;
    dialogs.Set({.message = [&messages](std::string_view text, form::MessageIcon) {
        messages.push_back(text::Cp936ToUtf8(text));
    }});
    const std::vector<StartFile> checked = CheckStartFiles(folders);
    ProcessState state(folders);
    auto window = StartWindow(state);
    ReportDamagedFiles(window->Model(), checked);

    ASSERT_EQ(messages.size(), 1u);
    const std::string& said = messages[0];
    EXPECT_TRUE(said.starts_with("以下文件无法读取，已保持原样：")) << said;
    EXPECT_NE(said.find("记住的账号（不是有效的文本）：" + (runDirectory / "config.ini").string()),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("采集设置（无法读取）：" + (runDirectory / "data" / "collect.ini").string()),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("配置列表（不是完整的配置列表）：" + (home.Root() / "baocun.ebb").string()),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("编辑器设置"), std::string::npos) << said;
    for (const auto& file : files) {
        if (file.bytes) {
            EXPECT_EQ(test_support::ReadBytes(file.path), *file.bytes) << file.path;
        } else {
            EXPECT_TRUE(fs::is_directory(file.path)) << file.path;
        }
    }

    // Sound files, or none, say nothing.
    messages.clear();
    for (const auto& file : files) fs::remove_all(file.path);
    test_support::WriteBytes(runDirectory / "config.ini", "[\xB7\xC9\xB3\xB5]\r\n");
    ReportDamagedFiles(window->Model(), CheckStartFiles(folders));
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace app
