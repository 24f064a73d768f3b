#include "app/ContentProcessingDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

#include "app/DialogButtons.h"
#include "app/QtText.h"
#include "collect/ContentRules.h"

namespace app {
namespace {

using collect::ContentRuleKind;
using collect::RuleTarget;

constexpr std::array<const char*, 5> kKindCaptions = {"替换文字", "替换表达式（$1 为第一组）",
                                                      "删除两个标记之间（含标记）", "删除元素", "添加一行"};
constexpr std::array<const char*, 3> kTargetCaptions = {"标题", "内容", "标题和内容"};
constexpr std::array<std::pair<unsigned, const char*>, 5> kElementCaptions = {{
    {collect::kScriptsAndStyles, "脚本和样式"},
    {collect::kIframes, "内嵌框架"},
    {collect::kForms, "表单"},
    {collect::kLinksKeepingText, "链接（保留文字）"},
    {collect::kImages, "图片"},
}};

QLineEdit* LineBox(QWidget* parent, const char* name, const std::string& value) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(FromUtf8(name));
    box->setText(ToQt(value));
    return box;
}

QPushButton* Button(QWidget* parent, const char* caption) {
    auto* button = new QPushButton(FromUtf8(caption), parent);
    button->setObjectName(FromUtf8(caption));
    return button;
}

QString Shown(const std::string& programText) {
    QString text = ToQt(programText);
    text.replace(QChar('\r'), QString()).replace(QChar('\n'), FromUtf8("↵"));
    return text;
}

QString ElementsCaption(unsigned elements) {
    QStringList names;
    for (const auto& [bit, caption] : kElementCaptions)
        if (elements & bit) names << FromUtf8(caption);
    return names.join(FromUtf8("、"));
}

// What a row of the table says about its rule.
QString Detail(const collect::ContentRule& rule) {
    switch (rule.kind) {
        case ContentRuleKind::ReplaceText:
        case ContentRuleKind::ReplacePattern:
            return Shown(rule.find) + FromUtf8(" → ") + Shown(rule.replacement);
        case ContentRuleKind::RemoveBetween:
            return Shown(rule.find) + FromUtf8(" … ") + Shown(rule.replacement);
        case ContentRuleKind::RemoveElements:
            return ElementsCaption(rule.elements);
        case ContentRuleKind::AddLine:
            return FromUtf8(rule.place == collect::LinePlace::Before ? "之前：" : "之后：") +
                   Shown(rule.replacement);
    }
    return {};
}

}  // namespace

ContentProcessingDialog::ContentProcessingDialog(QWidget* parent, collect::ContentProcessing& processing)
    : QDialog(parent), processing_(processing), rules_(processing.rules) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(FromUtf8("内容处理"));
    problem_ = new QLabel(this);
    problem_->setObjectName(FromUtf8("问题"));
    problem_->setTextFormat(Qt::PlainText);
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #b00020;"));

    auto* buttons = OkCancelButtons(*this, [this] {
        const collect::ContentProcessing edited = Edited();
        if (Refused(collect::ContentProcessingProblem(edited))) return false;
        processing_ = edited;
        return true;
    });

    auto* note = new QLabel(
        FromUtf8("这些设置随命名配置一起由“保存配置”保存、由“读取此配置”读取；规则文件不含它们。"), this);
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildRuleEditor(), 1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(BuildPages(), 1);
    lower->addWidget(BuildRequests(), 1);
    layout->addLayout(lower);
    layout->addWidget(note);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
    resize(760, 620);
    ShowRules();
    ShowFieldsForKind();
}

QWidget* ContentProcessingDialog::BuildRuleEditor() {
    auto* group = new QGroupBox(FromUtf8("内容规则（从上到下依次应用）"), this);
    table_ = new QTableWidget(0, 3, group);
    table_->setObjectName(FromUtf8("内容规则"));
    table_->setHorizontalHeaderLabels({FromUtf8("种类"), FromUtf8("范围"), FromUtf8("内容")});
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setColumnWidth(0, 170);
    table_->setColumnWidth(1, 90);
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) { ShowRuleInEditor(row); });

    kind_ = new QComboBox(group);
    kind_->setObjectName(FromUtf8("种类"));
    for (const char* caption : kKindCaptions) kind_->addItem(FromUtf8(caption));
    target_ = new QComboBox(group);
    target_->setObjectName(FromUtf8("范围"));
    for (const char* caption : kTargetCaptions) target_->addItem(FromUtf8(caption));
    target_->setCurrentIndex(1);
    firstLabel_ = new QLabel(group);
    first_ = LineBox(group, "规则文字1", {});
    secondLabel_ = new QLabel(group);
    second_ = LineBox(group, "规则文字2", {});
    elementsRow_ = new QWidget(group);
    auto* elementsLayout = new QHBoxLayout(elementsRow_);
    elementsLayout->setContentsMargins(0, 0, 0, 0);
    for (const auto& [bit, caption] : kElementCaptions) {
        auto* box = new QCheckBox(FromUtf8(caption), elementsRow_);
        box->setObjectName(FromUtf8(caption));
        elementsLayout->addWidget(box);
        elements_.push_back(box);
    }
    elementsLayout->addStretch(1);
    place_ = new QComboBox(group);
    place_->setObjectName(FromUtf8("位置"));
    place_->addItems({FromUtf8("加在内容之前"), FromUtf8("加在内容之后")});
    place_->setCurrentIndex(1);
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] { ShowFieldsForKind(); });

    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(FromUtf8("种类："), group));
    choice->addWidget(kind_);
    choice->addWidget(new QLabel(FromUtf8("用于："), group));
    choice->addWidget(target_);
    choice->addWidget(place_);
    choice->addStretch(1);
    auto* fields = new QFormLayout;
    fields->addRow(firstLabel_, first_);
    fields->addRow(secondLabel_, second_);
    fields->addRow(elementsRow_);

    auto* add = Button(group, "添加");
    auto* replace = Button(group, "修改选中");
    auto* remove = Button(group, "删除选中");
    auto* up = Button(group, "上移");
    auto* down = Button(group, "下移");
    connect(add, &QPushButton::clicked, this, [this] { AddRule(); });
    connect(replace, &QPushButton::clicked, this, [this] { ReplaceRule(); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveRule(); });
    connect(up, &QPushButton::clicked, this, [this] { MoveRule(-1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveRule(1); });
    auto* actions = new QHBoxLayout;
    for (QPushButton* button : {add, replace, remove, up, down}) actions->addWidget(button);
    actions->addStretch(1);

    auto* layout = new QVBoxLayout(group);
    layout->addWidget(table_, 1);
    layout->addLayout(choice);
    layout->addLayout(fields);
    layout->addLayout(actions);
    return group;
}

QWidget* ContentProcessingDialog::BuildPages() {
    auto* group = new QGroupBox(FromUtf8("多页文章"), this);
    nextPattern_ = LineBox(group, "下一页地址表达式", processing_.nextPagePattern);
    nextPattern_->setPlaceholderText(FromUtf8("例：<a href=\"([^\"]+)\">下一页</a>"));
    nextLeft_ = LineBox(group, "下一页左标记", processing_.nextPageLeft);
    nextRight_ = LineBox(group, "下一页右标记", processing_.nextPageRight);
    pageLimit_ = new QSpinBox(group);
    pageLimit_->setObjectName(FromUtf8("最多页数"));
    pageLimit_->setRange(1, collect::kLargestPageLimit);
    pageLimit_->setValue(processing_.pageLimit);
    auto* form = new QFormLayout(group);
    form->addRow(FromUtf8("下一页地址表达式："), nextPattern_);
    form->addRow(FromUtf8("或 左标记："), nextLeft_);
    form->addRow(FromUtf8("右标记："), nextRight_);
    form->addRow(FromUtf8("最多页数："), pageLimit_);
    return group;
}

QWidget* ContentProcessingDialog::BuildRequests() {
    auto* group = new QGroupBox(FromUtf8("来源网站的请求"), this);
    cookie_ = LineBox(group, "Cookie", processing_.cookie);
    cookie_->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    cookie_->setPlaceholderText(FromUtf8("从浏览器复制，例：a=1; b=2（受保护保存）"));
    referer_ = LineBox(group, "Referer", processing_.referer);
    proxy_ = LineBox(group, "代理", processing_.proxy);
    proxy_->setPlaceholderText(FromUtf8("socks5h://127.0.0.1:1080，留空为直接连接"));
    auto* form = new QFormLayout(group);
    form->addRow(FromUtf8("Cookie："), cookie_);
    form->addRow(FromUtf8("Referer："), referer_);
    form->addRow(FromUtf8("代理："), proxy_);
    form->addRow(new QLabel(FromUtf8("用于列表页、文章页、后续页和图片。"), group));
    return group;
}

void ContentProcessingDialog::ShowRules() {
    table_->setRowCount(0);
    for (const collect::ContentRule& rule : rules_) {
        const int row = table_->rowCount();
        table_->insertRow(row);
        table_->setItem(row, 0,
                        new QTableWidgetItem(FromUtf8(kKindCaptions[static_cast<std::size_t>(rule.kind)])));
        table_->setItem(
            row, 1, new QTableWidgetItem(FromUtf8(kTargetCaptions[static_cast<std::size_t>(rule.target)])));
        table_->setItem(row, 2, new QTableWidgetItem(Detail(rule)));
    }
}

void ContentProcessingDialog::ShowRuleInEditor(int row) {
    if (row < 0 || row >= static_cast<int>(rules_.size())) return;
    const collect::ContentRule& rule = rules_[static_cast<std::size_t>(row)];
    kind_->setCurrentIndex(static_cast<int>(rule.kind));
    target_->setCurrentIndex(static_cast<int>(rule.target));
    first_->setText(ToQt(rule.find));
    second_->setText(ToQt(rule.replacement));
    for (std::size_t i = 0; i < elements_.size(); ++i)
        elements_[i]->setChecked((rule.elements & kElementCaptions[i].first) != 0);
    place_->setCurrentIndex(rule.place == collect::LinePlace::Before ? 0 : 1);
}

void ContentProcessingDialog::ShowFieldsForKind() {
    const auto kind = static_cast<ContentRuleKind>(kind_->currentIndex());
    const bool texts = kind != ContentRuleKind::RemoveElements;
    const bool firstText = texts && kind != ContentRuleKind::AddLine;
    firstLabel_->setVisible(firstText);
    first_->setVisible(firstText);
    secondLabel_->setVisible(texts);
    second_->setVisible(texts);
    elementsRow_->setVisible(!texts);
    place_->setVisible(kind == ContentRuleKind::AddLine);
    switch (kind) {
        case ContentRuleKind::ReplaceText:
            firstLabel_->setText(FromUtf8("查找："));
            secondLabel_->setText(FromUtf8("替换为："));
            break;
        case ContentRuleKind::ReplacePattern:
            firstLabel_->setText(FromUtf8("表达式："));
            secondLabel_->setText(FromUtf8("替换为："));
            break;
        case ContentRuleKind::RemoveBetween:
            firstLabel_->setText(FromUtf8("左标记："));
            secondLabel_->setText(FromUtf8("右标记："));
            break;
        case ContentRuleKind::AddLine:
            secondLabel_->setText(FromUtf8("模板（【标题】【网址】【日期】）："));
            break;
        case ContentRuleKind::RemoveElements:
            break;
    }
}

collect::ContentRule ContentProcessingDialog::RuleInEditor() const {
    collect::ContentRule rule{.kind = static_cast<ContentRuleKind>(kind_->currentIndex()),
                              .target = static_cast<RuleTarget>(target_->currentIndex())};
    if (rule.kind == ContentRuleKind::RemoveElements) {
        for (std::size_t i = 0; i < elements_.size(); ++i)
            if (elements_[i]->isChecked()) rule.elements |= kElementCaptions[i].first;
        return rule;
    }
    if (rule.kind != ContentRuleKind::AddLine) rule.find = FromQt(first_->text());
    rule.replacement = FromQt(second_->text());
    if (rule.kind == ContentRuleKind::AddLine)
        rule.place = place_->currentIndex() == 0 ? collect::LinePlace::Before : collect::LinePlace::After;
    return rule;
}

bool ContentProcessingDialog::Refused(const std::string& problem) {
    problem_->setText(problem.empty() ? QString() : FromUtf8("不能保存：") + ToQt(problem));
    return !problem.empty();
}

void ContentProcessingDialog::AddRule() {
    const collect::ContentRule rule = RuleInEditor();
    if (Refused(collect::ContentRuleProblem(rule))) return;
    rules_.push_back(rule);
    ShowRules();
    table_->setCurrentCell(static_cast<int>(rules_.size()) - 1, 0);
}

void ContentProcessingDialog::ReplaceRule() {
    const int row = table_->currentRow();
    if (row < 0 || row >= static_cast<int>(rules_.size())) return;
    const collect::ContentRule rule = RuleInEditor();
    if (Refused(collect::ContentRuleProblem(rule))) return;
    rules_[static_cast<std::size_t>(row)] = rule;
    ShowRules();
    table_->setCurrentCell(row, 0);
}

void ContentProcessingDialog::RemoveRule() {
    const int row = table_->currentRow();
    if (row < 0 || row >= static_cast<int>(rules_.size())) return;
    rules_.erase(rules_.begin() + row);
    ShowRules();
}

void ContentProcessingDialog::MoveRule(int by) {
    const int row = table_->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= static_cast<int>(rules_.size())) return;
    std::swap(rules_[static_cast<std::size_t>(row)], rules_[static_cast<std::size_t>(to)]);
    ShowRules();
    table_->setCurrentCell(to, 0);
}

collect::ContentProcessing ContentProcessingDialog::Edited() const {
    return {.rules = rules_,
            .nextPagePattern = FromQt(nextPattern_->text()),
            .nextPageLeft = FromQt(nextLeft_->text()),
            .nextPageRight = FromQt(nextRight_->text()),
            .pageLimit = pageLimit_->value(),
            .cookie = FromQt(cookie_->text().trimmed()),
            .referer = FromQt(referer_->text().trimmed()),
            .proxy = FromQt(proxy_->text().trimmed())};
}

}  // namespace app
