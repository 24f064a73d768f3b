/*
 * Shows the progress of a batch run and lets the user stop it. Reports drive the bar through
 * ShowProgress(), while a click travels the other way, through Stop() to the BatchControl. Both
 * sides share stopping_, which keeps the button disabled and the stopping notice visible between
 * the click and the end of the run.
 */
#include "app/PublishingStrip.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

#include "app/QtText.h"

namespace app {
namespace {

// Form positions of the strip on its page: between the tabs and the queue and log boxes.
constexpr int kStripX = 8, kStripTop = 0, kStripWidth = 672, kStripHeight = 16;
constexpr int kStopWidth = 64;
constexpr const char* kStoppingSuffix = "（正在停止…）";

}  // namespace

PublishingStrip::PublishingStrip(QWidget* page, collect::BatchControl& control)
    : QWidget(page), control_(control), bar_(new QProgressBar(this)), stop_(new QPushButton(this)) {
    setObjectName(FromUtf8("发布进度条"));
    setGeometry(kStripX, kStripTop, kStripWidth, kStripHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    bar_->setObjectName(FromUtf8(kStripProgressName));
    bar_->setTextVisible(true);
    bar_->setAlignment(Qt::AlignCenter);
    // A range of 0 to 0 would make Qt show a busy animation, so the idle bar gets 0 to 1 at value
    // 0.
    bar_->setRange(0, 1);
    bar_->setValue(0);
    bar_->setFormat(QString());
    bar_->setFixedHeight(kStripHeight);
    stop_->setObjectName(FromUtf8(kStripStopName));
    stop_->setText(FromUtf8(kStripStopName));
    stop_->setFixedSize(kStopWidth, kStripHeight);
    stop_->setStyleSheet(QStringLiteral("QPushButton { padding: 0px; }"));
    stop_->setEnabled(false);
    layout->addWidget(bar_, 1);
    layout->addWidget(stop_);
    connect(stop_, &QPushButton::clicked, this, [this] { Stop(); });
}

void PublishingStrip::ShowProgress(const collect::BatchProgress& progress) {
    // An unfinished report with nothing handled counts as the start of a run and clears the stop
    // request of the run before.
    if (!progress.finished && progress.Handled() == 0) stopping_ = false;
    bar_->setRange(0, std::max(progress.total, 1));
    // With 2 of 5 articles handled the bar stands at 2 of 5; a run that finishes with none shows
    // full, 1 of 1.
    bar_->setValue(progress.finished && progress.total == 0 ? 1 : progress.Handled());
    QString shown = ToQt(collect::ProgressText(progress));
    // Every report replaces the whole text, so the notice added by Stop() has to be added again.
    if (stopping_ && !progress.finished) shown += FromUtf8(kStoppingSuffix);
    // The bar's format treats "%" as a placeholder.
    bar_->setFormat(shown.replace(QChar('%'), QStringLiteral("%%")));
    stop_->setEnabled(!progress.finished && !stopping_);
}

void PublishingStrip::Stop() {
    stopping_ = true;
    stop_->setEnabled(false);
    bar_->setFormat(bar_->format() + FromUtf8(kStoppingSuffix));
    control_.RequestStop();
}

}  // namespace app
