#pragma once

#include "controls/ControlTypes.h"
#include "controls/Cursors.h"
#include "kernel/Colors.h"
#include "kernel/Component.h"
#include "kernel/ComponentRef.h"
#include "kernel/Font.h"

#include <QRect>
#include <QSize>

#include <memory>
#include <vector>

class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;
class TPopupMenu;

// The component side of every visual control. A concrete control is a Qt widget class that also
// inherits this base through TWidgetControl, so the widget is the control's on-screen part: the
// published properties read and write the widget, the control's parent is the widget's Qt
// parent, and children dock inside it by Align.
class TControl : public TComponent {
    VELMORA_CLASS(TControl)
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    virtual QWidget* Widget() = 0;
    virtual const QWidget* Widget() const = 0;

    TControl* Parent() const { return parent_; }
    // Places the control on `parent`, or takes it off with nullptr. Raises EComponentError when
    // the parent's class cannot hold child controls or the control would end up inside itself.
    void SetParent(TControl* parent);
    // Whether controls can be placed on controls of this class.
    virtual bool CanHoldControls() const { return false; }
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    // Child controls in the order they were placed on this one.
    TControl* Controls(int index) const;

    int Left() const { return BoundsRect().left(); }
    int Top() const { return BoundsRect().top(); }
    int Width() const { return BoundsRect().width(); }
    int Height() const { return BoundsRect().height(); }
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    // Position in the parent and outer size.
    virtual QRect BoundsRect() const;
    void SetBounds(int left, int top, int width, int height);
    // The area in which children dock, in the control's own coordinates.
    virtual QRect ClientRect() const;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    // Docks the aligned children again; controls call it themselves after every change that
    // moves, resizes, shows or hides a child.
    void Realign();

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    QString Hint() const { return hint_; }
    void SetHint(const QString& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool parentShowHint);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool parentColor);

    TkvFont* Font() const { return font_.get(); }
    // Copies `font` into the control's own font (a plain font gives its font values only).
    void SetFont(TFont* font);
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    // Position among the parent's children when the focus moves with Tab; -1 without a parent.
    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);

    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);

    TMethod OnClick;
    TMethod OnMouseDown;
    TMethod OnMouseMove;
    TMethod OnMouseUp;
    TMethod OnKeyDown;
    TMethod OnResize;

    // Stored forms keep these values only where they are the control's own.
    bool IsColorStored() const { return !parentColor_; }
    bool IsFontStored() const { return !parentFont_; }
    bool IsShowHintStored() const { return !parentShowHint_; }

    // Fires OnClick; errors of the handler reach the caller.
    virtual void Click();
    void Loaded() override;

    // A control placed on a control of its own owner is stored inside its parent's block, after
    // the parent's owned components; read back there, it is owned by the parent's owner again.
    TComponent* StoredParent() const override;
    void GetChildren(const std::function<void(TComponent*)>& proc) const override;
    TComponent* OwnerForStoredChild(const TClassInfo* childClass) override;
    void AdoptStoredChild(TComponent* child) override;

protected:
    // The widget side (TWidgetControl) calls these from its constructor, its destructor and its
    // Qt event handlers.
    void InitWidget();
    // Runs first in the widget's destructor, while every part of the control still exists: frees
    // the owned components, lets go of the children and leaves the parent and the owner.
    void ControlLeaving();
    void WidgetParentChanged();
    void WidgetResized();
    // The mouse handlers answer false when an event handler freed the control, so that the
    // widget side does not touch it any more.
    bool WidgetMouseDown(QMouseEvent* event);
    bool WidgetMouseUp(QMouseEvent* event);
    bool WidgetMouseMove(QMouseEvent* event);
    // Answers true when a handler consumed the key.
    bool WidgetKeyDown(QKeyEvent* event);
    // Answers true when the control's popup menu was shown.
    bool WidgetContextMenu(QContextMenuEvent* event);

    // Gives the widget the outer bounds `bounds` (see BoundsRect).
    virtual void ApplyBounds(const QRect& bounds);
    // Fires OnKeyDown for `event`; answers true when the handler consumed the key.
    bool FireKeyDown(QKeyEvent* event);
    // Shows or hides the widget as Visible says.
    virtual void ApplyVisible();
    // Keeps Visible in step when the window system showed or hid a window.
    void SyncVisible(bool visible) { visible_ = visible; }
    // Called after the colour or the font changed, for classes that paint them themselves.
    virtual void AppearanceChanged() {}
    // Called after Align changed.
    virtual void AlignChanged() {}

private:
    void AddChild(TControl* child);
    void RemoveChild(TControl* child);
    void InheritFromParent();
    void FontChanged();
    void ColorChanged();
    void ShowHintChanged();
    void ApplyPalette();
    void ApplyHint();
    void ApplyFocusPolicy();
    void ApplyTabChain();
    void SizeMaybeChanged();
    void RequestParentRealign();

    TControl* parent_ = nullptr;
    std::vector<TControl*> controls_;  // children in the order they were placed
    std::vector<TControl*> tabList_;   // children in tab order
    int requestedTabOrder_ = -1;       // taken up when the control gets a parent
    TAlign align_ = alNone;
    bool visible_ = true;
    bool enabled_ = true;
    QString hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TColor color_ = clBtnFace;
    bool parentColor_ = true;
    std::unique_ptr<TkvFont> font_;
    bool parentFont_ = true;
    bool inheritingFont_ = false;
    TCursor cursor_ = crDefault;
    bool tabStop_ = false;
    Qt::FocusPolicy naturalFocus_ = Qt::NoFocus;
    TComponentRef<TPopupMenu> popupMenu_;
    QSize lastSize_;
    bool aligning_ = false;
    bool clickPending_ = false;
};

void RegisterControlClass();
