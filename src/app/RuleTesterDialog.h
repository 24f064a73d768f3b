#pragma once
// "测试规则": the rule as the boxes hold it now, tried on its list page and on one article, with what
// each step found. Fetches run off the window thread, so the window stays responsive and the dialog
// can be closed mid-fetch; a result that arrives after the dialog is gone is dropped. It never
// publishes and never changes the window's boxes.

#include <QDialog>
#include <memory>
#include <string>

#include "collect/RuleTester.h"
#include "text/Clock.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace app {

class RuleTesterDialog : public QDialog {
public:
    // The rule, the source requests and the content processing are taken now; the dialog deletes
    // itself when closed.
    // The article's test page is dated by `clock`, which must outlive the dialog.
    RuleTesterDialog(QWidget* parent, form::ControlModel& window, const text::Clock& clock,
                     collect::SourceRequests requests, collect::ContentProcessing processing,
                     collect::PublishOptions publish = {});

private:
    void TestList();
    void TestArticle();
    void ShowList(const collect::ListTestReport& report);
    void ShowArticle(const collect::ArticleTestReport& report);
    void SetBusy(bool busy);
    std::string ChosenArticleAddress();

    std::shared_ptr<const collect::TestedRule> rule_;
    collect::SourceRequests requests_;
    collect::ContentProcessing processing_;
    collect::PublishOptions publish_;
    const text::Clock& clock_;
    QPushButton* testList_;
    QPushButton* testArticle_;
    QLabel* listSummary_;
    QTableWidget* rows_;
    QLineEdit* articleAddress_;
    QLabel* articleSummary_;
    QLabel* title_;
    QPlainTextEdit* contentText_;
    QPlainTextEdit* contentHtml_;
    QPlainTextEdit* cutHtml_;
    QPlainTextEdit* joinedHtml_;
    QPlainTextEdit* images_;
    QPlainTextEdit* tagsAndExcerpt_;
};

}  // namespace app
