#include "app/MultiLineBox.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "form/LineEnds.h"

namespace app {
namespace {

using form::LineEnd;

// A block's user state says which break follows it; a new block's state is -1, which reads as the
// CR LF that Enter types.
int StateOf(LineEnd end) {
    return end == LineEnd::Lf ? 1 : end == LineEnd::Cr ? 2 : -1;
}

QLatin1StringView BreakAfter(const QTextBlock& block) {
    const std::string_view text = form::LineEndText(block.userState() == 1   ? LineEnd::Lf
                                                    : block.userState() == 2 ? LineEnd::Cr
                                                                             : LineEnd::CrLf);
    return QLatin1StringView(text.data(), static_cast<qsizetype>(text.size()));
}

// Inserts text at the cursor, one block per line: the block the cursor was in keeps its own break
// after the inserted text, each inserted break is the one given.
void InsertLines(QTextCursor& cursor, const QString& text) {
    const std::u16string_view view(reinterpret_cast<const char16_t*>(text.utf16()),
                                   static_cast<std::size_t>(text.size()));
    cursor.beginEditBlock();
    for (const form::Line<char16_t>& line : form::SplitLines(view)) {
        if (!line.text.empty())
            cursor.insertText(QString::fromUtf16(line.text.data(), static_cast<qsizetype>(line.text.size())));
        if (line.end == LineEnd::None) break;
        const int followingBreak = cursor.block().userState();
        cursor.insertBlock();
        cursor.block().previous().setUserState(StateOf(line.end));
        cursor.block().setUserState(followingBreak);
    }
    cursor.endEditBlock();
}

}  // namespace

void MultiLineBox::SetText(const QString& text) {
    // Qt splits the text into blocks at the same breaks; only the breaks other than CR LF need a mark.
    setPlainText(text);
    if (!text.contains(QChar('\n')) && !text.contains(QChar('\r'))) return;
    const std::u16string_view view(reinterpret_cast<const char16_t*>(text.utf16()),
                                   static_cast<std::size_t>(text.size()));
    QTextBlock block = document()->firstBlock();
    for (const form::Line<char16_t>& line : form::SplitLines(view)) {
        if (!block.isValid()) break;
        block.setUserState(StateOf(line.end));
        block = block.next();
    }
}

QString MultiLineBox::Text() const {
    QString text;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        // Shift+Enter puts a line separator inside a block; it, too, is a typed break.
        text += block.text().replace(QChar::LineSeparator, QStringLiteral("\r\n"));
        if (block.next().isValid()) text += BreakAfter(block);
    }
    return text;
}

void MultiLineBox::Prepend(const QString& text) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::Start);
    InsertLines(cursor, text);
}

void MultiLineBox::RemoveFirstLine() {
    // The first block and the break after it go together.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::Start);
    if (!cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor))
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    const int secondBreak = cursor.block().userState();
    cursor.removeSelectedText();
    cursor.block().setUserState(secondBreak);
}

void MultiLineBox::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || isReadOnly()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    InsertLines(cursor, QStringLiteral("\r\n"));
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

void MultiLineBox::insertFromMimeData(const QMimeData* source) {
    if (isReadOnly() || !source || !source->hasText()) return;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    InsertLines(cursor, source->text());
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

}  // namespace app
