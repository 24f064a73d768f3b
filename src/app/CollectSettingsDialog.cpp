#include "app/CollectSettingsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/QtText.h"

namespace app {
namespace {

QDoubleSpinBox* SecondsBox(QWidget* parent, const char* name, double value) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(FromUtf8(name));
    box->setRange(0, 3600);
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
      pauseMin_(SecondsBox(this, "最短间隔", settings.pauseMinSeconds)),
      pauseMax_(SecondsBox(this, "最长间隔", settings.pauseMaxSeconds)),
      userAgent_(new QLineEdit(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(FromUtf8("采集设置"));
    skipPublished_->setObjectName(FromUtf8("跳过已发布的文章"));
    skipPublished_->setChecked(settings.skipPublished);
    skipPublished_->setToolTip(FromUtf8("发布历史里记着已成功发布到同一博客的地址，不再发布"));
    userAgent_->setObjectName(FromUtf8("User-Agent"));
    userAgent_->setText(ToQt(settings.userAgent));
    userAgent_->setPlaceholderText(FromUtf8("留空则用程序默认的 User-Agent"));
    userAgent_->setMinimumWidth(320);

    auto* pauseRow = new QHBoxLayout;
    pauseRow->addWidget(pauseMin_);
    pauseRow->addWidget(new QLabel(FromUtf8("到"), this));
    pauseRow->addWidget(pauseMax_);
    pauseRow->addStretch(1);
    auto* form = new QFormLayout;
    form->addRow(skipPublished_);
    form->addRow(FromUtf8("文章之间暂停："), pauseRow);
    form->addRow(QString(),
                 new QLabel(FromUtf8("两个数相同是固定的暂停，不同则每次在其间随机取一个。"), this));
    form->addRow(FromUtf8("User-Agent："), userAgent_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(FromUtf8("确定"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(FromUtf8("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(FromUtf8("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Keep();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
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
    settings_.pauseMinSeconds = pauseMin_->value();
    settings_.pauseMaxSeconds = std::max(pauseMin_->value(), pauseMax_->value());
    settings_.userAgent = FromQt(userAgent_->text());
    collect::WriteCollectSettings(file_, settings_);
}

}  // namespace app
