// Against a real emlog (6.0.0 or pro 2.6.27, QUILLMERE_PEER_VERSION), a peer of its own: images
// written relative to their article are localised, and an article's copies survive what emlog's
// admin does to another article.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "OwnPeer.h"
#include "PeerRun.h"
#include "RealEmlog.h"
#include "blog/BlogHandlers.h"
#include "blog/BlogNames.h"
#include "blog/BlogSession.h"
#include "blog/PublishArticle.h"
#include "collect/BatchPublisher.h"
#include "form/MemoryControlModel.h"
#include "http/ObjectFetch.h"
#include "images/EditorImageUpload.h"
#include "support/DialogAnswers.h"
#include "support/ImageSourceSite.h"
#include "support/TemporaryHome.h"
#include "text/Cp936.h"

namespace peertest {
namespace {

RealEmlog* gImagePeer = nullptr;

const bool kOwnPeerStarted = OwnPeer(&gImagePeer);

struct Landed {
    std::string gid, content;
};

class ImageCopiesPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gImagePeer) GTEST_SKIP() << "no real emlog";
        ASSERT_TRUE(gImagePeer->Started()) << gImagePeer->Failure();
        ASSERT_TRUE(home_.Create("quillmere-image-peer"));
        blog::InstallBlogHandlers(model_, session_, {.readEditorContent = [this] { return editorContent_; }});
        dialogs_.Set({.message = [this](std::string_view text, form::MessageIcon) {
            messages_.push_back(text::Cp936ToUtf8(text));
        }});
        ASSERT_NO_FATAL_FAILURE(LogInAsAdmin(model_, *gImagePeer));
        model_.SetText("编辑框1", "<h1>");
        model_.SetText("编辑框2", "</h1>");
        model_.SetText("编辑框3", "<article>");
        model_.SetText("编辑框4", "</article>");
        model_.SetComboIndex(blog::kCategoryCombo, 1);
        model_.SetText(blog::kTimeBox, "2026-02-03 05:06:07");
    }

    // Publishes the page at `path` (title, then content, UTF-8) in a batch run of its own, with the
    // history that keeps the blog's copies between runs; the article's log line.
    std::string PublishPage(const std::string& path, std::string_view title, std::string_view content) {
        site_.SetPage(path, "<html><head><meta charset=\"utf-8\"></head><body><h1>" + std::string(title) +
                                "</h1><article>" + std::string(content) + "</article></body></html>");
        model_.SetText("编辑框5", "");
        model_.SetText("编辑框6", site_.Url(path) + "\r\n");
        collect::BatchRunOptions options;  // by field: see BatchPublisher's overload without options
        options.settings.localiseImages = true;
        options.historyFile = home_.Root() / "history.sqlite";
        collect::BatchPublisher(model_, session_, options);
        // The log's newest line comes first: the run's summary, then the article's line.
        const std::string log = text::Cp936ToUtf8(model_.Text("编辑框5"));
        const std::size_t line = log.find("\r\n") + 2;
        return log.substr(line, log.find("\r\n", line) - line);
    }

    static Landed Newest() {
        const auto rows = gImagePeer->Sql("SELECT gid, content FROM emlog_blog ORDER BY gid DESC LIMIT 1");
        if (rows.empty() || rows[0].size() != 2) return {};
        return {rows[0][0], rows[0][1]};
    }

    // The addresses of the blog's own files the content shows, in order.
    static std::vector<std::string> BlogFiles(const std::string& content) {
        std::vector<std::string> shown;
        const std::string prefix = " src=\"" + gImagePeer->SiteAddress() + "/content/uploadfile/";
        for (size_t at = content.find(prefix); at != std::string::npos; at = content.find(prefix, at + 1))
            shown.push_back(content.substr(at + 6, content.find('"', at + 6) - at - 6));
        return shown;
    }

    static std::string Served(const std::string& address) {
        http::Response served = http::ObjectFetch(address);
        return served.status == 200 ? std::move(served.body) : "status " + std::to_string(served.status);
    }

    test_support::AnsweredDialogs dialogs_;
    form::MemoryControlModel model_{dialogs_};
    blog::BlogSession session_;
    std::string editorContent_;
    std::vector<std::string> messages_;
    testsupport::ImageSourceSite site_;
    test_support::TemporaryHome home_;
    const std::string png = testsupport::TestImage("red.png");
    const std::string jpg = testsupport::TestImage("green.jpg");
    const std::string gif = testsupport::TestImage("blue.gif");
};

// The browser resolves these against the article's address; so are they localised, and the one that
// cannot be fetched is counted and left pointing at its source.
TEST_F(ImageCopiesPeerTest, RelativeImagesAreLocalisedAndWhatFailsIsCounted) {
    site_.SetImage("/rel/pic.png", png);
    site_.SetImage("/img/a.jpg", jpg, {.contentType = "image/jpeg"});
    site_.SetImage("/img/b.gif", gif, {.contentType = "image/gif"});
    const std::string host = site_.Url("/").substr(site_.Url("/").find("//"));
    const std::string line = PublishPage("/rel/1.html", "相对图片",
                                         "<p>图</p><img src=\"pic.png\"><img src=\"/img/a.jpg\"><img src=\"" +
                                             host + "img/b.gif\"><img src=\"missing.png\">");
    EXPECT_EQ(line, "成功：" + site_.Url("/rel/1.html") + "（1/4 张图片未能本地化）");
    const Landed landed = Newest();
    const std::vector<std::string> shown = BlogFiles(landed.content);
    ASSERT_EQ(shown.size(), 3u) << landed.content;
    EXPECT_EQ(Served(shown[0]), png);
    EXPECT_EQ(Served(shown[1]), jpg);
    EXPECT_EQ(Served(shown[2]), gif);
    EXPECT_NE(landed.content.find("src=\"" + site_.Url("/rel/missing.png") + "\""), std::string::npos)
        << landed.content;
}

// 6.0.0 deletes an article's attachments with it, so a later article must not lean on them; pro's
// media library is the blog's, and a later article (the same bytes at another address too) reuses
// the copy.
TEST_F(ImageCopiesPeerTest, ALaterArticlesImagesOutliveTheFirstArticle) {
    site_.SetImage("/img/shared.png", png);
    site_.SetImage("/mirror/same-bytes.png", png);
    EXPECT_EQ(PublishPage("/c/1.html", "第一篇", "<img src=\"/img/shared.png\">"),
              "成功：" + site_.Url("/c/1.html"));
    const Landed first = Newest();
    ASSERT_EQ(BlogFiles(first.content).size(), 1u) << first.content;
    const std::string firstCopy = BlogFiles(first.content)[0];

    EXPECT_EQ(PublishPage("/c/2.html", "第二篇",
                          "<img src=\"/img/shared.png\"><img src=\"/mirror/same-bytes.png\">"),
              "成功：" + site_.Url("/c/2.html"));
    const Landed second = Newest();
    ASSERT_NE(second.gid, first.gid);
    const std::vector<std::string> shown = BlogFiles(second.content);
    ASSERT_EQ(shown.size(), 2u) << second.content;
    EXPECT_EQ(shown[0], shown[1]);
    if (PeerIsPro()) {
        EXPECT_EQ(shown[0], firstCopy);
        EXPECT_EQ(site_.RequestCount("/img/shared.png"), 1);
        EXPECT_EQ(site_.RequestCount("/mirror/same-bytes.png"), 1);
        return;
    }
    EXPECT_NE(shown[0], firstCopy);
    const auto owners =
        gImagePeer->Sql("SELECT blogid FROM emlog_attachment WHERE thumfor = 0 AND blogid IN (" + first.gid +
                        ", " + second.gid + ") ORDER BY aid");
    ASSERT_EQ(owners.size(), 2u);
    EXPECT_EQ(owners[1].at(0), second.gid);

    // What emlog's admin does when the first article is deleted: its attachments go with it.
    for (const auto& row :
         gImagePeer->Sql("SELECT filepath FROM emlog_attachment WHERE blogid = " + first.gid))
        std::filesystem::remove(std::filesystem::path(gImagePeer->SiteFolder()) / "admin" / row.at(0));
    gImagePeer->Sql("DELETE FROM emlog_attachment WHERE blogid = " + first.gid);
    EXPECT_EQ(Served(firstCopy), "status 404");
    EXPECT_EQ(Served(shown[0]), png);
}

// The editor's image dialog: the picture lands on the blog, and on 6.0.0 the article published
// afterwards is the draft the upload was filed under, so the picture goes with it.
TEST_F(ImageCopiesPeerTest, AnEditorUploadBelongsToTheArticlePublishedWithIt) {
    const auto before = gImagePeer->Sql("SELECT COUNT(*) FROM emlog_blog");
    model_.SetText(blog::kTitleBox, text::Utf8ToCp936("编辑器上传"));
    const images::EditorUpload uploaded = images::UploadEditorImage(
        session_, blog::WritePageFields(model_, model_.Text(blog::kTitleBox), {}), gif);
    ASSERT_FALSE(uploaded.address.empty()) << text::Cp936ToUtf8(uploaded.reason);
    EXPECT_EQ(Served(uploaded.address), gif);

    editorContent_ = "<p>x</p><img src=\"" + uploaded.address + "\">";
    model_.Raise(blog::kPublishButton, form::ControlEvent::Clicked);
    EXPECT_EQ(messages_, std::vector<std::string>{"发表成功！！"});
    const auto after = gImagePeer->Sql("SELECT COUNT(*) FROM emlog_blog");
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(std::stoi(after[0].at(0)), std::stoi(before[0].at(0)) + 1);
    const auto rows =
        gImagePeer->Sql("SELECT gid, title, hide, content FROM emlog_blog ORDER BY gid DESC LIMIT 1");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at(1), "编辑器上传");
    EXPECT_EQ(rows[0].at(2), "n");
    EXPECT_NE(rows[0].at(3).find(uploaded.address), std::string::npos);
    if (!PeerIsPro()) {
        const auto owner = gImagePeer->Sql(
            "SELECT blogid FROM emlog_attachment WHERE thumfor = 0 ORDER BY aid DESC LIMIT 1");
        ASSERT_EQ(owner.size(), 1u);
        EXPECT_EQ(owner[0].at(0), rows[0].at(0));
    }
}

}  // namespace
}  // namespace peertest
