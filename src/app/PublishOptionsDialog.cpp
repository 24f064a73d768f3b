#include "app/PublishOptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "accounts/ApiKeys.h"
#include "app/DialogButtons.h"
#include "app/QtText.h"

namespace app {
namespace {

QLabel* Note(QWidget* parent, const char* name, const char* text) {
    auto* note = new QLabel(FromUtf8(text), parent);
    note->setObjectName(FromUtf8(name));
    // Broken by hand: a wrapped label inside a group gets less height than its lines need.
    note->setWordWrap(false);
    note->setStyleSheet(QStringLiteral("QLabel { color: #555; }"));
    return note;
}

QSpinBox* MinutesBox(QWidget* parent, const char* name, int value, int most, const char* suffix) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(FromUtf8(name));
    box->setRange(0, most);
    box->setSuffix(FromUtf8(suffix));
    box->setValue(value);
    return box;
}

QLineEdit* TextBox(QWidget* parent, const char* name, const std::string& programText,
                   const char* placeholder) {
    auto* box = new QLineEdit(ToQt(programText), parent);
    box->setObjectName(FromUtf8(name));
    box->setPlaceholderText(FromUtf8(placeholder));
    return box;
}

QComboBox* Choice(QWidget* parent, const char* name, std::initializer_list<const char*> items, int current) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(FromUtf8(name));
    for (const char* item : items) combo->addItem(FromUtf8(item));
    combo->setCurrentIndex(current);
    return combo;
}

// A titled group: its form, then its note below the form, where a wrapped text gets the height it needs.
QGroupBox* Group(QWidget* parent, const char* title, QFormLayout* form, QLabel* note) {
    auto* group = new QGroupBox(FromUtf8(title), parent);
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(form);
    if (note) layout->addWidget(note);
    return group;
}

QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets) row->addWidget(widget);
    return row;
}

}  // namespace

PublishOptionsDialog::PublishOptionsDialog(QWidget* parent, collect::PublishOptions& options,
                                           std::string blogAddress, std::filesystem::path keyFile)
    : QDialog(parent),
      options_(options),
      status_(
          Choice(this, "状态", {"直接发布", "存为草稿"}, options.status == collect::PublishStatus::Draft)),
      spread_(new QCheckBox(FromUtf8("分时发布：第一篇在开始时间，之后每篇晚一个间隔"), this)),
      spreadLeast_(MinutesBox(this, "最短间隔分钟", options.spread ? options.spread->least : 30,
                              collect::kLongestSpreadMinutes, " 分钟")),
      spreadMost_(MinutesBox(this, "最长间隔分钟", options.spread ? options.spread->most : 30,
                             collect::kLongestSpreadMinutes, " 分钟")),
      start_(TextBox(this, "开始时间", options.start, "YYYY-MM-DD HH:MM，博客的时间；留空为现在")),
      fixedTags_(TextBox(this, "固定标签", options.fixedTags, "例如 新闻,科技；留空则用写文章页的标签框")),
      tagsLeft_(TextBox(this, "标签左标记", options.tagsLeft, "文章页上标签前的文字")),
      tagsRight_(TextBox(this, "标签右标记", options.tagsRight, "标签后的文字")),
      excerpt_(Choice(this, "摘要", {"不要摘要", "正文的前若干个字", "按左右标记截取"},
                      static_cast<int>(options.excerpt))),
      excerptLength_(MinutesBox(this, "摘要字数", options.excerptLength > 0 ? options.excerptLength : 100,
                                collect::kLongestExcerpt, " 个字")),
      excerptLeft_(TextBox(this, "摘要左标记", options.excerptLeft, "文章页上摘要前的文字")),
      excerptRight_(TextBox(this, "摘要右标记", options.excerptRight, "摘要后的文字")),
      cover_(Choice(this, "封面", {"不设封面", "文章的第一张图片"},
                    options.cover == collect::CoverSource::FirstImage)),
      useApi_(new QCheckBox(FromUtf8("用 API 发布"), this)),
      apiKey_(new QLineEdit(this)),
      problem_(new QLabel(this)),
      blogAddress_(std::move(blogAddress)),
      keyFile_(std::move(keyFile)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(FromUtf8("发布选项"));
    spread_->setObjectName(FromUtf8("分时发布"));
    spread_->setChecked(options.spread.has_value());
    spreadLeast_->setMinimum(1);
    spreadMost_->setMinimum(1);
    useApi_->setObjectName(FromUtf8("用 API 发布"));
    useApi_->setChecked(options.useApi);
    apiKey_->setObjectName(FromUtf8("API 密钥"));
    apiKey_->setEchoMode(QLineEdit::Password);
    const bool haveBlog = !blogAddress_.empty() && !keyFile_.empty();
    apiKey_->setEnabled(haveBlog);
    apiKey_->setPlaceholderText(haveBlog ? FromUtf8("博客后台 设置 → API 中的密钥；留空则用已保存的")
                                         : FromUtf8("先登录博客，才能为它保存密钥"));
    problem_->setObjectName(FromUtf8("选项问题"));
    problem_->setStyleSheet(QStringLiteral("QLabel { color: #b00; }"));
    problem_->hide();

    auto* statusForm = new QFormLayout;
    statusForm->addRow(FromUtf8("状态："), status_);
    QGroupBox* statusGroup =
        Group(this, "发布状态", statusForm,
              Note(this, "草稿说明",
                   "emlog（6.x 与 "
                   "pro）的标签云会列出草稿的标签，\n所以存为草稿的文章不带标签发送（日志行会写明）。"));

    auto* spreadRow = Row({spreadLeast_, new QLabel(FromUtf8("到"), this), spreadMost_});
    spreadRow->addStretch(1);
    auto* dateForm = new QFormLayout;
    dateForm->addRow(spread_);
    dateForm->addRow(FromUtf8("间隔："), spreadRow);
    dateForm->addRow(FromUtf8("开始时间："), start_);
    QGroupBox* dateGroup =
        Group(this, "日期", dateForm,
              Note(this, "日期说明",
                   "不分时发布时，每篇用发布那一刻博客的时间；两个间隔不同时，每篇在其间随机取整数分钟。\n"
                   "emlog pro 到了文章的日期才显示它；\n"
                   "emlog 6.x 会立即显示日期在将来的文章，要让文章分时出现，\n"
                   "请用定时器每隔一段时间运行一次 quillmere-batch --limit N。"));

    auto* tagForm = new QFormLayout;
    tagForm->addRow(FromUtf8("固定标签："), fixedTags_);
    tagForm->addRow(FromUtf8("从文章页截取："), Row({tagsLeft_, tagsRight_}));
    QGroupBox* tagGroup =
        Group(this, "标签", tagForm,
              Note(this, "标签说明", "截取的标签按 , ， 、 | 和空白分开，最多 10 个，跟在固定标签之后。"));

    auto* excerptForm = new QFormLayout;
    excerptForm->addRow(FromUtf8("摘要："), Row({excerpt_, excerptLength_}));
    excerptForm->addRow(FromUtf8("截取标记："), Row({excerptLeft_, excerptRight_}));
    excerptForm->addRow(FromUtf8("封面（emlog pro）："), cover_);
    QGroupBox* excerptGroup = Group(this, "摘要与封面", excerptForm, nullptr);

    auto* apiForm = new QFormLayout;
    apiForm->addRow(useApi_);
    apiForm->addRow(FromUtf8("API 密钥："), apiKey_);
    const QString keyNote =
        FromUtf8("批量发布不经后台页面，用 REST API（仅 emlog pro）。\n") +
        (haveBlog
             ? FromUtf8("密钥只为 %1 保存，\n受保护，和记住的密码一样，不写入配置。").arg(ToQt(blogAddress_))
             : FromUtf8("密钥按博客保存，受保护，和记住的密码一样，不写入配置。"));
    auto* apiNote = Note(this, "API说明", "");
    apiNote->setText(keyNote);
    QGroupBox* apiGroup = Group(this, "emlog pro 的 REST API", apiForm, apiNote);

    auto* buttons = OkCancelButtons(*this, [this] { return Keep(); });
    // The longest gap follows the shortest up, so the range never turns round.
    connect(spreadLeast_, &QSpinBox::valueChanged, this, [this](int value) {
        if (spreadMost_->value() < value) spreadMost_->setValue(value);
    });
    connect(spread_, &QCheckBox::toggled, this, [this] { ShowEnabledParts(); });
    connect(excerpt_, &QComboBox::currentIndexChanged, this, [this] { ShowEnabledParts(); });
    ShowEnabledParts();

    auto* layout = new QVBoxLayout(this);
    for (QGroupBox* group : {statusGroup, dateGroup, tagGroup, excerptGroup, apiGroup})
        layout->addWidget(group);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
    setMinimumWidth(560);
}

void PublishOptionsDialog::ShowEnabledParts() {
    for (QWidget* part : {static_cast<QWidget*>(spreadLeast_), static_cast<QWidget*>(spreadMost_),
                          static_cast<QWidget*>(start_)})
        part->setEnabled(spread_->isChecked());
    const auto excerpt = static_cast<collect::ExcerptSource>(excerpt_->currentIndex());
    excerptLength_->setEnabled(excerpt == collect::ExcerptSource::FirstCharacters);
    excerptLeft_->setEnabled(excerpt == collect::ExcerptSource::Markers);
    excerptRight_->setEnabled(excerpt == collect::ExcerptSource::Markers);
}

bool PublishOptionsDialog::Keep() {
    collect::PublishOptions kept = options_;
    kept.status =
        status_->currentIndex() == 1 ? collect::PublishStatus::Draft : collect::PublishStatus::Publish;
    kept.spread.reset();
    kept.start.clear();
    if (spread_->isChecked()) {
        kept.spread = collect::SpreadMinutes{spreadLeast_->value(),
                                             std::max(spreadLeast_->value(), spreadMost_->value())};
        const std::string start = FromQt(start_->text().trimmed());
        if (!start.empty()) {
            const std::optional<std::string> parsed = collect::ParseStartTime(start);
            if (!parsed) {
                problem_->setText(FromUtf8("开始时间要写成 YYYY-MM-DD HH:MM，例如 2027-01-02 08:30"));
                problem_->show();
                start_->setFocus();
                return false;
            }
            kept.start = *parsed;
        }
    }
    kept.fixedTags = FromQt(fixedTags_->text());
    kept.tagsLeft = FromQt(tagsLeft_->text());
    kept.tagsRight = FromQt(tagsRight_->text());
    kept.excerpt = static_cast<collect::ExcerptSource>(excerpt_->currentIndex());
    kept.excerptLength = excerptLength_->value();
    kept.excerptLeft = FromQt(excerptLeft_->text());
    kept.excerptRight = FromQt(excerptRight_->text());
    kept.cover = cover_->currentIndex() == 1 ? collect::CoverSource::FirstImage : collect::CoverSource::None;
    kept.useApi = useApi_->isChecked();
    const std::string key = apiKey_->text().trimmed().toStdString();
    if (!key.empty() && !blogAddress_.empty() && !accounts::RememberApiKey(keyFile_, blogAddress_, key)) {
        problem_->setText(FromUtf8("API 密钥没能保存（没有可用于保护它的密钥，或文件无法写入）"));
        problem_->show();
        return false;
    }
    apiKey_->clear();
    options_ = kept;
    return true;
}

}  // namespace app
