/*
 * Implements a line-oriented text area on top of QTextEdit: each line is a text block, lines are
 * added one at a time under an optional MaxLines cap, and text can be appended to a line or
 * coloured by character range. The empty_ flag tells "no lines" apart from the single empty block
 * a document always holds, so LineCount, AddLine and Clear have to keep it in step. Appearance
 * changes write Color and the font colour into the base and text palette roles.
 */
#include "controls/RichEdit.h"

#include "controls/ControlEvents.h"
#include "kernel/ClassInfo.h"
#include "kernel/Colors.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

TkvRichEdit::TkvRichEdit(TComponent* owner) : TWidgetControl<QTextEdit>(owner) {
    SetBounds(0, 0, 185, 89);
    SetColor(clWindow);
    // Rich text pasted or dropped in goes in as plain text.
    setAcceptRichText(false);
}

// A QTextDocument always holds at least one block, so blockCount alone could never report zero
// lines.
int TkvRichEdit::LineCount() const { return empty_ ? 0 : document()->blockCount(); }

void TkvRichEdit::CheckLineIndex(int index) const {
    // Valid indexes run from 0 to LineCount()-1, so every index fails on an empty edit.
    if (index < 0 || index >= LineCount())
        throw EListError(QStringLiteral("Line index %1 out of bounds").arg(index));
}

QString TkvRichEdit::Line(int index) const {
    CheckLineIndex(index);
    // Lines and blocks share the same numbering from 0.
    return document()->findBlockByNumber(index).text();
}

int TkvRichEdit::LineStart(int index) const {
    CheckLineIndex(index);
    // The result is a character position in the whole document, suitable as the start for
    // SetTextColor.
    return document()->findBlockByNumber(index).position();
}

int TkvRichEdit::AddLine(const QString& text) {
    const int index = LineCount();
    // MaxLines 0 means no cap; with MaxLines 3 and three lines already present, the fourth AddLine
    // throws ERichEditFull.
    if (maxLines_ > 0 && index >= maxLines_)
        throw ERichEditFull(QStringLiteral("%1 holds %2 lines and takes no more").arg(Name()).arg(index));
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // A fresh format for every line, so that no line takes over the colour of the one before.
    if (!empty_) cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(text, QTextCharFormat());
    empty_ = false;
    // The new line's index is the line count before it was added.
    return index;
}

void TkvRichEdit::AppendToLine(int index, const QString& text) {
    CheckLineIndex(index);
    const QTextBlock block = document()->findBlockByNumber(index);
    QTextCursor cursor(block);
    // block.length() includes the block separator, so the -1 puts the cursor at the end of the
    // line's text.
    cursor.setPosition(block.position() + block.length() - 1);
    cursor.insertText(text);
}

void TkvRichEdit::Clear() {
    clear();
    // clear() leaves one empty block behind, so the flag brings LineCount back to 0.
    empty_ = true;
}

void TkvRichEdit::SetTextColor(int start, int length, TColor color) {
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(ResolveColor(color));
    cursor.mergeCharFormat(format);
}

void TkvRichEdit::GoToEnd() {
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    ensureCursorVisible();
    // The scroll bar is also pushed to its maximum after the cursor has been made visible.
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void TkvRichEdit::SetMaxLines(int maxLines) {
    if (maxLines < 0) throw EPropertyError(QStringLiteral("MaxLines cannot be negative"));
    maxLines_ = maxLines;
}

void TkvRichEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    TWidgetControl<QTextEdit>::mouseDoubleClickEvent(event);
    // The base class handles the double click first; OnDblClick runs only for the left button, and
    // only through RunGuarded.
    if (event->button() == Qt::LeftButton) RunGuarded([this] { OnDblClick({SenderArg(this)}); });
}

void ApplyTextAreaColors(QWidget& area, TColor background, TColor text) {
    // A text area paints with the base and text roles rather than the window ones.
    QPalette colors = area.palette();
    // A colour that does not resolve leaves that palette role as it was.
    if (const QColor color = ResolveColor(background); color.isValid()) colors.setColor(QPalette::Base, color);
    if (const QColor color = ResolveColor(text); color.isValid()) colors.setColor(QPalette::Text, color);
    area.setPalette(colors);
}

// The control's Color becomes the base role and the font colour the text role.
void TkvRichEdit::AppearanceChanged() { ApplyTextAreaColors(*this, Color(), Font()->Color()); }

// MaxLines defaults to 0, meaning no cap, and WordWrap defaults to on.
void RegisterRichEditClass() {
    // A rich edit keeps its own window colour instead of taking its parent's.
    RegisterClass<TkvRichEdit, TControl>(QStringLiteral("TkvRichEdit"))
        .Property(QStringLiteral("ParentColor"), Types::Boolean(), &TkvRichEdit::ParentColor,
                  &TkvRichEdit::SetParentColor)
        .Default(0)
        .Property(QStringLiteral("MaxLines"), Types::Integer(), &TkvRichEdit::MaxLines, &TkvRichEdit::SetMaxLines)
        .Default(0)
        .Property(QStringLiteral("ReadOnly"), Types::Boolean(), &TkvRichEdit::ReadOnly, &TkvRichEdit::SetReadOnly)
        .Default(0)
        .Property(QStringLiteral("WordWrap"), Types::Boolean(), &TkvRichEdit::WordWrap, &TkvRichEdit::SetWordWrap)
        .Default(1)
        .Property(QStringLiteral("OnDblClick"), Types::Method(), &TkvRichEdit::OnDblClick, &TkvRichEdit::OnDblClick);
}
