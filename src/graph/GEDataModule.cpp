#include "graph/GEDataModule.h"

#include "controls/Control.h"
#include "controls/Panel.h"
#include "graph/Graph.h"
#include "kernel/ClassInfo.h"

namespace {

TComponent* Sender(const QVariantList& args) { return args.value(0).value<TComponent*>(); }

}  // namespace

TkvGEDataModule::TkvGEDataModule(TkvCustomGE* graph) : graph_(graph) {
    PublishMethod(QStringLiteral("C_OnClick"), [this](const QVariantList& args) {
        if (graph_) graph_->ComponentClicked(Sender(args));
        return QVariant();
    });
    PublishMethod(QStringLiteral("C_OnChange"), [this](const QVariantList& args) {
        if (graph_) graph_->ComponentChanged(Sender(args));
        return QVariant();
    });
    PublishMethod(QStringLiteral("C_OnMouseMove"), [this](const QVariantList& args) {
        if (graph_) graph_->ComponentMouseMoved(Sender(args));
        return QVariant();
    });
}

TkvGEDataModule::~TkvGEDataModule() {
    // The components go before the parking place that may still hold them.
    graph_ = nullptr;
    DestroyComponents();
}

TControl* TkvGEDataModule::ParkingPlace() {
    if (!parking_) {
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
    if (operation == TOperation::opRemove && graph_ && component->Owner() == this) graph_->ComponentLeaving(component);
}

void RegisterGEDataModuleClass() { RegisterClass<TkvGEDataModule, TDataModule>(QStringLiteral("TkvGEDataModule")); }
