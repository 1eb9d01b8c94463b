#pragma once

#include "controls/WidgetControl.h"
#include "kernel/Exceptions.h"

#include <QTextEdit>

// Gives a text area (a text edit, a plain text edit) its background and text colours.
void ApplyTextAreaColors(QWidget& area, TColor background, TColor text);

// Raised when a rich edit holds as many lines as it can and is asked for another.
VELMORA_DECLARE_EXCEPTION(ERichEditFull, EComponentError)

// A pane of rich text kept as lines: lines are added at the end, text is appended to a line,
// and any range of characters can take its own colour. MaxLines gives the pane a capacity:
// once it holds that many lines it refuses further ones until it is cleared.
class TkvRichEdit : public TWidgetControl<QTextEdit> {
    VELMORA_CLASS(TkvRichEdit)
public:
    explicit TkvRichEdit(TComponent* owner = nullptr);

    // Lines held; an empty pane holds none.
    int LineCount() const;
    // The text of line `index`; raises EListError for an index out of bounds.
    QString Line(int index) const;
    // Character position where line `index` starts; line breaks count one character.
    int LineStart(int index) const;
    // Adds `text` as a new last line in the pane's plain text colour and answers its index;
    // raises ERichEditFull when the pane already holds MaxLines lines.
    int AddLine(const QString& text);
    // Appends `text` to the end of line `index` in the colour of that line's end.
    void AppendToLine(int index, const QString& text);
    void Clear();
    // Gives the characters [start, start + length) the colour `color`.
    void SetTextColor(int start, int length, TColor color);
    // Puts the caret after the last character with nothing selected and scrolls to it.
    void GoToEnd();

    // Most lines the pane holds; 0 means no limit.
    int MaxLines() const { return maxLines_; }
    void SetMaxLines(int maxLines);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
    bool WordWrap() const { return lineWrapMode() != QTextEdit::NoWrap; }
    void SetWordWrap(bool wrap) { setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap); }

    // Fired on a double click with the left button.
    TMethod OnDblClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void AppearanceChanged() override;

private:
    void CheckLineIndex(int index) const;

    int maxLines_ = 0;
    // A new document has one empty block whether it holds an empty line or none.
    bool empty_ = true;
};

void RegisterRichEditClass();
