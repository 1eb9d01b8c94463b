#pragma once

#include "graph/ComponentMonitor.h"
#include "kernel/ComponentRef.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TComponent;
class TControl;
class TGEComponentDesigner;
class TGEModel;
class TGESelection;
class TGEViewState;
class TkvGEDataModule;

// The user-interface components placed on one graph: their container, a monitor for each (focus,
// selection and drag bits, selector, stored position), insertion and deletion, placing, showing,
// parking and design mode. It works on the graph's model (names and bounds), view state (window,
// scales, job mode) and selection, and tells the graph what its host must hear through its slots.
class TGEComponents {
public:
    TGEComponents(TGEModel& model, TGEViewState& view, TGESelection& selection);
    ~TGEComponents();
    TGEComponents(const TGEComponents&) = delete;
    TGEComponents& operator=(const TGEComponents&) = delete;

    // Holds the components; stored with the graph.
    TkvGEDataModule* Container() const { return container_.get(); }
    // True when the component is one of the container's; the component need not exist any more.
    bool Contains(const TComponent* component) const;

    // Places a component at the surface point (x, y): a copy of the template (owned by the
    // container, named uniquely from its class) or the template itself. It goes into the focused
    // control, or onto the drawing surface when none is focused or, with the container check on,
    // the focused one cannot hold controls. An empty Caption takes the component's name; its
    // events are connected; it is shown (and designed in design mode) and OnChange code 2 tells
    // it. Answers its monitor.
    TComponentMonitor* InsertComponent(int x, int y, bool copy, TComponent* templ);
    // Takes a component of the container under watch (a monitor), widening the bounds; with a
    // parent the component is also placed on it. Modified.
    TComponentMonitor* AddComponent(TComponent* component, TControl* parent = nullptr);
    // Takes a component off the graph and frees it.
    void DeleteComponent(TComponent* component);
    // Points the component's onClick, onChange and onMouseMove events (those it has) at the
    // container's handlers.
    void ConnectEvents(TComponent* component);
    // After the container was read: every component gets its monitor, and the controls that are
    // not placed on another of the container's controls wait on the parking place.
    void TakeLoadedComponents();
    // The children a pasted component brought along (already placed on it) come under watch,
    // with their events connected, and are designed in design mode.
    void TakePastedChildren(TComponent* parent);

    // Controls on the drawing surface take their stored positions again.
    void RepositionComponents();
    // Shows or hides every component with its selector; shown components are designed in design mode.
    void ShowComponents(bool on);
    // Parked, the controls on the drawing surface wait on the container's parking place;
    // unparked, the parked ones come back to the surface.
    void ParkComponents(bool parked);
    bool ComponentsParked() const { return parked_; }
    // Design mode of the components: the designer attached and active, or detached with every
    // selector gone; every component hears that it was updated.
    void SetDesignMode(bool on);
    // Hands a component to the designer or takes it back, in design mode only.
    void Design(TComponent* component, bool on);

    // The monitors in the order the components came; the monitor of a component or none.
    const std::vector<std::unique_ptr<TComponentMonitor>>& Monitors() const { return monitors_; }
    TComponentMonitor* MonitorOf(const TComponent* component) const;
    // State bits of a component (focused, selected, dragged) with their effects on its selector,
    // its visibility and the focus of the graph's objects.
    void AddComponentStateBits(TComponentMonitor& monitor, quint8 bits);
    void RemoveComponentStateBits(TComponentMonitor& monitor, quint8 bits);
    void SetComponentStateBits(TComponentMonitor& monitor, quint8 bits);
    // Every selected component's selector follows its control and the size of the selection.
    void RefreshSelectors();

    // "Node" for nodes, "Link" for links, otherwise the class name without its "T" (and
    // without a second leading "T"/"t"), followed by the smallest counter that gives a name
    // no graph object and no component carries.
    QString UniqueName(const TComponent* object) const;

    // The drawing surface the components are placed on, given by the host; none without one.
    TControl* Surface() const { return surface_; }
    void SetSurface(TControl* surface);
    // The host's designer of components, shared by its graphs; none without one.
    TGEComponentDesigner* Designer() const { return designer_; }
    void SetDesigner(TGEComponentDesigner* designer) { designer_ = designer; }

    // What the graph passes on to its host: OnChange codes, clicks and changes of components.
    std::function<void(int code, TComponent* component)> OnChange;
    std::function<void(TComponent*)> OnComponentClick;
    std::function<void(TComponent*)> OnComponentChange;
    // A press on handle `index` of a selected component's selector.
    std::function<void(TComponentMonitor&, int index)> OnStartResize;

private:
    // The container's handlers: a click or a change of a component; a pointer that moves over
    // one focuses it outside design mode.
    void ComponentClicked(TComponent* sender);
    void ComponentChanged(TComponent* sender);
    void ComponentMouseMoved(TComponent* sender);
    // The container's notice of a component leaving it.
    void ComponentLeaving(TComponent* component);
    // Watches a component of the container.
    TComponentMonitor& Watch(TComponent* component);
    // Selected components show four corner handles once anything else is selected.
    int SelectorMode(const TComponentMonitor& monitor) const;
    void Changed(int code, TComponent* component = nullptr);

    TGEModel& model_;
    TGEViewState& view_;
    TGESelection& selection_;
    std::unique_ptr<TkvGEDataModule> container_;
    std::vector<std::unique_ptr<TComponentMonitor>> monitors_;
    TComponentRef<TControl> surface_;
    TGEComponentDesigner* designer_ = nullptr;
    bool parked_ = false;
};
