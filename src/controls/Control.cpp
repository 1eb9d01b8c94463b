/*
 * Implements the component side of every visual control, kept in step with its Qt widget.
 * SetParent only re-parents the widget, and WidgetParentChanged then updates the parent's child
 * and tab lists, inherits colour, font and ShowHint, and realigns. Realign docks children through
 * AlignRects, and size changes feed back into it through SizeMaybeChanged. Colour, font and
 * ShowHint flow down to children whose Parent* flag is set until a child holds its own value. Qt
 * mouse, key and context-menu events become handler calls run through RunGuarded, and a guarded
 * widget pointer tells the widget side whether the control still exists afterwards.
 */
#include "controls/Control.h"

#include "controls/AlignLayout.h"
#include "controls/ControlEvents.h"
#include "controls/PopupMenu.h"
#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

// Sets a flag for the lifetime of the guard, also when the guarded work raises.
class TFlagGuard {
public:
    // The destructor writes false rather than the value the flag had before, so the flag is false
    // after the guard in every case.
    explicit TFlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~TFlagGuard() { flag_ = false; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
    bool& flag_;
};

// Removes every occurrence of `control` with the erase-remove idiom; a control that is not in the
// list leaves it unchanged.
void Erase(std::vector<TControl*>& list, TControl* control) {
    list.erase(std::remove(list.begin(), list.end(), control), list.end());
}

}  // namespace

// Every change to the control's font goes through OnChange to FontChanged, which also ends
// ParentFont unless the change came from inheritance.
TControl::TControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TkvFont>(this)) {
    font_->OnChange = [this](TFont*) { FontChanged(); };
}

TControl::~TControl() = default;

// Records the widget's own focus policy before ApplyFocusPolicy replaces it, so later TabStop
// changes can keep click focus. Seeding lastSize_ keeps SizeMaybeChanged from treating the
// starting size as a resize.
void TControl::InitWidget() {
    QWidget* w = Widget();
    w->setMouseTracking(true);
    naturalFocus_ = w->focusPolicy();
    ApplyFocusPolicy();
    w->setFont(font_->ToQFont());
    ApplyPalette();
    lastSize_ = w->size();
}

// csDestroying is set first so Realign, WidgetParentChanged and the input handlers do nothing
// during the teardown. Children only lose their parent_ pointer, so they never call RemoveChild on
// a control that is being torn down.
void TControl::ControlLeaving() {
    SetStateFlag(csDestroying, true);
    DestroyComponents();
    for (TControl* child : controls_) child->parent_ = nullptr;
    controls_.clear();
    tabList_.clear();
    if (parent_) {
        parent_->RemoveChild(this);
        parent_ = nullptr;
    }
    if (Owner()) Owner()->RemoveComponent(this);
}

// ---- parent and children

void TControl::SetParent(TControl* parent) {
    // The walk goes up from the new parent; meeting this control means a cycle. For example, if A
    // holds B, then A.SetParent(B) raises.
    if (parent == parent_) return;
    if (parent) {
        if (!parent->CanHoldControls())
            throw EComponentError(QStringLiteral("%1 cannot hold child controls").arg(parent->ClassName()));
        for (const TControl* p = parent; p; p = p->parent_)
            if (p == this) throw EComponentError(QStringLiteral("A control cannot be placed inside itself"));
    }
    // The widget's parent change event does the bookkeeping (WidgetParentChanged), so that a
    // parent set on the widget directly is followed as well.
    Widget()->setParent(parent ? parent->Widget() : nullptr);
    // Qt leaves a widget it moved onto a shown parent hidden, and a show while it is still moving
    // the widget does not last: the control shows as Visible says once the move is over.
    ApplyVisible();
}

// A control counts as stored inside its parent only when it has an owner and the parent has the
// same owner; in every other case it is stored on its own.
TComponent* TControl::StoredParent() const {
    return parent_ && Owner() && parent_->Owner() == Owner() ? parent_ : nullptr;
}

// Owned components come first, then the stored children. The child list is copied so that `proc`
// can change controls_ without breaking the loop.
void TControl::GetChildren(const std::function<void(TComponent*)>& proc) const {
    TComponent::GetChildren(proc);
    const std::vector<TControl*> children = controls_;
    for (TControl* child : children)
        if (child->StoredParent() == this) proc(child);
}

// A control read inside a container's block gets the container's owner, which matches
// StoredParent. Other components, or any child when this control has no owner, are owned by this
// control.
TComponent* TControl::OwnerForStoredChild(const TClassInfo* childClass) {
    if (Owner() && CanHoldControls() && childClass->InheritsFrom(TControl::StaticClass())) return Owner();
    return this;
}

void TControl::AdoptStoredChild(TComponent* child) {
    if (auto* control = dynamic_cast<TControl*>(child)) control->SetParent(this);
}

TControl* TControl::Controls(int index) const {
    if (index < 0 || index >= ControlCount())
        throw EListError(QStringLiteral("Control index %1 out of bounds").arg(index));
    return controls_[static_cast<size_t>(index)];
}

// A Qt parent that is not a control gives nullptr here, so the control counts as having no parent.
// The old parent is realigned by RemoveChild, and the new one after the child has inherited its
// appearance.
void TControl::WidgetParentChanged() {
    if (HasState(csDestroying)) return;
    TControl* parent = dynamic_cast<TControl*>(Widget()->parentWidget());
    if (parent == parent_) return;
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_) {
        parent_->AddChild(this);
        InheritFromParent();
    }
    if (parent_) parent_->Realign();
}

// A tab order requested before parenting is used as the insert position when it falls inside the
// list. For example, with two children, a wanted value of 5 or -1 appends at index 2.
void TControl::AddChild(TControl* child) {
    controls_.push_back(child);
    const int wanted = child->requestedTabOrder_;
    if (wanted >= 0 && wanted < static_cast<int>(tabList_.size()))
        tabList_.insert(tabList_.begin() + wanted, child);
    else
        tabList_.push_back(child);
    ApplyTabChain();
}

// Clearing the requested order stops a later parent from reusing an index that was only meant for
// this one.
void TControl::RemoveChild(TControl* child) {
    child->requestedTabOrder_ = -1;
    Erase(controls_, child);
    Erase(tabList_, child);
    Realign();
}

// The font is copied under the inheriting flag so that FontChanged keeps ParentFont set. Colour
// and ShowHint are copied only when they differ, which avoids a needless cascade to grandchildren.
void TControl::InheritFromParent() {
    if (parentFont_) {
        TFlagGuard inheriting(inheritingFont_);
        font_->Assign(parent_->font_.get());
    }
    if (parentColor_ && color_ != parent_->color_) {
        color_ = parent_->color_;
        ColorChanged();
    }
    if (parentShowHint_ && showHint_ != parent_->showHint_) {
        showHint_ = parent_->showHint_;
        ShowHintChanged();
    }
}

// ---- geometry and docking

void TControl::SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
void TControl::SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
void TControl::SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
void TControl::SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

QRect TControl::BoundsRect() const { return Widget()->geometry(); }

// Negative sizes are clamped to 0. An unchanged rectangle returns before anything fires, and a
// pure move leaves the size as it was, so it only realigns the parent.
void TControl::SetBounds(int left, int top, int width, int height) {
    const QRect bounds(left, top, std::max(0, width), std::max(0, height));
    if (bounds == BoundsRect()) return;
    ApplyBounds(bounds);
    SizeMaybeChanged();
    RequestParentRealign();
}

void TControl::ApplyBounds(const QRect& bounds) { Widget()->setGeometry(bounds); }

QRect TControl::ClientRect() const { return Widget()->rect(); }

void TControl::SetAlign(TAlign align) {
    // The value is checked against the Align type before any state changes.
    CheckEnumValue(Types::Align(), align);
    if (align == align_) return;
    align_ = align;
    AlignChanged();
    RequestParentRealign();
}

void TControl::Realign() {
    // aligning_ stops re-entry when a child's setGeometry or resize handler asks for a realign in
    // the middle of a pass. Loading is skipped because Loaded runs one pass at the end.
    if (aligning_ || HasState(csDestroying) || HasState(csLoading)) return;
    std::vector<TAlignItem> items;
    items.reserve(controls_.size());
    for (const TControl* child : controls_) items.push_back({child->align_, child->visible_, child->BoundsRect()});
    // placed[i] and items[i] match controls_[i] as it stood here, and the copy below keeps that
    // indexing valid.
    const std::vector<QRect> placed = AlignRects(ClientRect(), items);
    TFlagGuard aligning(aligning_);
    // A child's resize handler may add or remove children; work on the list as it was.
    const std::vector<TControl*> children = controls_;
    for (size_t i = 0; i < children.size(); ++i) {
        TControl* child = children[i];
        if (placed[i] == items[i].Bounds) continue;
        child->Widget()->setGeometry(placed[i]);
        child->SizeMaybeChanged();
    }
}

void TControl::RequestParentRealign() {
    if (parent_) parent_->Realign();
}

void TControl::WidgetResized() { SizeMaybeChanged(); }

// SetBounds and Qt resize events both reach this point, and comparing against lastSize_ reports
// each size once. Own children are docked before OnResize runs, so the handler sees the finished
// layout.
void TControl::SizeMaybeChanged() {
    const QSize size = Widget()->size();
    if (size == lastSize_) return;
    lastSize_ = size;
    Realign();
    if (OnResize.Assigned() && !HasState(csLoading) && !HasState(csDestroying))
        RunGuarded([this] { OnResize({SenderArg(this)}); });
}

void TControl::Loaded() {
    TComponent::Loaded();
    // Realign was skipped throughout loading, so children are docked once here.
    Realign();
}

// ---- visibility, state and appearance

void TControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    ApplyVisible();
    RequestParentRealign();
}

void TControl::ApplyVisible() {
    // A widget without a parent would show as a window of its own.
    if (Widget()->parentWidget()) Widget()->setVisible(visible_);
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Widget()->setEnabled(enabled);
}

void TControl::SetHint(const QString& hint) {
    if (hint == hint_) return;
    hint_ = hint;
    ApplyHint();
}

// Setting ShowHint explicitly detaches it from the parent, and the new value then flows to
// children that still follow this control. SetColor works the same way.
void TControl::SetShowHint(bool show) {
    if (show == showHint_) return;
    showHint_ = show;
    parentShowHint_ = false;
    ShowHintChanged();
}

void TControl::SetParentShowHint(bool parentShowHint) {
    if (parentShowHint == parentShowHint_) return;
    parentShowHint_ = parentShowHint;
    // Turning inheritance on takes the parent's value at once; turning it off keeps the current
    // value as the control's own.
    if (parentShowHint_ && parent_ && parent_->showHint_ != showHint_) {
        showHint_ = parent_->showHint_;
        ShowHintChanged();
    }
}

// The recursion goes down only through children that still follow their parent and whose value
// differs, and it stops at any child that holds its own value.
void TControl::ShowHintChanged() {
    ApplyHint();
    for (TControl* child : controls_) {
        if (child->parentShowHint_ && child->showHint_ != showHint_) {
            child->showHint_ = showHint_;
            child->ShowHintChanged();
        }
    }
}

void TControl::ApplyHint() {
    // A hint may carry a long form after "|", meant for status lines; the tooltip shows the short one.
    Widget()->setToolTip(showHint_ ? hint_.section(QLatin1Char('|'), 0, 0) : QString());
}

void TControl::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    parentColor_ = false;
    ColorChanged();
}

void TControl::SetParentColor(bool parentColor) {
    if (parentColor == parentColor_) return;
    parentColor_ = parentColor;
    if (parentColor_ && parent_ && parent_->color_ != color_) {
        color_ = parent_->color_;
        ColorChanged();
    }
}

void TControl::ColorChanged() {
    ApplyPalette();
    AppearanceChanged();
    for (TControl* child : controls_) {
        if (child->parentColor_ && child->color_ != color_) {
            child->color_ = color_;
            child->ColorChanged();
        }
    }
}

void TControl::SetFont(TFont* font) {
    if (font) font_->Assign(font);
}

void TControl::SetParentFont(bool parentFont) {
    if (parentFont == parentFont_) return;
    parentFont_ = parentFont;
    if (parentFont_ && parent_) {
        TFlagGuard inheriting(inheritingFont_);
        font_->Assign(parent_->font_.get());
    }
}

void TControl::FontChanged() {
    // Any font change not made by inheritance makes the font the control's own. ApplyPalette runs
    // because the font colour becomes the WindowText colour.
    if (!inheritingFont_) parentFont_ = false;
    Widget()->setFont(font_->ToQFont());
    ApplyPalette();
    AppearanceChanged();
    for (TControl* child : controls_) {
        if (!child->parentFont_) continue;
        // Each following child gets the font under its own inheriting flag. If the copy raises the
        // child's OnChange, that child keeps ParentFont and passes the font on to its own
        // followers.
        TFlagGuard inheriting(child->inheritingFont_);
        child->font_->Assign(font_.get());
    }
}

void TControl::ApplyPalette() {
    QWidget* w = Widget();
    QPalette palette = w->palette();
    // For clNone, clDefault or an unknown system index, ResolveColor gives an invalid colour, the
    // role is left unchanged and autofill stays off, so the widget draws its own background.
    // clBtnFace resolves from the palette's Button role.
    const QColor background = ResolveColor(color_);
    if (background.isValid()) palette.setColor(QPalette::Window, background);
    const QColor text = ResolveColor(font_->Color());
    if (text.isValid()) palette.setColor(QPalette::WindowText, text);
    w->setPalette(palette);
    w->setAutoFillBackground(background.isValid());
}

void TControl::SetCursor(TCursor cursor) {
    if (cursor == cursor_) return;
    cursor_ = cursor;
    // With no Qt shape for the cursor, unsetCursor makes the widget use its parent's cursor.
    if (const auto shape = QtCursor(cursor))
        Widget()->setCursor(*shape);
    else
        Widget()->unsetCursor();
}

// ---- focus order

int TControl::TabOrder() const {
    // Without a parent the requested value is returned as it was set; with one, it is the position
    // in the parent's tab list.
    if (!parent_) return requestedTabOrder_;
    const auto& list = parent_->tabList_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TControl::SetTabOrder(int order) {
    if (!parent_) {
        requestedTabOrder_ = order;
        return;
    }
    auto& list = parent_->tabList_;
    const int last = static_cast<int>(list.size()) - 1;
    // A control with a parent is always in the parent's list, so last is at least 0. For example,
    // with 3 siblings an order of 7 becomes 2.
    order = std::clamp(order, 0, last);
    if (order == TabOrder()) return;
    Erase(list, this);
    list.insert(list.begin() + order, this);
    parent_->ApplyTabChain();
}

void TControl::ApplyTabChain() {
    // Chains each neighbouring pair, n−1 calls for n children, so Qt's Tab order follows tabList_.
    for (size_t i = 1; i < tabList_.size(); ++i)
        QWidget::setTabOrder(tabList_[i - 1]->Widget(), tabList_[i]->Widget());
}

void TControl::SetTabStop(bool tabStop) {
    if (tabStop == tabStop_) return;
    tabStop_ = tabStop;
    ApplyFocusPolicy();
}

void TControl::ApplyFocusPolicy() {
    // Without a tab stop a control that takes the focus by click keeps doing so.
    const bool clicks = (naturalFocus_ & Qt::ClickFocus) != 0;
    // A widget whose own policy is StrongFocus includes the ClickFocus bit, so without a tab stop
    // it gets ClickFocus; one whose own policy is NoFocus stays at NoFocus.
    Widget()->setFocusPolicy(tabStop_ ? Qt::StrongFocus : clicks ? Qt::ClickFocus : Qt::NoFocus);
}

// ---- popup menu

void TControl::SetPopupMenu(TPopupMenu* menu) {
    popupMenu_ = menu;
}

bool TControl::WidgetContextMenu(QContextMenuEvent* event) {
    // Answering false lets the widget side handle the event the usual way.
    if (!popupMenu_ || !popupMenu_->AutoPopup() || HasState(csDestroying)) return false;
    // The menu is read into a local so the popup call does not read popupMenu_ again while the
    // handler runs.
    TPopupMenu* menu = popupMenu_;
    RunGuarded([&] { menu->PopupFor(this, event->globalPos()); });
    return true;
}

// ---- input events

void TControl::Click() { OnClick({SenderArg(this)}); }

bool TControl::WidgetMouseDown(QMouseEvent* event) {
    const auto button = MouseButtonOf(event->button());
    // An unmapped button or a control being torn down answers true, because the widget still
    // exists. A left press is marked before the handler runs, so a later release can fire Click.
    if (!button || HasState(csDestroying)) return true;
    if (*button == mbLeft) clickPending_ = true;
    if (!OnMouseDown.Assigned()) return true;
    const QPoint at = event->position().toPoint();
    const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    // If the handler frees the control, the guarded pointer becomes null and the answer false
    // tells the widget side to stop.
    const QPointer<QWidget> alive(Widget());
    RunGuarded([&] { OnMouseDown({SenderArg(this), static_cast<int>(*button), shift, at.x(), at.y()}); });
    return !alive.isNull();
}

bool TControl::WidgetMouseUp(QMouseEvent* event) {
    const auto button = MouseButtonOf(event->button());
    if (!button || HasState(csDestroying)) return true;
    const QPoint at = event->position().toPoint();
    const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    const QPointer<QWidget> alive(Widget());
    // The pending click is cleared on every left release, and Click fires only when the release
    // lands inside the widget. A press at (5,5) released at (-3,10) fires OnMouseUp but no Click.
    if (*button == mbLeft && clickPending_) {
        clickPending_ = false;
        if (Widget()->rect().contains(at)) RunGuarded([this] { Click(); });
        // When Click freed the control, OnMouseUp is skipped.
        if (!alive) return false;
    }
    if (OnMouseUp.Assigned())
        RunGuarded([&] { OnMouseUp({SenderArg(this), static_cast<int>(*button), shift, at.x(), at.y()}); });
    return !alive.isNull();
}

bool TControl::WidgetMouseMove(QMouseEvent* event) {
    if (HasState(csDestroying) || !OnMouseMove.Assigned()) return true;
    const QPoint at = event->position().toPoint();
    const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    const QPointer<QWidget> alive(Widget());
    RunGuarded([&] { OnMouseMove({SenderArg(this), shift, at.x(), at.y()}); });
    return !alive.isNull();
}

bool TControl::WidgetKeyDown(QKeyEvent* event) {
    if (HasState(csDestroying)) return false;
    // Qt hands a key that a widget leaves alone on to its parents; only the control the key was
    // meant for (the focused one, or a window without a focused child) reports it.
    const QWidget* w = Widget();
    if (!w->hasFocus() && !(w->isWindow() && !w->focusWidget())) return false;
    return FireKeyDown(event);
}

bool TControl::FireKeyDown(QKeyEvent* event) {
    // The key counts as consumed only when the handler's answer is valid and converts to 0.
    // Returning 0 consumes it, returning 65 passes it on, and an unset answer passes it on as
    // well.
    if (!OnKeyDown.Assigned()) return false;
    QVariant answer;
    const TShiftState shift = ShiftStateOf(event->modifiers());
    RunGuarded([&] { answer = OnKeyDown({SenderArg(this), event->key(), shift}); });
    return answer.isValid() && answer.toInt() == 0;
}

void RegisterControlClass() {
    // Defaults match the member initialisers. Color, Font and ShowHint are stored only when they
    // are the control's own, and each event property uses the same member for reading and writing.
    RegisterClass<TControl, TComponent>(QStringLiteral("TControl"))
        .Property(QStringLiteral("Left"), Types::Integer(), &TControl::Left, &TControl::SetLeft)
        .Property(QStringLiteral("Top"), Types::Integer(), &TControl::Top, &TControl::SetTop)
        .Property(QStringLiteral("Width"), Types::Integer(), &TControl::Width, &TControl::SetWidth)
        .Property(QStringLiteral("Height"), Types::Integer(), &TControl::Height, &TControl::SetHeight)
        .Property(QStringLiteral("Align"), Types::Align(), &TControl::Align, &TControl::SetAlign)
        .Default(alNone)
        .Property(QStringLiteral("Color"), Types::Color(), &TControl::Color, &TControl::SetColor)
        .Stored(&TControl::IsColorStored)
        .Property(QStringLiteral("Cursor"), Types::Cursor(), &TControl::Cursor, &TControl::SetCursor)
        .Default(crDefault)
        .Property(QStringLiteral("Enabled"), Types::Boolean(), &TControl::Enabled, &TControl::SetEnabled)
        .Default(1)
        .Property(QStringLiteral("Font"), TkvFont::StaticClass()->TypeInfo(), &TControl::Font, &TControl::SetFont)
        .Stored(&TControl::IsFontStored)
        .Property(QStringLiteral("Hint"), Types::String(), &TControl::Hint, &TControl::SetHint)
        .Property(QStringLiteral("ParentColor"), Types::Boolean(), &TControl::ParentColor, &TControl::SetParentColor)
        .Default(1)
        .Property(QStringLiteral("ParentFont"), Types::Boolean(), &TControl::ParentFont, &TControl::SetParentFont)
        .Default(1)
        .Property(QStringLiteral("ParentShowHint"), Types::Boolean(), &TControl::ParentShowHint,
                  &TControl::SetParentShowHint)
        .Default(1)
        .Property(QStringLiteral("PopupMenu"), TPopupMenu::StaticClass()->TypeInfo(), &TControl::PopupMenu,
                  &TControl::SetPopupMenu)
        .Property(QStringLiteral("ShowHint"), Types::Boolean(), &TControl::ShowHint, &TControl::SetShowHint)
        .Stored(&TControl::IsShowHintStored)
        .Property(QStringLiteral("TabOrder"), Types::TabOrder(), &TControl::TabOrder, &TControl::SetTabOrder)
        .Default(-1)
        .Property(QStringLiteral("TabStop"), Types::Boolean(), &TControl::TabStop, &TControl::SetTabStop)
        .Default(0)
        .Property(QStringLiteral("Visible"), Types::Boolean(), &TControl::Visible, &TControl::SetVisible)
        .Default(1)
        .Property(QStringLiteral("OnClick"), Types::Method(), &TControl::OnClick, &TControl::OnClick)
        .Property(QStringLiteral("OnKeyDown"), Types::KeyEvent(), &TControl::OnKeyDown, &TControl::OnKeyDown)
        .Property(QStringLiteral("OnMouseDown"), Types::MouseEvent(), &TControl::OnMouseDown, &TControl::OnMouseDown)
        .Property(QStringLiteral("OnMouseMove"), Types::MouseMoveEvent(), &TControl::OnMouseMove,
                  &TControl::OnMouseMove)
        .Property(QStringLiteral("OnMouseUp"), Types::MouseEvent(), &TControl::OnMouseUp, &TControl::OnMouseUp)
        .Property(QStringLiteral("OnResize"), Types::Method(), &TControl::OnResize, &TControl::OnResize);
}
