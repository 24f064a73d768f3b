// The editor's own upload button in a real browser control: the picked file reaches the program,
// and what the program answers is what KindEditor inserts or shows.
#include <gtest/gtest.h>

#include <string>

#include "EditorTestSupport.h"
#include "editor/EditorPage.h"
#include "editor/EditorUploads.h"

namespace editor::testing {
namespace {

class EditorUploadsTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        LinkBuiltAssets();
        InstallEditorUploads(*view_,
                             {.upload =
                                  [this](std::string bytes) {
                                      received_.push_back(bytes);
                                      return answer_;
                                  },
                              .showMessage = [this](const std::string& text) { shown_.push_back(text); }});
        PrepareEditorPage(*view_, RunDirectory());
    }

    // Builds an upload button as KindEditor's dialogs do, gives its file box a file of these bytes
    // (or none), submits it and waits for the answer KindEditor would get.
    QString Submit(const QString& bytesScript) {
        Evaluate(QStringLiteral(
                     "(function () {"
                     "  var host = document.createElement('div');"
                     "  host.innerHTML = '<input type=\"button\" value=\"浏览...\">';"
                     "  document.body.appendChild(host);"
                     "  window.answer = undefined;"
                     "  var button = KindEditor.uploadbutton({button: host.firstChild, fieldName: 'imgFile',"
                     "    afterUpload: function (data) { window.answer = JSON.stringify(data); }});"
                     "  var bytes = %1;"
                     "  if (bytes) {"
                     "    var files = new DataTransfer();"
                     "    files.items.add(new File([new Uint8Array(bytes)], 'a.png', {type: 'image/png'}));"
                     "    button.fileBox[0].files = files.files;"
                     "  }"
                     "  button.submit();"
                     "  return true;"
                     "})()")
                     .arg(bytesScript));
        QString answer;
        WaitUntil([&] {
            answer = Evaluate(QStringLiteral("window.answer || ''")).toString();
            return !answer.isEmpty();
        });
        return answer;
    }

    UploadAnswer answer_;
    std::vector<std::string> received_;
    std::vector<std::string> shown_;
};

TEST_F(EditorUploadsTest, ThePickedFileGoesToTheProgramAndItsAddressBack) {
    answer_ = {.address = "http://blog.example/content/uploadfile/1.png"};
    EXPECT_EQ(Submit(QStringLiteral("[137, 80, 78, 71, 0, 255]")),
              QStringLiteral(R"({"error":0,"url":"http://blog.example/content/uploadfile/1.png"})"));
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(received_[0], std::string("\x89PNG\0\xFF", 6));
}

TEST_F(EditorUploadsTest, AReasonComesBackAsKindEditorsErrorAndNoFileIsNotSent) {
    answer_ = {.reason = "\xC7\xEB\xCF\xC8\xB5\xC7\xC2\xBC"};  // "请先登录" in program text
    EXPECT_EQ(Submit(QStringLiteral("[1, 2, 3]")), QStringLiteral(R"({"error":1,"message":"请先登录"})"));
    EXPECT_EQ(Submit(QStringLiteral("null")), QStringLiteral(R"({"error":1,"message":"请先选择图片文件"})"));
    EXPECT_EQ(received_.size(), 1u);
}

// As the user does it: image dialog, 本地上传, a picked file, 确定; the blog's address is inserted.
TEST_F(EditorUploadsTest, TheImageDialogsLocalUploadInsertsTheAnsweredAddress) {
    answer_ = {.address = "http://blog.example/content/uploadfile/2.png"};
    ASSERT_TRUE(
        Evaluate(QStringLiteral("editor.clickToolbar('image');"
                                "document.querySelectorAll('.ke-dialog .ke-tabs-li')[1].click();"
                                "var files = new DataTransfer();"
                                "files.items.add(new File([new Uint8Array([71, 73, 70])], 'b.gif'));"
                                "document.querySelector('.ke-dialog .ke-upload-file').files = files.files;"
                                "document.querySelector('.ke-dialog .ke-dialog-yes input').click();"
                                "true"))
            .toBool());
    // The image goes in when the answer arrives; KindEditor closes the dialog a task later.
    QString html;
    WaitUntil([&] {
        html = Evaluate(QStringLiteral("editor.html()")).toString();
        return html.contains(QStringLiteral("uploadfile")) &&
               Evaluate(QStringLiteral("document.querySelectorAll('.ke-dialog').length")).toInt() == 0;
    });
    EXPECT_TRUE(html.contains(QStringLiteral("src=\"http://blog.example/content/uploadfile/2.png\"")))
        << html.toStdString();
    EXPECT_EQ(received_, std::vector<std::string>{"GIF"});
    EXPECT_EQ(Evaluate(QStringLiteral("document.querySelectorAll('.ke-dialog').length")).toInt(), 0);
    EXPECT_TRUE(shown_.empty());
}

TEST_F(EditorUploadsTest, ThePagesAlertsAreTheProgramsMessages) {
    Evaluate(QStringLiteral("setTimeout(function () { alert('上传失败'); }, 0); true"));
    WaitUntil([&] { return !shown_.empty(); });
    EXPECT_EQ(shown_, std::vector<std::string>{"\xC9\xCF\xB4\xAB\xCA\xA7\xB0\xDC"});  // "上传失败"
}

}  // namespace
}  // namespace editor::testing
