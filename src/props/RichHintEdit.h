#pragma once

#include "controls/WidgetControl.h"
#include "kernel/ComponentRef.h"

#include <QPlainTextEdit>

#include <functional>

enum TkvRichHintEditOption { rheoSetFocus, rheoConstSize };
using TkvRichHintEditOptions = quint32;
constexpr TkvRichHintEditOptions RichHintOption(TkvRichHintEditOption option) { return 1u << option; }

// How the hint box keeps its distance: what it adds to the text's size and how far it stays
// from the edges of its bounds.
struct THintBoxMargins {
    int AddingWidth = 23;
    int AddingHeight = 23;
    int IndentLeftRight = 2;
    int IndentUpBottom = 2;
};

// Where a hint box of `size` goes for a hint anchored at `anchor` (the anchoring row's left and
// bottom) within `bounds`: moved left to fit, put above the anchor when there is no room below,
// or shortened to the larger space.
QRect HintBoxPlacement(QSize size, QPoint anchor, const QRect& bounds, int anchorHeight, const THintBoxMargins& margins);

// An editable box of plain text that shows a hint beside what it explains. The hide key (Escape
// by default) closes it without taking what was typed; any other close reports the text back
// through OnHide.
class TkvRichHintEdit : public TWidgetControl<QPlainTextEdit> {
    VELMORA_CLASS(TkvRichHintEdit)
public:
    // Why the box closed, as OnHide hears it.
    static constexpr int kHiddenByKey = 0;
    static constexpr int kHiddenOtherwise = 2;

    explicit TkvRichHintEdit(TComponent* owner = nullptr);

    // The name of the TkvRichHint the box belongs to.
    QString aMasterName() const { return masterName_; }
    void SetaMasterName(const QString& name) { masterName_ = name; }
    TkvRichHintEditOptions aOptions() const { return options_; }
    void SetaOptions(TkvRichHintEditOptions options) { options_ = options; }
    int aAddingWidth() const { return margins_.AddingWidth; }
    void SetaAddingWidth(int value) { margins_.AddingWidth = value; }
    int aAddingHeight() const { return margins_.AddingHeight; }
    void SetaAddingHeight(int value) { margins_.AddingHeight = value; }
    int aIndentLeftRight() const { return margins_.IndentLeftRight; }
    void SetaIndentLeftRight(int value) { margins_.IndentLeftRight = value; }
    int aIndentUpBottom() const { return margins_.IndentUpBottom; }
    void SetaIndentUpBottom(int value) { margins_.IndentUpBottom = value; }
    // A Qt key code.
    int aHideKey() const { return hideKey_; }
    void SetaHideKey(int key) { hideKey_ = key; }
    bool WordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }
    void SetWordWrap(bool wrap) { setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); }

    // (the box, kHiddenByKey or kHiddenOtherwise, the argument HideHint was given).
    std::function<void(TkvRichHintEdit& sender, int reason, int argument)> OnHide;

    // Shows `text` anchored at `anchor` (in the parent's coordinates), kept within `bounds`.
    void ShowHint(const QString& text, QPoint anchor, const QRect& bounds, int anchorHeight);
    // Shows `text` under `control`, kept within `container`.
    void ShowHintBelow(const QWidget& control, const QWidget& container, const QString& text);
    void HideHint(int argument);
    bool HiddenByKey() const { return hiddenByKey_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void AppearanceChanged() override;

private:
    QSize TextSize() const;
    void Place(QPoint anchor, int anchorHeight);
    void Refit();

    QString masterName_;
    TkvRichHintEditOptions options_ = RichHintOption(rheoSetFocus);
    THintBoxMargins margins_;
    int hideKey_ = Qt::Key_Escape;
    QRect bounds_;
    bool hiddenByKey_ = false;
    bool hiding_ = false;
};

// The component that owns a hint box on a form: once named, it finds the form's box whose
// aMasterName is its name, or makes one.
class TkvRichHint : public TComponent {
    VELMORA_CLASS(TkvRichHint)
public:
    explicit TkvRichHint(TComponent* owner = nullptr) : TComponent(owner) {}

    TkvRichHintEdit* RichHintEdit() const { return edit_; }
    void SetRichHintEdit(TkvRichHintEdit* edit);
    void SetName(const QString& name) override;

private:
    TComponentRef<TkvRichHintEdit> edit_;
};

void RegisterRichHintClasses();
