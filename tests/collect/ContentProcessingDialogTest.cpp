// "内容处理" from the tools menu: rules added in order, one that cannot be used refused with its
// reason, the rest kept for the batch on "确定"; and the rule tester showing each stage of an
// article joined from three pages.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include "CollectWindowFixture.h"
#include "app/CollectFeatures.h"
#include "form/DataDirectory.h"
#include "support/ContentSourceSite.h"
#include "support/TemporaryHome.h"

namespace collecttest {
namespace {

using Site = testsupport::ContentSourceSite;

QString Q(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

class ContentProcessingDialogTest : public CollectWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.Create("quillmere-content-dialog"));
        std::filesystem::create_directories(home_.Root() / "run");
        features_.dataFolder = form::FoldersOfProgramIn(home_.Root() / "run").data;
        CollectWindowTest::SetUp();
        app::InstallCollectFeatures(Window(), features_);
    }

    QDialog* Open(const char* item) {
        auto* tools = Window().Tabs()->findChild<QToolButton*>(Q(app::kToolsButtonName));
        for (QAction* action : tools->menu()->actions())
            if (action->text() == Q(item)) action->trigger();
        QCoreApplication::processEvents();
        for (QDialog* dialog : Window().findChildren<QDialog*>())
            if (dialog->isVisible()) return dialog;
        return nullptr;
    }
    template <typename Widget>
    Widget* In(QWidget* dialog, std::string_view name) {
        auto* widget = dialog->findChild<Widget*>(Q(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void Rule(QDialog* dialog, int kind, std::string_view first, std::string_view second) {
        In<QComboBox>(dialog, "种类")->setCurrentIndex(kind);
        In<QLineEdit>(dialog, "规则文字1")->setText(Q(first));
        In<QLineEdit>(dialog, "规则文字2")->setText(Q(second));
        In<QPushButton>(dialog, "添加")->click();
    }
    QString Problem(QDialog* dialog) { return In<QLabel>(dialog, "问题")->text(); }

    test_support::TemporaryHome home_;
    app::CollectFeatureState features_;
};

TEST_F(ContentProcessingDialogTest, RulesAreKeptInOrderAndOnesThatCannotBeUsedAreRefused) {
    QDialog* dialog = Open(app::kMenuContentProcessing);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), Q("内容处理"));
    auto* table = In<QTableWidget>(dialog, "内容规则");

    Rule(dialog, 1, "a(b", "x");
    EXPECT_EQ(Problem(dialog), Q("不能保存：表达式无法编译：a(b"));
    EXPECT_EQ(table->rowCount(), 0);

    Rule(dialog, 2, "<!--ad-->", "<!--/ad-->");
    EXPECT_EQ(Problem(dialog), "");
    Rule(dialog, 0, "本文来源", "来源");
    In<QComboBox>(dialog, "种类")->setCurrentIndex(3);
    In<QCheckBox>(dialog, "脚本和样式")->setChecked(true);
    In<QCheckBox>(dialog, "图片")->setChecked(true);
    In<QPushButton>(dialog, "添加")->click();
    // The third rule up to first place.
    table->setCurrentCell(2, 0);
    In<QPushButton>(dialog, "上移")->click();
    In<QPushButton>(dialog, "上移")->click();
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(0, 2)->text(), Q("脚本和样式、图片"));

    In<QLineEdit>(dialog, "下一页地址表达式")->setText(Q(Site::kNextPagePattern));
    In<QSpinBox>(dialog, "最多页数")->setValue(5);
    In<QLineEdit>(dialog, "Cookie")->setText(Q(Site::kCookie));
    In<QLineEdit>(dialog, "代理")->setText("127.0.0.1:8080");
    auto* ok = In<QPushButton>(dialog, "确定");
    ok->click();
    EXPECT_TRUE(Problem(dialog).contains(Q("代理要写成"))) << Problem(dialog).toStdString();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(features_.processing, collect::ContentProcessing{});

    In<QLineEdit>(dialog, "代理")->setText("socks5h://127.0.0.1:1080");
    ok->click();
    const collect::ContentProcessing kept = features_.processing;
    ASSERT_EQ(kept.rules.size(), 3u);
    EXPECT_EQ(kept.rules[0].kind, collect::ContentRuleKind::RemoveElements);
    EXPECT_EQ(kept.rules[0].elements, collect::kScriptsAndStyles | collect::kImages);
    EXPECT_EQ(kept.rules[1].kind, collect::ContentRuleKind::RemoveBetween);
    EXPECT_EQ(Utf8(kept.rules[2].find), "本文来源");
    EXPECT_EQ(Utf8(kept.nextPagePattern), Site::kNextPagePattern);
    EXPECT_EQ(kept.pageLimit, 5);
    EXPECT_EQ(kept.cookie, Site::kCookie);
    EXPECT_EQ(kept.proxy, "socks5h://127.0.0.1:1080");
    // A run started now gets them.
    EXPECT_EQ(app::BatchRunOptionsFor(features_).processing, kept);
}

TEST_F(ContentProcessingDialogTest, TheRuleTesterShowsTheCutTheJoinedAndTheRuledContent) {
    Site site;
    features_.processing = {.rules = {{.kind = collect::ContentRuleKind::RemoveBetween,
                                       .find = "<!--ad-->",
                                       .replacement = "<!--/ad-->"}},
                            .nextPagePattern = Cp936(Site::kNextPagePattern)};
    Type("编辑框1", Site::kTitleLeft);
    Type("编辑框2", Site::kTitleRight);
    Type("编辑框3", Site::kContentLeft);
    Type("编辑框4", Site::kContentRight);
    QDialog* dialog = Open(app::kMenuRuleTester);
    ASSERT_NE(dialog, nullptr);
    In<QLineEdit>(dialog, "文章地址")->setText(Q(site.Url("/multi.html")));
    In<QPushButton>(dialog, "测试文章页")->click();
    auto* article = In<QLabel>(dialog, "文章结果");
    ASSERT_TRUE(ServeEventsUntil([&] { return article->text().contains(Q("编码")); }));
    EXPECT_TRUE(article->text().contains(Q("共 3 页，已合并。"))) << article->text().toStdString();
    EXPECT_EQ(In<QPlainTextEdit>(dialog, "截取的内容")->toPlainText(), Q(Site::PageContent(1)));
    EXPECT_EQ(In<QPlainTextEdit>(dialog, "合并各页")->toPlainText(),
              Q(Site::PageContent(1) + Site::PageContent(2) + Site::PageContent(3)));
    const QString ruled = In<QPlainTextEdit>(dialog, "正文HTML")->toPlainText();
    EXPECT_FALSE(ruled.contains(Q("广告"))) << ruled.toStdString();
    EXPECT_TRUE(ruled.contains(Q("第3页正文"))) << ruled.toStdString();
}

}  // namespace
}  // namespace collecttest
