#pragma once
// A temporary run directory and a browser control of design size for the editor tests.

#include <gtest/gtest.h>

#include <QVariant>
#include <QWebEngineView>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "editor/BrowserWait.h"

// Failures show texts, not UTF-16 code units.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace editor::testing {

inline constexpr int kDesignWidth = 672;
inline constexpr int kDesignHeight = 344;

// Where the build laid out the editor files.
inline const std::filesystem::path kBuiltAssets = QUILLMERE_EDITOR_ASSET_DIR;

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Serves window events until `done` holds or the limit passes. The browser works in processes of its
// own that a loaded machine (or a sanitizer build) can hold up for many seconds, so the limit is a
// generous deadline rather than a count of polls.
template <typename Condition>
bool WaitUntil(Condition done, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        ServeEventsFor(std::chrono::milliseconds(10));
    }
    return true;
}

class RunDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-editor-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        runDirectory_ = root_ / "bin";
        std::filesystem::create_directories(runDirectory_);
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::string RunDirectory() const { return runDirectory_.string(); }

    // data/editor.ini with the given EditorAssetBase, written as a user would (CR LF).
    void SetAssetBase(const std::string& assetBase) const {
        WriteBytes(runDirectory_ / "data" / "editor.ini",
                   "[editor]\r\nEditorAssetBase=" + assetBase + "\r\n");
    }

    // Gives the run directory the editor files the build laid out, as the program's folder has them.
    void LinkBuiltAssets() const {
        ASSERT_TRUE(std::filesystem::exists(kBuiltAssets / "kindeditor-min.js"))
            << "the build did not lay out KindEditor in " << kBuiltAssets
            << "; run scripts/setup.sh (npm ci) and configure again";
        std::filesystem::create_directory_symlink(kBuiltAssets, runDirectory_ / "ke4");
    }

    std::filesystem::path root_;
    std::filesystem::path runDirectory_;
};

// A browser control as the main window has it: a child at 8,56 of size 672 x 344 on a shown page.
class BrowserTest : public RunDirectoryTest {
protected:
    void SetUp() override {
        RunDirectoryTest::SetUp();
        page_ = std::make_unique<QWidget>();
        page_->resize(700, 420);
        view_ = new QWebEngineView(page_.get());
        view_->setObjectName(QStringLiteral("互联网浏览器1"));
        view_->setGeometry(8, 56, kDesignWidth, kDesignHeight);
        page_->show();
    }

    void TearDown() override {
        page_.reset();
        RunDirectoryTest::TearDown();
    }

    // The script's result in the page, or an invalid QVariant when it gave none.
    QVariant Evaluate(const QString& script) {
        std::optional<QVariant> result = RunScriptAndWait(*view_, script, std::chrono::seconds(10));
        return result.value_or(QVariant());
    }

    std::unique_ptr<QWidget> page_;
    QWebEngineView* view_ = nullptr;
};

}  // namespace editor::testing
