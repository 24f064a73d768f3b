/*
 * Puts requests for a file name, a notice or a choice in front of the user as modal Qt dialogs and
 * turns the outcome back into program text or an index. Each call blocks until its dialog is
 * closed, and the data folder is the one thing kept between calls. Text is converted on the way in
 * and on the way out, so callers do not handle Qt strings.
 */
#include "app/QtDialogs.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "app/MessageBox.h"
#include "app/QtText.h"
#include "form/ControlTable.h"

namespace app {

std::optional<std::string> QtDialogs::ChooseFile(const form::FileDialogRequest& request,
                                                 std::string_view currentFileName) {
    // Both dialogs open in the program's data folder unless their file name names a folder itself.
    QString proposed = ToQt(currentFileName);
    // A bare "a.txt" with the folder "D:/data" is proposed as "D:/data/a.txt"; an empty name
    // proposes the folder itself.
    if (!proposed.contains(QChar('/')))
        proposed = QDir(QString::fromStdString(dataFolder_.string())).filePath(proposed);
    const QString path = request.save ? QFileDialog::getSaveFileName(nullptr, QString(), proposed)
                                      : QFileDialog::getOpenFileName(nullptr, QString(), proposed);
    // Qt returns an empty path on cancel, which is passed on as no value rather than as an empty
    // name.
    if (path.isEmpty()) return std::nullopt;
    return FromQt(path);
}

void QtDialogs::ShowMessage(std::string_view text, form::MessageIcon icon) {
    const QMessageBox::Icon shown = icon == form::MessageIcon::Error         ? QMessageBox::Critical
                                    : icon == form::MessageIcon::Information ? QMessageBox::Information
                                                                             : QMessageBox::NoIcon;
    MakeMessageBox(shown, FromUtf8(form::kMessageCaption), ToQtLines(text))->exec();
}

int QtDialogs::AskChoice(std::string_view text, const std::vector<std::string>& choices, int defaultChoice) {
    const std::unique_ptr<QMessageBox> box =
        MakeMessageBox(QMessageBox::Warning, FromUtf8(form::kMessageCaption), ToQtLines(text));
    // An OK button would be an answer that stands for none of the choices.
    box->removeButton(box->button(QMessageBox::Ok));
    std::vector<QAbstractButton*> buttons;
    for (const std::string& choice : choices)
        buttons.push_back(box->addButton(ToQt(choice), QMessageBox::ActionRole));
    // The default choice also answers Escape. An index out of range sets neither button.
    if (defaultChoice >= 0 && defaultChoice < static_cast<int>(buttons.size())) {
        box->setDefaultButton(qobject_cast<QPushButton*>(buttons[static_cast<size_t>(defaultChoice)]));
        box->setEscapeButton(buttons[static_cast<size_t>(defaultChoice)]);
    }
    box->exec();
    const auto pressed = std::find(buttons.begin(), buttons.end(), box->clickedButton());
    // With three choices and default 1, pressing the third gives 2; if none of the listed buttons
    // was pressed, the default comes back.
    return pressed == buttons.end() ? defaultChoice : static_cast<int>(pressed - buttons.begin());
}

}  // namespace app
