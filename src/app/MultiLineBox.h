#pragma once
// A multi-line edit box that keeps each line break as it came: text set by the program or pasted keeps
// its CR LF, lone LF or lone CR; a break typed with Enter is CR LF. Qt's document knows only blocks,
// so each block remembers in its user state which break follows it.

#include <QPlainTextEdit>
#include <QString>

namespace app {

class MultiLineBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

    // The whole text, its breaks as characters.
    void SetText(const QString& text);
    QString Text() const;
    // Inserts text with its breaks at the start, as a growing log is written.
    void Prepend(const QString& text);
    // Removes the first line and the break after it.
    void RemoveFirstLine();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace app
