// The browser tests need one QApplication, made after the browser environment is prepared, and a
// temporary HOME so nothing of the user's is read or written.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "editor/BrowserEnvironment.h"

int main(int argc, char** argv) {
    std::string home = (std::filesystem::temp_directory_path() / "quillmere-editor-home-XXXXXX").string();
    if (::mkdtemp(home.data()) == nullptr) return 1;
    ::setenv("HOME", home.c_str(), 1);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    editor::PrepareBrowserEnvironment();
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();

    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}
