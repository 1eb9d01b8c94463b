#pragma once

#include "controls/DataModule.h"

#include <functional>
#include <memory>

class TControl;

// The container of the components placed on a graph. It owns them (and stores them, nested by
// parent, as its children), tells when one of them goes, and publishes the three handlers the
// components' events are connected to: C_OnClick, C_OnChange and C_OnMouseMove.
// Controls of a graph that is not shown wait on its parking place, a window that is never shown.
class TkvGEDataModule : public TDataModule {
    VELMORA_CLASS(TkvGEDataModule)
public:
    TkvGEDataModule();
    ~TkvGEDataModule() override;

    // Made at the first use, so that graphs without controls need no widgets.
    TControl* ParkingPlace();
    bool IsParked(const TControl* control) const;

    // The three handlers pass on the component whose event came.
    std::function<void(TComponent*)> OnComponentClick;
    std::function<void(TComponent*)> OnComponentChange;
    std::function<void(TComponent*)> OnComponentMouseMove;
    // One of the components leaves the container.
    std::function<void(TComponent*)> OnComponentLeaving;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    std::unique_ptr<TControl> parking_;
};

void RegisterGEDataModuleClass();
