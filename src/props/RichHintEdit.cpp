/*
 * A hint box: a plain-text edit shown next to an anchor control, sized to its text and kept inside
 * a bounding rectangle. ShowHint sets the bounds and text, then places the box. Typing resizes it,
 * and the hide key or HideHint closes it, telling OnHide how it was closed. TkvRichHint ties a
 * hint component to its box by the box's aMasterName: while loading it finds an existing box by
 * name, otherwise it creates one. The registration exposes the box's properties with their
 * defaults.
 */
#include "props/RichHintEdit.h"

#include "controls/RichEdit.h"
#include "kernel/ClassInfo.h"
#include "kernel/Colors.h"
#include "kernel/Font.h"
#include "kernel/TypeInfo.h"

#include <QTextDocument>

#include <algorithm>

namespace {

constexpr TColor kHintBackground = 0xC6FFFF;

// Built once, on the first call, as a set type over the two option names.
const TTypeInfo* RichHintEditOptionsType() {
    static const TTypeInfo* type = MakeSetType(QStringLiteral("TkvRichHintEditOptions"),
                                               MakeEnumType(QStringLiteral("TkvRichHintEditOption"),
                                                            {"rheoSetFocus", "rheoConstSize"}));
    return type;
}

}  // namespace

// The box starts at the anchor. If it runs past the right edge, it moves left to end
// IndentLeftRight inside the bounds, never left of 0: with bounds reaching 300, a box 120 wide at
// x 250 moves to 178. If it runs past the bottom, it moves above the anchor control when that
// leaves a pixel of room. Otherwise it is clipped to the larger space. With bounds from y 0 to
// 200, an anchor at y 150 and anchorHeight 20, a box 100 high moves to 30; one 160 high goes to
// top 0 with height 130.
QRect HintBoxPlacement(QSize size, QPoint anchor, const QRect& bounds, int anchorHeight,
                       const THintBoxMargins& margins) {
    QRect box(anchor, size);
    const int right = bounds.x() + bounds.width();
    const int bottom = bounds.y() + bounds.height();
    if (box.x() + box.width() > right) box.moveLeft(std::max(0, right - box.width() - margins.IndentLeftRight));
    if (box.y() + box.height() > bottom) {
        const int above = anchor.y() - anchorHeight - box.height();
        const int spaceAbove = anchor.y() - anchorHeight - bounds.y();
        const int spaceBelow = bottom - anchor.y();
        if (above >= bounds.y() + 1) {
            box.moveTop(above);
        } else if (spaceBelow < spaceAbove) {
            box.moveTop(bounds.y());
            box.setHeight(std::max(0, spaceAbove));
        } else {
            box.setHeight(std::max(0, spaceBelow));
        }
    }
    return box;
}

TkvRichHintEdit::TkvRichHintEdit(TComponent* owner) : TWidgetControl<QPlainTextEdit>(owner) {
    // Hidden explicitly too, so that a parent given later shows it only with a hint.
    SetVisible(false);
    hide();
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without wrapping, each line of the text is one shown line, which is what TextSize counts.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(false);
    Font()->SetName(QStringLiteral("Arial"));
    Font()->SetSize(8);
    Font()->SetStyle(FontStyleBit(fsBold));
    Font()->SetColor(clNavy);
    SetColor(kHintBackground);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { Refit(); });
}

// Width is the widest line plus AddingWidth. Height is the line count times the line spacing plus
// AddingHeight: 3 lines at spacing 14 with 23 added give 65.
QSize TkvRichHintEdit::TextSize() const {
    const QFontMetrics metrics(font());
    const QStringList lines = toPlainText().split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    return {width + margins_.AddingWidth, metrics.lineSpacing() * static_cast<int>(lines.size()) + margins_.AddingHeight};
}

void TkvRichHintEdit::Place(QPoint anchor, int anchorHeight) {
    // The text size is used unless rheoConstSize keeps the current size. A text box running past
    // the right edge gets the whole right extent minus two indents. With right 300 and indent 2
    // the width is 296, and placement then moves it to x 2.
    QSize size = (options_ & RichHintOption(rheoConstSize)) ? this->size() : TextSize();
    const int right = bounds_.x() + bounds_.width();
    if (!(options_ & RichHintOption(rheoConstSize)) && anchor.x() + size.width() > right)
        size.setWidth(right - 2 * margins_.IndentLeftRight);
    setGeometry(HintBoxPlacement(size, anchor, bounds_, anchorHeight, margins_));
}

// While the user types, the box grows with the text from where it stands, within the bounds.
void TkvRichHintEdit::Refit() {
    // The text set in ShowHint changes before the box is shown, so sizing there is left to Place.
    // The box grows from where it stands, up to the bounds edge minus the indent.
    if (!isVisible() || (options_ & RichHintOption(rheoConstSize))) return;
    const QSize wanted = TextSize();
    const int maxWidth = bounds_.x() + bounds_.width() - margins_.IndentLeftRight - x();
    const int maxHeight = bounds_.y() + bounds_.height() - margins_.IndentUpBottom - y();
    resize(std::max(0, std::min(wanted.width(), maxWidth)), std::max(0, std::min(wanted.height(), maxHeight)));
}

void TkvRichHintEdit::ShowHint(const QString& text, QPoint anchor, const QRect& bounds, int anchorHeight) {
    bounds_ = bounds;
    // Reset on each showing, so OnHide reports how this showing ended.
    hiddenByKey_ = false;
    // The text is set before Place, so that TextSize measures the new text.
    setPlainText(text);
    Place(anchor, anchorHeight);
    SetVisible(true);
    raise();
    if (options_ & RichHintOption(rheoSetFocus)) setFocus();
}

void TkvRichHintEdit::ShowHintBelow(const QWidget& control, const QWidget& container, const QString& text) {
    // The anchor is the control's bottom-left corner, and its height lets placement put the box
    // above the control when needed.
    const QRect bounds = container.isWindow() ? container.contentsRect() : QRect(0, 0, container.width(), container.height());
    ShowHint(text, QPoint(control.x(), control.y() + control.height()), bounds, control.height());
}

void TkvRichHintEdit::HideHint(int argument) {
    // hiding_ makes a nested call, such as one from an OnHide handler, return at once.
    if (hiding_) return;
    hiding_ = true;
    if (OnHide) OnHide(*this, hiddenByKey_ ? kHiddenByKey : kHiddenOtherwise, argument);
    SetVisible(false);
    hiding_ = false;
    // The focus goes back to the parent, and its window is activated.
    if (QWidget* parent = parentWidget()) {
        parent->setFocus();
        if (QWidget* window = parent->window()) window->activateWindow();
    }
}

void TkvRichHintEdit::AppearanceChanged() { ApplyTextAreaColors(*this, Color(), Font()->Color()); }

void TkvRichHintEdit::keyPressEvent(QKeyEvent* event) {
    // The hide key, Escape by default, closes the box and marks the close as by key; other keys
    // edit as usual.
    if (event->key() == hideKey_) {
        hiddenByKey_ = true;
        HideHint(0);
        event->accept();
        return;
    }
    TWidgetControl<QPlainTextEdit>::keyPressEvent(event);
}

void TkvRichHint::SetRichHintEdit(TkvRichHintEdit* edit) {
    edit_ = edit;
    // The box takes the hint's name, which is how SetName finds it while loading.
    if (edit_) edit_->SetaMasterName(Name());
}

// While a form is read its box may already be there; otherwise the hint makes its own.
void TkvRichHint::SetName(const QString& name) {
    TComponent::SetName(name);
    // While loading, the owner's components are searched for a box whose aMasterName equals the
    // new name; the first match is taken.
    if (!edit_ && HasState(csLoading) && Owner()) {
        for (int i = 0; i < Owner()->ComponentCount() && !edit_; ++i) {
            auto* edit = dynamic_cast<TkvRichHintEdit*>(Owner()->Components(i));
            if (edit && edit->aMasterName() == name) edit_ = edit;
        }
    }
    // The box belongs to the hint's owner, which frees it; a hint without one makes none.
    if (!edit_ && Owner()) {
        edit_ = new TkvRichHintEdit(Owner());
        // The box is placed in the owner only when the owner is a control.
        if (auto* parent = dynamic_cast<TControl*>(Owner())) edit_->SetParent(parent);
    }
    // A renamed hint renames its box's tag too, so the pair is still found.
    if (edit_) edit_->SetaMasterName(name);
}

void RegisterRichHintClasses() {
    using E = TkvRichHintEdit;
    // Visible defaults to 0, in line with the box starting hidden; aOptions defaults to
    // rheoSetFocus, so a shown hint takes the focus unless changed.
    RegisterClass<E, TControl>(QStringLiteral("TkvRichHintEdit"))
        .Property(QStringLiteral("ParentColor"), Types::Boolean(), &E::ParentColor, &E::SetParentColor)
        .Default(0)
        .Property(QStringLiteral("ParentFont"), Types::Boolean(), &E::ParentFont, &E::SetParentFont)
        .Default(0)
        .Property(QStringLiteral("Visible"), Types::Boolean(), &E::Visible, &E::SetVisible)
        .Default(0)
        .Property(QStringLiteral("aMasterName"), Types::String(), &E::aMasterName, &E::SetaMasterName)
        .Property(QStringLiteral("aOptions"), RichHintEditOptionsType(), &E::aOptions, &E::SetaOptions)
        .Default(RichHintOption(rheoSetFocus))
        .Property(QStringLiteral("aAddingWidth"), Types::Integer(), &E::aAddingWidth, &E::SetaAddingWidth)
        .Default(23)
        .Property(QStringLiteral("aAddingHeight"), Types::Integer(), &E::aAddingHeight, &E::SetaAddingHeight)
        .Default(23)
        .Property(QStringLiteral("aIndentLeftRight"), Types::Integer(), &E::aIndentLeftRight, &E::SetaIndentLeftRight)
        .Default(2)
        .Property(QStringLiteral("aIndentUpBottom"), Types::Integer(), &E::aIndentUpBottom, &E::SetaIndentUpBottom)
        .Default(2)
        .Property(QStringLiteral("aHideKey"), Types::Integer(), &E::aHideKey, &E::SetaHideKey)
        .Default(Qt::Key_Escape)
        .Property(QStringLiteral("WordWrap"), Types::Boolean(), &E::WordWrap, &E::SetWordWrap)
        .Default(false);
    RegisterClass<TkvRichHint, TComponent>(QStringLiteral("TkvRichHint"))
        .Property(QStringLiteral("RichHintEdit"), TkvRichHintEdit::StaticClass()->TypeInfo(), &TkvRichHint::RichHintEdit,
                  &TkvRichHint::SetRichHintEdit);
}
