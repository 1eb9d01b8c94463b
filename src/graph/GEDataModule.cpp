/*
 * Implements the graph's component container. It publishes three handlers that forward a
 * component's click, change and mouse-move events. It makes a hidden parking panel on demand and
 * gives notice when a component it owns is removed.
 */
#include "graph/GEDataModule.h"

#include "controls/Control.h"
#include "controls/Panel.h"
#include "kernel/ClassInfo.h"

namespace {

// The sender is the first argument; a missing or non-component argument yields null.
TComponent* Sender(const QVariantList& args) { return args.value(0).value<TComponent*>(); }

}  // namespace

TkvGEDataModule::TkvGEDataModule() {
    PublishMethod(QStringLiteral("C_OnClick"), [this](const QVariantList& args) {
        if (OnComponentClick) OnComponentClick(Sender(args));
        return QVariant();
    });
    PublishMethod(QStringLiteral("C_OnChange"), [this](const QVariantList& args) {
        if (OnComponentChange) OnComponentChange(Sender(args));
        return QVariant();
    });
    PublishMethod(QStringLiteral("C_OnMouseMove"), [this](const QVariantList& args) {
        if (OnComponentMouseMove) OnComponentMouseMove(Sender(args));
        return QVariant();
    });
}

TkvGEDataModule::~TkvGEDataModule() {
    // The components go before the parking place that may still hold them.
    OnComponentLeaving = nullptr;
    DestroyComponents();
}

TControl* TkvGEDataModule::ParkingPlace() {
    if (!parking_) {
        // The panel has no parent and is hidden, so controls parked on it are not shown.
        parking_ = std::make_unique<TPanel>(nullptr);
        parking_->SetVisible(false);
    }
    return parking_.get();
}

bool TkvGEDataModule::IsParked(const TControl* control) const {
    return parking_ && control && control->Parent() == parking_.get();
}

void TkvGEDataModule::Notification(TComponent* component, TOperation operation) {
    TDataModule::Notification(component, operation);
    // Only components this module owns are announced.
    if (operation == TOperation::opRemove && OnComponentLeaving && component->Owner() == this)
        OnComponentLeaving(component);
}

void RegisterGEDataModuleClass() { RegisterClass<TkvGEDataModule, TDataModule>(QStringLiteral("TkvGEDataModule")); }
