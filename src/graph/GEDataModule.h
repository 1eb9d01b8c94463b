#pragma once

#include "controls/DataModule.h"

#include <memory>

class TControl;
class TkvCustomGE;

// The container of the components placed on a graph. It owns them (and stores them, nested by
// parent, as its children), tells its graph when one of them goes, and publishes the three
// handlers the components' events are connected to: C_OnClick, C_OnChange and C_OnMouseMove.
// Controls of a graph that is not shown wait on its parking place, a window that is never shown.
class TkvGEDataModule : public TDataModule {
    VELMORA_CLASS(TkvGEDataModule)
public:
    explicit TkvGEDataModule(TkvCustomGE* graph = nullptr);
    ~TkvGEDataModule() override;

    TkvCustomGE* Graph() const { return graph_; }
    // Made at the first use, so that graphs without controls need no widgets.
    TControl* ParkingPlace();
    bool IsParked(const TControl* control) const;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TkvCustomGE* graph_;
    std::unique_ptr<TControl> parking_;
};

void RegisterGEDataModuleClass();
