#pragma once

#include "controls/DataModule.h"

#include <QString>

class TkvEventLog;

// The data module with what the shell's windows share and themes leave alone: dialogs, the
// shared XML document, image lists and the event log.
class TdmNotThemed_ : public TDataModule {
    VELMORA_CLASS(TdmNotThemed_)
public:
    explicit TdmNotThemed_(TComponent* owner = nullptr);
    ~TdmNotThemed_() override;

    // The module of the run: the first one created that still exists; nullptr when there is none.
    static TdmNotThemed_* Instance();

    // The application's event log; start-up names its file (EventLogFileName) and opens it.
    TkvEventLog* kvEvntLg_Log = nullptr;

protected:
    void Notification(TComponent* component, TOperation operation) override;
};

// The event log's file: the program file's name without its extension, with ".log", in the
// application folder.
QString EventLogFileName();

void RegisterNotThemedModuleClass();
