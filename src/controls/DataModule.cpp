/*
 * Gives the data module its creation event: DoCreate calls OnCreate with the module as sender
 * through RunGuarded, and does nothing when no handler is assigned.
 */
#include "controls/DataModule.h"

#include "controls/ControlEvents.h"
#include "kernel/ClassInfo.h"

TDataModule::TDataModule(TComponent* owner) : TComponent(owner) {}

void TDataModule::DoCreate() {
    if (OnCreate.Assigned()) RunGuarded([this] { OnCreate({SenderArg(this)}); });
}

void RegisterDataModuleClass() {
    RegisterClass<TDataModule, TComponent>(QStringLiteral("TDataModule"))
        .Property(QStringLiteral("OnCreate"), Types::Method(), &TDataModule::OnCreate, &TDataModule::OnCreate);
}
