// Reading the article body back from the editor, as program text.
#include <gtest/gtest.h>

#include <string>

#include "EditorTestSupport.h"
#include "editor/EditorContent.h"
#include "editor/EditorPage.h"
#include "text/Cp936.h"

namespace editor::testing {
namespace {

class EditorContentTest : public BrowserTest {
protected:
    // The script ends in true so that a failed call, which yields no value, fails the assertion.
    void PutIntoEditor(const QString& html) {
        ASSERT_TRUE(Evaluate(QStringLiteral("editor.html(%1); true").arg(Quoted(html))).toBool());
    }

    // Makes a single-quoted script literal. Backslashes are doubled first: done after the quotes,
    // the backslash put before a quote would itself be doubled and the quote would end the
    // literal. A line feed becomes \n because such a literal cannot span lines.
    static QString Quoted(const QString& text) {
        QString quoted = text;
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('\''), QLatin1String("\\'"));
        quoted.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        return QLatin1Char('\'') + quoted + QLatin1Char('\'');
    }
};

TEST_F(EditorContentTest, ReturnsWhatIsInTheEditorAsProgramText) {
    LinkBuiltAssets();
    PrepareEditorPage(*view_, RunDirectory());
    struct Case {
        const char* html;  // UTF-8, as KindEditor gives it back
    };
    const Case cases[] = {
        {"plain words"},
        {"\xE4\xB8\xAD\xE6\x96\x87\xE6\xAD\xA3\xE6\x96\x87<strong>\xE7\xB2\x97\xE4\xBD\x93</"
         "strong>"},  // 中文正文<strong>粗体</strong>
        {"line one<br />\nline two"},
        {"<a href=\"http://example.invalid/?a=1&amp;b=2\" target=\"_blank\">link</a>"},
        {"&lt;script&gt; &amp; \"quotes\""},
        {""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        PutIntoEditor(QString::fromUtf8(c.html));
        // Program text is cp936, so the UTF-8 of the case is converted before comparing.
        EXPECT_EQ(ReadEditorContent(*view_), text::Utf8ToCp936(c.html));
        EXPECT_EQ(ReadEditorContent(), text::Utf8ToCp936(c.html)) << "the prepared view is the one read";
    }
}

// The text is changed by the editor's own command after it was set, so a reader that kept an
// earlier copy would miss the second part.
TEST_F(EditorContentTest, FollowsEditsMadeInTheEditor) {
    LinkBuiltAssets();
    PrepareEditorPage(*view_, RunDirectory());
    PutIntoEditor(QStringLiteral("first"));
    ASSERT_TRUE(
        Evaluate(QStringLiteral("editor.focus(); editor.appendHtml('<em>second</em>'); true")).toBool());
    EXPECT_EQ(ReadEditorContent(), "first<em>second</em>");
}

TEST_F(EditorContentTest, PageWithoutEditorGivesEmptyText) {
    // The editor's script cannot load from here, so the page completes without an editor object to
    // ask.
    SetAssetBase("file:///nonexistent/quillmere-editor");
    PrepareEditorPage(*view_, RunDirectory());
    EXPECT_EQ(ReadEditorContent(*view_), "");
}

// The editor holds text before its page is destroyed, so an empty result cannot come from an empty
// editor. The call without an argument has to notice that the remembered view is gone.
TEST_F(EditorContentTest, NoPreparedViewGivesEmptyText) {
    LinkBuiltAssets();
    PrepareEditorPage(*view_, RunDirectory());
    PutIntoEditor(QStringLiteral("kept"));
    page_.reset();  // the window went away
    view_ = nullptr;
    EXPECT_EQ(ReadEditorContent(), "");
}

}  // namespace
}  // namespace editor::testing
