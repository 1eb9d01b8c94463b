#pragma once

#include "kernel/Component.h"

// A window-less container for the non-visual components that several windows share.
class TDataModule : public TComponent {
    VELMORA_CLASS(TDataModule)
public:
    explicit TDataModule(TComponent* owner = nullptr);

    // Fires OnCreate; whoever builds the module calls it once its construction is complete.
    // Errors of the handler go to the application's error handler.
    void DoCreate();

    TMethod OnCreate;
};

void RegisterDataModuleClass();
