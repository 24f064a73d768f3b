#include "app/FileDialogFitting.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QSplitter>
#include <QTreeView>

namespace app {
namespace {

// The columns of Qt's file system model.
enum Column { kName, kSize, kType, kModified };

constexpr int kDialogWidth = 680;
constexpr int kDialogHeight = 440;
constexpr int kSideBarWidth = 150;
constexpr char kFittedProperty[] = "quillmereFitted";

class ChineseFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid() ||
            (index.column() != kSize && index.column() != kModified))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == kModified) return ChineseFileTime(files->lastModified(source));
        if (files->isDir(source)) return QIdentityProxyModel::data(index, role);
        return ChineseFileSize(files->size(source));
    }
};

class FileDialogFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched)) FitFileDialog(*dialog);
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

QString ChineseFileSize(qint64 bytes) {
    if (bytes < 1024) return QString::fromUtf8("%1 字节").arg(bytes);
    static const char* const kUnits[] = {"KB", "MB", "GB", "TB"};
    double amount = static_cast<double>(bytes) / 1024;
    int unit = 0;
    while (amount >= 1024 && unit < 3) {
        amount /= 1024;
        ++unit;
    }
    return QString::number(amount, 'f', 1) + QLatin1Char(' ') + QLatin1String(kUnits[unit]);
}

QString ChineseFileTime(const QDateTime& time) {
    return time.isValid() ? time.toString(QStringLiteral("yyyy/MM/dd HH:mm")) : QString();
}

void FitFileDialog(QFileDialog& dialog) {
    if (dialog.property(kFittedProperty).toBool()) return;
    dialog.setProperty(kFittedProperty, true);
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view) return;  // a native dialog: the desktop writes its columns
    dialog.setProxyModel(new ChineseFileColumns(&dialog));
    dialog.resize(qMax(dialog.width(), kDialogWidth), qMax(dialog.height(), kDialogHeight));
    if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter")))
        splitter->setSizes({kSideBarWidth, dialog.width() - kSideBarWidth});
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(kName, QHeaderView::Stretch);
    for (const int column : {kSize, kType, kModified})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

void InstallFileDialogFitting(QApplication& application) {
    application.installEventFilter(new FileDialogFitter(&application));
}

}  // namespace app
