/*
 * Implements a component that owns a QMenu and fires OnPopup before each show; PopupFor also
 * records the control the menu opens for.
 */
#include "controls/PopupMenu.h"

#include "controls/Control.h"
#include "controls/ControlEvents.h"
#include "kernel/ClassInfo.h"

#include <QMenu>

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), menu_(std::make_unique<QMenu>()) {}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::PopupFor(TControl* control, const QPoint& screenPos) {
    // Stored before Popup runs, so OnPopup handlers already see the new PopupComponent.
    popupComponent_ = control;
    Popup(screenPos);
}

void TPopupMenu::Popup(const QPoint& screenPos) {
    // The handler runs before the menu opens, so it can still change the entries that will show.
    OnPopup({SenderArg(this)});
    menu_->popup(screenPos);
}

void RegisterPopupMenuClass() {
    RegisterClass<TPopupMenu, TComponent>(QStringLiteral("TPopupMenu"))
        .Property(QStringLiteral("AutoPopup"), Types::Boolean(), &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup)
        .Default(1)
        .Property(QStringLiteral("OnPopup"), Types::Method(), &TPopupMenu::OnPopup, &TPopupMenu::OnPopup);
}
