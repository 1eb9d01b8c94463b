#pragma once

#include "kernel/Component.h"
#include "kernel/ComponentRef.h"

#include <QPoint>

#include <memory>

class QMenu;
class TControl;

// A menu that pops up over a control on a right click (the control's PopupMenu) or when the
// program asks. Its entries live in the Qt menu behind it.
class TPopupMenu : public TComponent {
    VELMORA_CLASS(TPopupMenu)
public:
    explicit TPopupMenu(TComponent* owner = nullptr);
    ~TPopupMenu() override;

    QMenu* Menu() const { return menu_.get(); }

    // Whether a right click on a control that names this menu shows it.
    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool autoPopup) { autoPopup_ = autoPopup; }

    // The control the menu was last shown for (nullptr once that control is gone).
    TControl* PopupComponent() const { return popupComponent_; }

    // Fires OnPopup, then opens the menu at `screenPos` (screen coordinates).
    void Popup(const QPoint& screenPos);
    // Popup on behalf of `control`, which becomes the PopupComponent.
    void PopupFor(TControl* control, const QPoint& screenPos);

    TMethod OnPopup;

private:
    std::unique_ptr<QMenu> menu_;
    bool autoPopup_ = true;
    TComponentRef<TControl> popupComponent_;
};

void RegisterPopupMenuClass();
