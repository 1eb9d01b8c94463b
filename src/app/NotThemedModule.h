#pragma once

#include "DataModule.h"

// The data module with what the shell's windows share and themes leave alone: dialogs, the
// shared XML document, image lists and the event log.
class TdmNotThemed_ : public TDataModule {
    VELMORA_CLASS(TdmNotThemed_)
public:
    explicit TdmNotThemed_(TComponent* owner = nullptr);
};

void RegisterNotThemedModuleClass();
