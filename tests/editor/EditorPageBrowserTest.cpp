// The page in a real browser control: the editor comes up with newline mode "br", its parts take the
// layout of the control, and a page without an editor does not stop start-up.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <string>

#include "EditorTestSupport.h"
#include "editor/EditorAssetBase.h"
#include "editor/EditorPage.h"

namespace editor::testing {
namespace {

class EditorPageBrowserTest : public BrowserTest {
protected:
    // The inline style property of the index-th element with that tag, or "missing".
    QString StyleOf(const char* tagName, int index, const char* property) {
        return Evaluate(QStringLiteral("(function () { var e = document.getElementsByTagName('%1').item(%2);"
                                       " return e ? e.style['%3'] : 'missing'; })()")
                            .arg(QLatin1String(tagName))
                            .arg(index)
                            .arg(QLatin1String(property)))
            .toString();
    }

    int ElementCount(const char* tagName) {
        return Evaluate(
                   QStringLiteral("document.getElementsByTagName('%1').length").arg(QLatin1String(tagName)))
            .toInt();
    }
};

TEST_F(EditorPageBrowserTest, EditorComesUpFromTheLocalCopyWithNewlineModeBr) {
    LinkBuiltAssets();
    PrepareEditorPage(*view_, RunDirectory());

    EXPECT_EQ(Evaluate(QStringLiteral("document.readyState")).toString(), QStringLiteral("complete"));
    EXPECT_EQ(Evaluate(QStringLiteral("typeof KindEditor")).toString(), QStringLiteral("function"));
    EXPECT_EQ(Evaluate(QStringLiteral("window.editor ? editor.newlineTag : 'no editor'")).toString(),
              QStringLiteral("br"));
    EXPECT_EQ(Evaluate(QStringLiteral("document.getElementsByName('newlineTag')[0].value")).toString(),
              QStringLiteral("br"));
    // The language pack is in use: the toolbar's titles are Chinese ("粗体" for bold).
    EXPECT_TRUE(
        Evaluate(QStringLiteral("editor.lang('bold')")).toString().startsWith(QStringLiteral("粗体")));
    // The editor writes into its design frame.
    EXPECT_EQ(Evaluate(QStringLiteral("editor.edit.designMode")).toBool(), true);
}

TEST_F(EditorPageBrowserTest, PluginAndThemeFilesAreFoundBesideTheEditor) {
    LinkBuiltAssets();
    PrepareEditorPage(*view_, RunDirectory());
    // The smileys dialog and the theme's "loading" picture come from plugins/ and themes/common/.
    ASSERT_TRUE(Evaluate(QStringLiteral("window.probes = [editor.pluginsPath + 'emoticons/images/0.gif',"
                                        " editor.themesPath + 'common/loading.gif'].map(function (src) {"
                                        " var image = new Image(); image.src = src; return image; }); true"))
                    .toBool());
    QString loaded;
    WaitUntil([&] {
        loaded =
            Evaluate(QStringLiteral(
                         "String(probes.filter(function (i) { return i.complete && i.naturalWidth > 0; })"
                         ".length)"))
                .toString();
        return loaded == QStringLiteral("2");
    });
    EXPECT_EQ(loaded, QStringLiteral("2"));
}

// The map dialog at KindEditor's own size was taller than the control and cut at its buttons.
TEST_F(EditorPageBrowserTest, TheMapDialogFitsInsideTheControl) {
    LinkBuiltAssets();
    PrepareEditorPage(*view_, RunDirectory());
    ASSERT_TRUE(Evaluate(QStringLiteral("editor.clickToolbar('baidumap'); true")).toBool());
    const QString fits =
        Evaluate(QStringLiteral("(function () { var d = document.querySelector('.ke-dialog');"
                                " if (!d) return 'no dialog'; var r = d.getBoundingClientRect();"
                                " return r.top >= 0 && r.left >= 0 && r.bottom <= window.innerHeight &&"
                                " r.right <= window.innerWidth ? 'fits' : r.top + ' ' + r.bottom; })()"))
            .toString();
    EXPECT_EQ(fits, QStringLiteral("fits"));
    EXPECT_EQ(Evaluate(QStringLiteral("editor.newlineTag")).toString(), QStringLiteral("br"));
}

TEST_F(EditorPageBrowserTest, PartsTakeTheLayoutOfTheControlAtDesignSize) {
    LinkBuiltAssets();
    PrepareEditorPage(*view_, RunDirectory());

    EXPECT_EQ(StyleOf("DIV", 3, "height"), QStringLiteral("289px"));
    EXPECT_EQ(StyleOf("DIV", 3, "display"), QStringLiteral("block"));
    EXPECT_EQ(StyleOf("DIV", 0, "height"), QStringLiteral("344px"));
    EXPECT_EQ(StyleOf("DIV", 0, "width"), QStringLiteral("666px"));
    EXPECT_EQ(StyleOf("TEXTAREA", 0, "height"), QStringLiteral("289px"));
    EXPECT_EQ(StyleOf("TEXTAREA", 0, "width"), QStringLiteral("100%"));
    EXPECT_EQ(StyleOf("TEXTAREA", 0, "display"), QStringLiteral("none"));
    EXPECT_EQ(StyleOf("IFRAME", 0, "height"), QStringLiteral("289px"));
    EXPECT_EQ(StyleOf("IFRAME", 0, "width"), QStringLiteral("100%"));

    // The frame of the editor is the first DIV, the design frame sits in the fourth.
    EXPECT_TRUE(Evaluate(QStringLiteral("document.getElementsByTagName('DIV')[0].className"))
                    .toString()
                    .contains(QStringLiteral("ke-container")));
    EXPECT_TRUE(Evaluate(QStringLiteral("document.getElementsByTagName('DIV')[3]"
                                        ".contains(document.getElementsByTagName('IFRAME')[0])"))
                    .toBool());
    // The page's own textarea stays hidden behind the editor.
    EXPECT_EQ(
        Evaluate(QStringLiteral("getComputedStyle(document.getElementById('textarea')).display")).toString(),
        QStringLiteral("none"));
    // No scroll bars on the page itself.
    EXPECT_EQ(Evaluate(QStringLiteral("getComputedStyle(document.documentElement).overflow")).toString(),
              QStringLiteral("hidden"));
    EXPECT_EQ(Evaluate(QStringLiteral("window.innerWidth - document.documentElement.clientWidth")).toInt(), 0)
        << "the page shows a vertical scroll bar";
}

TEST_F(EditorPageBrowserTest, LayoutFollowsTheControlsActualSize) {
    LinkBuiltAssets();
    view_->resize(500, 300);
    PrepareEditorPage(*view_, RunDirectory());
    EXPECT_EQ(StyleOf("DIV", 0, "height"), QStringLiteral("300px"));
    EXPECT_EQ(StyleOf("DIV", 0, "width"), QStringLiteral("494px"));
    EXPECT_EQ(StyleOf("IFRAME", 0, "height"), QStringLiteral("245px"));
}

TEST_F(EditorPageBrowserTest, EditorComesUpWhileItsPageIsNotShown) {
    // At start-up the write page may not be the current tab.
    LinkBuiltAssets();
    page_->hide();
    PrepareEditorPage(*view_, RunDirectory());
    EXPECT_EQ(Evaluate(QStringLiteral("window.editor ? editor.newlineTag : 'no editor'")).toString(),
              QStringLiteral("br"));
    EXPECT_EQ(StyleOf("DIV", 0, "width"), QStringLiteral("666px"));
}

TEST_F(EditorPageBrowserTest, AssetBaseWithoutTheEditorStillCompletesWithoutEditor) {
    std::filesystem::create_directories(root_ / "empty");
    const std::string wrongBases[] = {
        "file:///nonexistent/quillmere-editor",
        DefaultEditorAssetBase((root_ / "empty").string()),
        "https://127.0.0.1:1",  // nothing listens there: refused at once
        "not even an address",
    };
    for (const std::string& base : wrongBases) {
        SCOPED_TRACE(base);
        SetAssetBase(base);
        QElapsedTimer clock;
        clock.start();
        PrepareEditorPage(*view_, RunDirectory());
        EXPECT_LT(clock.elapsed(), 20000);
        EXPECT_EQ(Evaluate(QStringLiteral("document.readyState")).toString(), QStringLiteral("complete"));
        EXPECT_EQ(Evaluate(QStringLiteral("typeof KindEditor")).toString(), QStringLiteral("undefined"));
        EXPECT_EQ(ElementCount("DIV"), 0);
        EXPECT_EQ(ElementCount("IFRAME"), 0);
        EXPECT_EQ(Evaluate(QStringLiteral("getComputedStyle(document.documentElement).overflow")).toString(),
                  QStringLiteral("hidden"));
    }
}

TEST_F(EditorPageBrowserTest, WindowClosedDuringTheWaitEndsItQuietly) {
    LinkBuiltAssets();
    QTimer::singleShot(0, [this] {
        page_.reset();
        view_ = nullptr;
    });
    QElapsedTimer clock;
    clock.start();
    QWebEngineView* view = view_;
    PrepareEditorPage(*view, RunDirectory());
    EXPECT_EQ(view_, nullptr);
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_TRUE(std::filesystem::exists(runDirectory_ / "html" / "index.html"));
}

TEST_F(EditorPageBrowserTest, GrabbedControlShowsTheEditor) {
    LinkBuiltAssets();
    PrepareEditorPage(*view_, RunDirectory());
    ServeEventsFor(std::chrono::milliseconds(300));
    const QImage shot = view_->grab().toImage();
    if (const char* keep = std::getenv("QUILLMERE_EDITOR_SCREENSHOT"))
        shot.save(QString::fromLocal8Bit(keep));
    ASSERT_EQ(shot.size(), QSize(kDesignWidth, kDesignHeight));
    // The editor's frame: 666 pixels wide inside a one-pixel grey border, white to its right.
    const int middle = kDesignHeight / 2;
    EXPECT_LT(shot.pixelColor(0, middle).lightness(), 240) << "no frame at the left edge";
    EXPECT_GT(shot.pixelColor(1, middle).lightness(), 240) << "the edit area is not white";
    EXPECT_LT(shot.pixelColor(667, middle).lightness(), 240) << "no frame at 666 pixels";
    EXPECT_GT(shot.pixelColor(669, middle).lightness(), 240) << "frame wider than 666 pixels";
    // The toolbar is drawn: its icons put dark pixels into the top rows.
    int darkPixels = 0;
    for (int x = 0; x < kDesignWidth; ++x) darkPixels += shot.pixelColor(x, 14).lightness() < 128 ? 1 : 0;
    EXPECT_GT(darkPixels, 40) << "no toolbar icons";
}

}  // namespace
}  // namespace editor::testing

namespace editor::testing {
namespace {

// A run directory where html/index.html cannot be made, for root too: "html" is a file.
TEST_F(EditorPageBrowserTest, APageFileThatCannotBeWrittenIsLoadedFromMemory) {
    LinkBuiltAssets();
    WriteBytes(runDirectory_ / "html", "not a folder");
    PrepareEditorPage(*view_, RunDirectory());

    EXPECT_EQ(ReadBytes(runDirectory_ / "html"), "not a folder");
    EXPECT_EQ(Evaluate(QStringLiteral("window.editor ? editor.newlineTag : 'no editor'")).toString(),
              QStringLiteral("br"));
    EXPECT_EQ(
        Evaluate(QStringLiteral("document.getElementsByName('newlineTag')[0].options[1].text")).toString(),
        QStringLiteral("P换行"));
    EXPECT_EQ(StyleOf("DIV", 0, "width"), QStringLiteral("666px"));
}

}  // namespace
}  // namespace editor::testing
