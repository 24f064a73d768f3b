// Against a real emlog (QUILLMERE_PEER_VERSION): characters beyond code page 936 and beyond the first
// plane, from a UTF-8 source page through the window's batch and through quillmere-batch's run, and
// typed on the write page, read back from the blog's database. pro keeps them as they are; 6.0.0's
// tables take nothing beyond the first plane, so there such a character lands as a numeric reference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "OwnPeer.h"
#include "PeerRun.h"
#include "RealEmlog.h"
#include "batchrun/BatchRun.h"
#include "blog/BlogHandlers.h"
#include "blog/BlogNames.h"
#include "blog/BlogSession.h"
#include "collect/BatchPublisher.h"
#include "form/DataDirectory.h"
#include "form/MemoryControlModel.h"
#include "support/DialogAnswers.h"
#include "support/FakeSourceSite.h"
#include "support/InProcessRun.h"
#include "support/TemporaryHome.h"
#include "text/Cp936.h"

namespace peertest {
namespace {

// The emoji and 𠀀 lie beyond the first plane and take four bytes in UTF-8; the others lie within
// it. Putting both kinds in one string exercises both branches of ResolveReferences whenever a
// blog stores them as references.
constexpr std::string_view kEveryKind = "✓ • 😀 𠀀 한국어 €";

// Filled through the pointer handed to OwnPeer below. While it is null, SetUp skips every test of
// the fixture.
RealEmlog* gPeer = nullptr;

// A peer of its own: these articles need not count against the other group's blog.
const bool kOwnPeerStarted = OwnPeer(&gPeer);

std::string Cp936(std::string_view utf8) {
    return text::Utf8ToCp936(utf8);
}

// "&#x1F600;" back to the character, as a browser reads the page.
std::string ResolveReferences(const std::string& utf8) {
    std::string result;
    // Start of the text not yet copied to the result. It moves only when a reference is resolved,
    // so a malformed one is copied through unchanged with the text around it.
    std::size_t from = 0;
    for (std::size_t at = utf8.find("&#x"); at != std::string::npos; at = utf8.find("&#x", at + 1)) {
        const std::size_t digits = at + 3;
        const std::size_t semicolon = utf8.find_first_not_of("0123456789abcdefABCDEF", digits);
        // No reference if the digits run to the end of the text, if there are none, or if
        // something other than a semicolon follows them. This also guarantees stoul at least one
        // digit.
        if (semicolon == std::string::npos || semicolon == digits || utf8[semicolon] != ';') continue;
        result.append(utf8, from, at - from);
        const auto cp =
            static_cast<char32_t>(std::stoul(utf8.substr(digits, semicolon - digits), nullptr, 16));
        if (cp < 0x10000) {
            result += text::Cp936ToUtf8(text::Utf16ToCp936(std::u16string(1, static_cast<char16_t>(cp))));
        } else {
            // A character beyond the first plane needs a surrogate pair in UTF-16. For 1F600 the
            // offset is F600: its upper bits give 3D and so D83D, its lower ten bits give 200 and
            // so DE00.
            const std::u16string pair = {static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)),
                                         static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF))};
            result += text::Cp936ToUtf8(text::Utf16ToCp936(pair));
        }
        from = semicolon + 1;
        // The loop searches on from at + 1, which is the first character after this reference.
        at = semicolon;
    }
    result.append(utf8, from, std::string::npos);
    return result;
}

// Title and content go in unescaped, so neither may contain the closing tag that ends it.
std::string ArticlePage(std::string_view title, std::string_view content) {
    return "<html><head><meta charset=\"utf-8\"></head><body><h1>" + std::string(title) + "</h1><article>" +
           std::string(content) + "</article></body></html>";
}

// An article as read back from the database: UTF-8 with references resolved, so the same
// expectations hold for both emlog versions.
struct Landed {
    std::string title, content;
    std::vector<std::string> tags;
};

class EveryCharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gPeer) GTEST_SKIP() << "no real emlog";
        ASSERT_TRUE(gPeer->Started()) << gPeer->Failure();
        // The editor's content is read when the handler asks for it, so a test may set
        // editorContent_ any time before it clicks publish.
        blog::InstallBlogHandlers(model_, session_, {.readEditorContent = [this] { return editorContent_; }});
        dialogs_.Set({.message = [this](std::string_view text, form::MessageIcon) {
            messages_.push_back(text::Cp936ToUtf8(text));
        }});
        model_.SetText(blog::kSiteAddressBox, gPeer->SiteAddress());
    }

    void LogIn() {
        model_.SetTextUtf8(blog::kAccountCombo, "admin");
        model_.SetTextUtf8(blog::kPasswordBox, kPeerPassword);
        model_.Raise(blog::kLoginButton, form::ControlEvent::Clicked);
        ASSERT_EQ(text::Cp936ToUtf8(model_.Text(blog::kStatusLabel)), "登录成功！！");
    }

    // The article of this title, as a reader of the blog sees it (references resolved).
    static std::optional<Landed> Find(const std::string& titleStart) {
        // Titles are compared here and not in SQL because the stored form may hold references. The
        // lowest gid wins and the tests share one blog, so each test needs a title start of its
        // own.
        for (const auto& row : gPeer->Sql("SELECT gid, title, content FROM emlog_blog ORDER BY gid")) {
            if (row.size() != 3 || !ResolveReferences(row[1]).starts_with(titleStart)) continue;
            // 6.0.0 must hold no character beyond the first plane: its tables would cut the text there.
            if (!PeerIsPro()) {
                // F0 is the first UTF-8 byte of the characters from U+10000 to U+3FFFF, which
                // covers the emoji and 𠀀. The raw fields are searched, since resolving would bring
                // those characters back.
                for (const std::string& field : {row[1], row[2]})
                    EXPECT_EQ(field.find('\xF0'), std::string::npos) << field;
            }
            Landed landed{ResolveReferences(row[1]), ResolveReferences(row[2]), {}};
            // The tag's gid column is a comma-separated list. FIND_IN_SET compares whole entries,
            // so article 1 does not match a tag that lists only 11.
            for (const auto& tag : gPeer->Sql("SELECT tagname FROM emlog_tag WHERE FIND_IN_SET('" + row[0] +
                                              "', gid) ORDER BY tid"))
                if (!tag.empty()) landed.tags.push_back(ResolveReferences(tag[0]));
            return landed;
        }
        return std::nullopt;
    }

    test_support::AnsweredDialogs dialogs_;
    // Built with dialogs_, so it must stay declared after it.
    form::MemoryControlModel model_{dialogs_};
    blog::BlogSession session_;
    std::string editorContent_;
    std::vector<std::string> messages_;
};

TEST_F(EveryCharacterTest, WindowBatchPublishesEveryCharacter) {
    testsupport::FakeSourceSite site;
    const std::string title = "窗口 " + std::string(kEveryKind);
    const std::string content = "<p>" + std::string(kEveryKind) + "</p>";
    site.SetPage("/every.html", ArticlePage(title, content));
    LogIn();
    // The markers that cut title and content out of ArticlePage. They are ASCII, the same bytes in
    // UTF-8 and code page 936, so they need no conversion.
    model_.SetText("编辑框1", "<h1>");
    model_.SetText("编辑框2", "</h1>");
    model_.SetText("编辑框3", "<article>");
    model_.SetText("编辑框4", "</article>");
    // The comma separates two tags, which are expected back as two rows in this order.
    model_.SetText(blog::kTagsBox, Cp936("😀,한국어"));
    model_.SetText(blog::kTimeBox, "2026-04-05 06:07:08");
    model_.SetText("编辑框6", site.Url("/every.html") + "\r\n");
    collect::BatchPublisher(model_, session_);

    const std::string log = text::Cp936ToUtf8(model_.Text("编辑框5"));
    EXPECT_NE(log.find("成功：" + site.Url("/every.html")), std::string::npos) << log;
    const std::optional<Landed> landed = Find("窗口 ");
    ASSERT_TRUE(landed) << log;
    EXPECT_EQ(landed->title, title);
    EXPECT_EQ(landed->content, content);
    EXPECT_EQ(landed->tags, (std::vector<std::string>{"😀", "한국어"}));
}

TEST_F(EveryCharacterTest, BatchRunnerPublishesEveryCharacter) {
    test_support::TemporaryHome home;
    form::ProgramFolders folders;
    PrepareRunHome(gPeer, "quillmere-peer-every", home, folders);
    // A fatal failure inside the helper only leaves the helper, so the test has to stop itself
    // here.
    if (HasFatalFailure()) return;

    testsupport::FakeSourceSite site;
    const std::string title = "批量 " + std::string(kEveryKind);
    const std::string content = "<p>" + std::string(kEveryKind) + "</p>";
    site.SetPage("/list.html", "<html><head><meta charset=\"utf-8\"></head><body><a href=\"/runner.html\">" +
                                   title + "</a></body></html>");
    site.SetPage("/runner.html", ArticlePage(title, content));

    const std::filesystem::path ruleFile = home.Root() / "rule.ini";
    test_support::WriteLinkListRule(ruleFile, site.Url("/list.html"));
    const std::filesystem::path passwordFile = WritePeerPasswordFile(home.Root());

    batchrun::BatchOptions options;
    options.blogAddress = gPeer->SiteAddress();
    options.account = "admin";
    options.ruleFile = ruleFile.string();
    // The list links to /runner.html without a host, so the source site's base address is supplied
    // separately.
    options.addressPrefix = site.BaseUrl();
    options.passwordFrom = batchrun::PasswordFrom::File;
    options.passwordFile = passwordFile.string();
    options.noHistory = true;
    batchrun::RunInput input;
    input.folders = folders;
    const test_support::InProcessRun run = test_support::RunInProcess(options, input);

    EXPECT_EQ(run.status, batchrun::kExitAllPublished);
    const std::optional<Landed> landed = Find("批量 ");
    ASSERT_TRUE(landed);
    EXPECT_EQ(landed->title, title);
    EXPECT_EQ(landed->content, content);
}

TEST_F(EveryCharacterTest, WritePageKeepsTypedCharacters) {
    LogIn();
    model_.SetText(blog::kTitleBox, Cp936("手写 ✓😀"));
    model_.SetText(blog::kTagsBox, Cp936("✓😀"));
    model_.SetText(blog::kTimeBox, "2026-04-06 06:07:08");
    // Converted like the boxes' text, because the publish handler receives this string in place of
    // the editor's content.
    editorContent_ = Cp936("<p>✓😀</p>");
    model_.Raise(blog::kPublishButton, form::ControlEvent::Clicked);
    // Comparing the whole list also fails on a second message, and an error text shows up in the
    // output before the database is read.
    ASSERT_EQ(messages_, std::vector<std::string>{"发表成功！！"});
    const std::optional<Landed> landed = Find("手写 ");
    ASSERT_TRUE(landed);
    EXPECT_EQ(landed->title, "手写 ✓😀");
    EXPECT_EQ(landed->content, "<p>✓😀</p>");
    // Without a comma the two characters stay one tag.
    EXPECT_EQ(landed->tags, std::vector<std::string>{"✓😀"});
}

}  // namespace
}  // namespace peertest
