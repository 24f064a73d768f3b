#include "app/CollectSettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/DialogButtons.h"
#include "app/QtText.h"

namespace app {
namespace {

QDoubleSpinBox* SecondsBox(QWidget* parent, const char* name, double value) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(FromUtf8(name));
    box->setRange(0, collect::kLongestPauseSeconds);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(FromUtf8(" 秒"));
    box->setValue(value);
    return box;
}

}  // namespace

CollectSettingsDialog::CollectSettingsDialog(QWidget* parent, collect::CollectSettings& settings,
                                             std::filesystem::path file)
    : QDialog(parent),
      settings_(settings),
      file_(std::move(file)),
      skipPublished_(new QCheckBox(FromUtf8("跳过已发布的文章"), this)),
      duplicates_(new QComboBox(this)),
      askBlog_(new QCheckBox(FromUtf8("发布前向博客查询同名文章"), this)),
      pauseMin_(SecondsBox(this, "最短间隔", settings.pauseMinSeconds)),
      pauseMax_(SecondsBox(this, "最长间隔", settings.pauseMaxSeconds)),
      userAgent_(new QLineEdit(this)),
      localiseImages_(new QCheckBox(FromUtf8("图片本地化"), this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(FromUtf8("采集设置"));
    skipPublished_->setObjectName(FromUtf8("跳过已发布的文章"));
    skipPublished_->setChecked(settings.skipPublished);
    skipPublished_->setToolTip(FromUtf8("发布历史里记着已成功发布到同一博客的地址，不再发布"));
    duplicates_->setObjectName(FromUtf8("重复判断"));
    // In the order of collect::DuplicateCheck.
    for (const auto& [check, word] : collect::kDuplicateCheckWords) duplicates_->addItem(FromUtf8(word));
    duplicates_->setCurrentIndex(static_cast<int>(settings.duplicates));
    duplicates_->setToolTip(
        FromUtf8("同一篇文章换了网址（镜像、打印页、带参数的地址）也认得出：标题相同（不计空白和英文大小写）"
                 "或内容相同即算已发布"));
    askBlog_->setObjectName(FromUtf8("发布前向博客查询同名文章"));
    askBlog_->setChecked(settings.askBlogForTitle);
    askBlog_->setToolTip(FromUtf8("每篇发布前在博客后台的文章和草稿里搜索标题，已有同名文章则跳过"));
    // Both only mean something while published articles are skipped.
    const auto followSkip = [this](bool on) {
        duplicates_->setEnabled(on);
        askBlog_->setEnabled(on);
    };
    followSkip(settings.skipPublished);
    connect(skipPublished_, &QCheckBox::toggled, this, followSkip);
    userAgent_->setObjectName(FromUtf8("User-Agent"));
    userAgent_->setText(ToQt(settings.userAgent));
    userAgent_->setPlaceholderText(FromUtf8("留空则用程序默认的 User-Agent"));
    userAgent_->setMinimumWidth(320);
    localiseImages_->setObjectName(FromUtf8("图片本地化"));
    localiseImages_->setChecked(settings.localiseImages);
    localiseImages_->setToolTip(
        FromUtf8("发布时下载文章里的图片并上传到博客，文章里的图片地址换成博客上的地址；同一张图片每个博客只"
                 "上传一次"));

    auto* pauseRow = new QHBoxLayout;
    pauseRow->addWidget(pauseMin_);
    pauseRow->addWidget(new QLabel(FromUtf8("到"), this));
    pauseRow->addWidget(pauseMax_);
    pauseRow->addStretch(1);
    auto* form = new QFormLayout;
    form->addRow(skipPublished_);
    form->addRow(FromUtf8("重复判断："), duplicates_);
    form->addRow(askBlog_);
    form->addRow(FromUtf8("文章之间暂停："), pauseRow);
    form->addRow(QString(),
                 new QLabel(FromUtf8("两个数相同是固定的暂停，不同则每次在其间随机取一个。"), this));
    form->addRow(FromUtf8("User-Agent："), userAgent_);
    form->addRow(localiseImages_);

    auto* buttons = OkCancelButtons(*this, [this] {
        Keep();
        return true;
    });
    // The longest pause follows the shortest up, so the range never turns round.
    connect(pauseMin_, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (pauseMax_->value() < value) pauseMax_->setValue(value);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CollectSettingsDialog::Keep() {
    settings_.skipPublished = skipPublished_->isChecked();
    const int lastCheck = static_cast<int>(collect::kDuplicateCheckWords.size()) - 1;
    settings_.duplicates =
        static_cast<collect::DuplicateCheck>(std::clamp(duplicates_->currentIndex(), 0, lastCheck));
    settings_.askBlogForTitle = askBlog_->isChecked();
    settings_.pauseMinSeconds = pauseMin_->value();
    settings_.pauseMaxSeconds = std::max(pauseMin_->value(), pauseMax_->value());
    settings_.userAgent = FromQt(userAgent_->text());
    settings_.localiseImages = localiseImages_->isChecked();
    // The new settings hold for this run either way; the user learns that the next start will not
    // have them.
    if (!collect::WriteCollectSettings(file_, settings_))
        QMessageBox::warning(this, FromUtf8("采集设置"),
                             FromUtf8("采集设置没能保存，文件写不进去：") +
                                 QString::fromLocal8Bit(file_.c_str()) +
                                 FromUtf8("\n本次运行仍按新的设置采集。"));
}

}  // namespace app
