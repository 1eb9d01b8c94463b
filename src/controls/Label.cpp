/*
 * Implements a plain-text label. With AutoSize on, it resizes to its size hint whenever its
 * caption, AutoSize or appearance changes; while the form is loading this waits, and Loaded
 * catches up. Alignment turns the three justifications into Qt alignment, always top-aligned.
 */
#include "controls/Label.h"

#include "kernel/ClassInfo.h"

TLabel::TLabel(TComponent* owner) : TWidgetControl<QLabel>(owner) {
    // Plain text makes a caption that contains markup show literally.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetBounds(0, 0, 65, 17);
    // Runs after the default bounds, so an auto-sized label takes its hinted size at once.
    AdjustBounds();
}

void TLabel::SetCaption(const QString& caption) {
    // Compared with the displayed text, so setting the same caption again skips the resize.
    if (caption == text()) return;
    setText(caption);
    AdjustBounds();
}

void TLabel::SetAlignment(TAlignment alignment) {
    // The value is checked against the Alignment type before anything is stored.
    CheckEnumValue(Types::Alignment(), alignment);
    if (alignment == alignment_) return;
    alignment_ = alignment;
    // Any value other than left or right justification centres the text.
    const Qt::Alignment horizontal = alignment == taLeftJustify    ? Qt::AlignLeft
                                     : alignment == taRightJustify ? Qt::AlignRight
                                                                   : Qt::AlignHCenter;
    setAlignment(horizontal | Qt::AlignTop);
}

void TLabel::SetAutoSize(bool autoSize) {
    if (autoSize == autoSize_) return;
    autoSize_ = autoSize;
    AdjustBounds();
}

void TLabel::Loaded() {
    TControl::Loaded();
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    // Skipped while csLoading is set; Loaded runs it again once loading has finished.
    if (!autoSize_ || HasState(csLoading)) return;
    const QSize size = sizeHint();
    // Only the width and height follow the hint; the position stays.
    SetBounds(Left(), Top(), size.width(), size.height());
}

void RegisterLabelClass() {
    RegisterClass<TLabel, TControl>(QStringLiteral("TLabel"))
        .Property(QStringLiteral("Alignment"), Types::Alignment(), &TLabel::Alignment, &TLabel::SetAlignment)
        .Default(taLeftJustify)
        .Property(QStringLiteral("AutoSize"), Types::Boolean(), &TLabel::AutoSize, &TLabel::SetAutoSize)
        .Default(1)
        .Property(QStringLiteral("Caption"), Types::Caption(), &TLabel::Caption, &TLabel::SetCaption);
}
