// The program's own files below a run directory and a home folder whose names cp936 cannot hold: each
// is read and written at exactly its path, never at a look-alike or nowhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "accounts/AccountHandlers.h"
#include "accounts/AccountStore.h"
#include "editor/EditorAssetBase.h"
#include "form/DataDirectory.h"
#include "form/MemoryControlModel.h"
#include "rules/RuleFile.h"
#include "support/TemporaryHome.h"
#include "text/Cp936.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::WriteBytes;

struct FolderCase {
    const char* what;
    const char* folder;  // UTF-8, as the file system holds it
};

// "Á" and Hangul have no cp936 code (best fit would make "Área" "Area"); an emoji is outside the BMP.
const FolderCase kFolders[] = {
    {"Latin with accent", "Área"},
    {"Hangul", "한글 폴더"},
    {"emoji", "博客😀"},
};

TEST(FileSystemPathsTest, OwnFilesStayAtTheirPathsWhateverTheFolderNames) {
    for (const FolderCase& c : kFolders) {
        SCOPED_TRACE(c.what);
        test_support::TemporaryHome home;
        ASSERT_TRUE(home.Create("quillmere-paths"));
        const fs::path homeFolder = home.Root() / (std::string(c.folder) + " home");
        home.UseHome(homeFolder);
        const fs::path run = home.Root() / c.folder / "bin";
        fs::create_directories(run);
        const form::ProgramFolders folders = form::FoldersOfProgramIn(run);

        // The default rule file, with a protected password: the user's key lives in the home folder.
        form::MemoryControlModel saved;
        saved.SetText("编辑框1", "<h1>");
        saved.SetText("编辑框_密码", "secret");
        const settings::FileSystemPath defaultRuleFile{rules::DefaultRuleFilePath(folders.data)};
        EXPECT_TRUE(rules::SaveRuleFile(saved, defaultRuleFile));
        EXPECT_TRUE(fs::exists(run / "data" / "setsoft.ini"));
        form::MemoryControlModel loaded;
        rules::LoadRuleFile(loaded, defaultRuleFile);
        EXPECT_EQ(loaded.Text("编辑框1"), "<h1>");
        EXPECT_EQ(loaded.Text("编辑框_密码"), "secret");

        // A configuration saved by its bare name lands in the home folder's configuration folder.
        EXPECT_TRUE(rules::SaveRuleFile(saved, "first"));
        EXPECT_TRUE(fs::exists(homeFolder / ".local/share/Quillmere/configurations/first"));

        // Remembered accounts in config.ini beside the program.
        WriteBytes(run / "config.ini", "[" + text::Utf8ToCp936("飞车") + "]\r\nQQadmin=x\r\n");
        accounts::AccountStore store(folders.data);
        form::MemoryControlModel window;
        accounts::LoadAccounts(window, store);
        EXPECT_EQ(window.ComboCount("编辑框_帐号1"), 1);

        // The editor's settings, and the default asset base as an encoded address of the run directory.
        EXPECT_EQ(editor::EditorAssetBase(run.string()), editor::DefaultEditorAssetBase(run.string()));
        EXPECT_EQ(
            editor::DefaultEditorAssetBase(run.string())
                .find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~%/:"),
            std::string::npos);
        WriteBytes(run / "data" / "editor.ini", "[editor]\r\nEditorAssetBase=https://cdn.invalid/ke\r\n");
        EXPECT_EQ(editor::EditorAssetBase(run.string()), "https://cdn.invalid/ke");
    }
}

// A setting written by a user in program text: outside ASCII it is percent-encoded UTF-8 in the page.
TEST(FileSystemPathsTest, ANonAsciiEditorAssetBaseIsPercentEncodedAsUtf8) {
    test_support::TemporaryHome home;
    ASSERT_TRUE(home.Create("quillmere-asset-base"));
    const fs::path run = home.Root() / "bin";
    fs::create_directories(run / "data");
    WriteBytes(run / "data" / "editor.ini",
               "[editor]\r\nEditorAssetBase=" + text::Utf8ToCp936("file:///srv/编辑器 1/%41") + "\r\n");
    EXPECT_EQ(editor::EditorAssetBase(run.string()), "file:///srv/%E7%BC%96%E8%BE%91%E5%99%A8 1/%41");
}

}  // namespace
}  // namespace app
