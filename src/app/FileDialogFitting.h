#pragma once
// Qt's own file dialog (the one shown where the desktop offers no native one) as the rest of the
// program speaks: its size and date columns come from the system locale, English on most machines
// ("24.1 KiB", "31 Dec"), whatever translation is loaded, and at its default size its columns are
// cut. Every such dialog writes sizes and dates in Chinese and fits its columns to their texts.

#include <QString>

class QApplication;
class QDateTime;
class QFileDialog;

namespace app {

// "512 字节", "24.1 KB", "3.0 MB", "1.2 GB".
QString ChineseFileSize(qint64 bytes);
// "2026/12/31 20:21".
QString ChineseFileTime(const QDateTime& time);

// Makes this dialog so; called for each file dialog as it is first shown once InstallFileDialogFitting ran.
void FitFileDialog(QFileDialog& dialog);

// Fits every file dialog the application shows from now on (the editor's file picker too).
void InstallFileDialogFitting(QApplication& application);

}  // namespace app
