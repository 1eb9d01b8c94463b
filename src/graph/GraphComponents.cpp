
/*
 * Keeps a graph's embedded components in a data-module container it owns, with a TComponentMonitor
 * for each watched component holding its absolute position, state bits and selector. Insertion
 * puts a component into the container, parents a control on the focused watched control or on the
 * surface, watches it and connects its events to the container's handler methods; deletion and the
 * container's leaving callback drop the monitor and the selection's entry. The shared TGESelection
 * reports focus loss and selection through callbacks that change monitor state bits, and those
 * changes focus items, make or free selectors, and hide a control while it is dragged. Controls
 * move between the surface and the container's parking place, and RepositionComponents places them
 * from absolute positions minus the window offset.
 */
#include "graph/GraphComponents.h"

#include "controls/Control.h"
#include "graph/GEDataModule.h"
#include "graph/GraphDesigner.h"
#include "graph/GraphEvents.h"
#include "graph/GraphLink.h"
#include "graph/GraphModel.h"
#include "graph/GraphNode.h"
#include "graph/GraphSelection.h"
#include "graph/GraphViewState.h"
#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"
#include "kernel/PropInfo.h"

#include <QWidget>

#include <algorithm>

namespace {

// Copies the template's published values that can be written; a value that cannot be taken
// (a property the copy refuses) is left as it is and the copy goes on, so that one odd
// property never stops an insertion.
void CopyAttributes(const TComponent& from, TComponent& to) {
    for (const TPropInfo& prop : from.ClassType()->Props()) {
        // Name is skipped; the copy gets a unique name after this copy.
        if (prop.Name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) continue;
        // Event properties are not copied; ConnectEvents sets the copy's handlers later.
        if (!prop.Readable() || prop.Kind() == TTypeKind::tkMethod) continue;
        try {
            switch (prop.Kind()) {
            case TTypeKind::tkInteger:
            case TTypeKind::tkChar:
            case TTypeKind::tkWChar:
            case TTypeKind::tkEnumeration:
            case TTypeKind::tkSet:
            case TTypeKind::tkInt64:
                // Every ordinal kind goes through the same get and set pair.
                if (prop.Writable()) SetOrdProp(&to, &prop, GetOrdProp(&from, &prop));
                break;
            case TTypeKind::tkFloat:
                if (prop.Writable()) SetFloatProp(&to, &prop, GetFloatProp(&from, &prop));
                break;
            case TTypeKind::tkString:
            case TTypeKind::tkLString:
            case TTypeKind::tkWString:
                if (prop.Writable()) SetStrProp(&to, &prop, GetStrProp(&from, &prop));
                break;
            case TTypeKind::tkVariant:
                if (prop.Writable()) SetVariantProp(&to, &prop, GetVariantProp(&from, &prop));
                break;
            case TTypeKind::tkClass: {
                TPersistent* value = GetObjectProp(&from, &prop);
                // A null template value on a writable property clears the copy's reference.
                TPersistent* own = GetObjectProp(&to, &prop);
                // Owned sub-objects (a font) take the values; references point at the same component.
                if (value && own && !dynamic_cast<TComponent*>(own))
                    own->Assign(value);
                else if (prop.Writable())
                    SetObjectProp(&to, &prop, value);
                break;
            }
            default: break;
            }
        } catch (const Exception&) {
            // The copy keeps what it took so far; insertion goes on.
        }
    }
}

const TPropInfo* FindPropOf(const TComponent* component, const QString& name) {
    return component->ClassType()->FindProp(name);
}

bool IsStringKind(TTypeKind kind) {
    return kind == TTypeKind::tkString || kind == TTypeKind::tkLString || kind == TTypeKind::tkWString;
}

// Nodes and links get fixed bases; any other class name loses its first character, then one more
// when that is T or t and at least two remain, so "TTEdit" gives "Edit".
QString NameBase(const TComponent* object) {
    if (dynamic_cast<const TkvGECustomNode*>(object)) return QStringLiteral("Node");
    if (dynamic_cast<const TkvGELink*>(object)) return QStringLiteral("Link");
    QString base = object->ClassName().mid(1);
    if (base.size() >= 2 && (base[0] == QLatin1Char('T') || base[0] == QLatin1Char('t'))) base.remove(0, 1);
    return base;
}

}  // namespace

// The container is made here and owned; its callbacks and the selection's are routed to this
// object's handlers.
TGEComponents::TGEComponents(TGEModel& model, TGEViewState& view, TGESelection& selection)
    : model_(model), view_(view), selection_(selection), container_(std::make_unique<TkvGEDataModule>()) {
    container_->OnComponentClick = [this](TComponent* sender) { ComponentClicked(sender); };
    container_->OnComponentChange = [this](TComponent* sender) { ComponentChanged(sender); };
    container_->OnComponentMouseMove = [this](TComponent* sender) { ComponentMouseMoved(sender); };
    container_->OnComponentLeaving = [this](TComponent* component) { ComponentLeaving(component); };
    selection_.OnItemFocusLost = [this](TComponent* item) {
        if (TComponentMonitor* monitor = MonitorOf(item)) RemoveComponentStateBits(*monitor, geosFocused);
    };
    selection_.OnItemSelection = [this](TComponent* item, bool selected) {
        if (TComponentMonitor* monitor = MonitorOf(item))
            selected ? AddComponentStateBits(*monitor, geosSelected) : RemoveComponentStateBits(*monitor, geosSelected);
    };
    selection_.OnChanged = [this] { RefreshSelectors(); };
}

// The selection's callbacks are cleared first, so it no longer calls into this object; monitors go
// before the container and the components they watch.
TGEComponents::~TGEComponents() {
    selection_.OnItemFocusLost = nullptr;
    selection_.OnItemSelection = nullptr;
    selection_.OnChanged = nullptr;
    monitors_.clear();
    container_.reset();
}

void TGEComponents::Changed(int code, TComponent* component) {
    if (OnChange) OnChange(code, component);
}

bool TGEComponents::Contains(const TComponent* component) const {
    // Compared by address alone: a listed item may be gone already.
    for (int i = 0; i < container_->ComponentCount(); ++i)
        if (container_->Components(i) == component) return true;
    return false;
}

QString TGEComponents::UniqueName(const TComponent* object) const {
    // The model builds the name from the base, with names already in the container counted as
    // taken.
    return model_.UniqueName(NameBase(object),
                             [this](const QString& name) { return container_->FindComponent(name) != nullptr; });
}

// ---- monitors

TComponentMonitor* TGEComponents::MonitorOf(const TComponent* component) const {
    // Linear search; the first monitor of the component wins.
    for (const auto& monitor : monitors_)
        if (monitor->Component() == component) return monitor.get();
    return nullptr;
}

TComponentMonitor* TGEComponents::AddComponent(TComponent* component, TControl* parent) {
    // Null raises; a component already owned by the container is not inserted again.
    if (!component) throw EComponentError(QStringLiteral("No component to add to the graph"));
    if (component->Owner() != container_.get()) container_->InsertComponent(component);
    auto* control = dynamic_cast<TControl*>(component);
    // Only a control gets a parent, and only when one is given.
    if (control && parent) control->SetParent(parent);
    if (control) model_.WidenBounds(control->Left(), control->Top());
    TComponentMonitor* monitor = MonitorOf(component);
    // An existing monitor is reused, so adding a watched component again makes no second one.
    if (!monitor) monitor = &Watch(component);
    view_.SetModified();
    return monitor;
}

void TGEComponents::TakeLoadedComponents() {
    // Components already watched are skipped, so a second call only takes newcomers.
    for (int i = 0; i < container_->ComponentCount(); ++i) {
        TComponent* component = container_->Components(i);
        if (MonitorOf(component)) continue;
        auto* control = dynamic_cast<TControl*>(component);
        // Controls that are not placed on a control of their own container wait on the parking place.
        if (control && !control->StoredParent()) control->SetParent(container_->ParkingPlace());
        Watch(component);
    }
    // Marks the components parked even when no control moved.
    parked_ = true;
}

TComponentMonitor& TGEComponents::Watch(TComponent* component) {
    // Monitors are held by unique_ptr, so the returned reference stays valid as the vector grows.
    monitors_.push_back(std::make_unique<TComponentMonitor>(view_, component));
    TComponentMonitor& monitor = *monitors_.back();
    monitor.OnStartResize = [this](TComponentMonitor& resized, int index) {
        if (OnStartResize) OnStartResize(resized, index);
    };
    return monitor;
}

void TGEComponents::ComponentLeaving(TComponent* component) {
    // The selection forgets the component before its monitor is erased.
    selection_.Forget(component);
    const auto it = std::find_if(monitors_.begin(), monitors_.end(),
                                 [component](const auto& monitor) { return monitor->Component() == component; });
    if (it != monitors_.end()) monitors_.erase(it);
}

// ---- insertion and deletion

TComponentMonitor* TGEComponents::InsertComponent(int x, int y, bool copy, TComponent* templ) {
    if (!templ) throw EComponentError(QStringLiteral("No component to insert into the graph"));
    TComponent* component = templ;
    // `made` holds the copy until AddComponent has taken it, so a raise before that deletes the
    // copy.
    std::unique_ptr<TComponent> made;
    if (copy) {
        const TClassInfo* cls = templ->ClassType();
        made.reset(dynamic_cast<TComponent*>(cls->Create(container_.get())));
        if (!made) throw EComponentError(QStringLiteral("Class %1 is not a component class").arg(cls->Name()));
        // The copy waits out of sight until it has its place.
        if (auto* control = dynamic_cast<TControl*>(made.get())) {
            control->SetVisible(false);
            control->SetParent(container_->ParkingPlace());
        }
        CopyAttributes(*templ, *made);
        made->SetName(UniqueName(made.get()));
        component = made.get();
    }
    auto* focusedControl = dynamic_cast<TControl*>(selection_.Focused());
    // A focused control becomes the parent only when it is a watched component; otherwise the
    // surface is.
    TControl* parent = focusedControl && MonitorOf(focusedControl) ? focusedControl : surface_.Get();
    // With gejmCheckContainerOnObjIns, a parent that cannot hold controls gives way to the
    // surface.
    if (parent && view_.HasJobMode(gejmCheckContainerOnObjIns) && !parent->CanHoldControls()) parent = surface_;
    auto* control = dynamic_cast<TControl*>(component);
    TComponentMonitor* monitor = AddComponent(component, control ? parent : nullptr);
    made.release();
    if (control) {
        QPoint at(x, y);
        // x and y are surface coordinates; they are mapped into a nested parent's coordinates.
        if (parent && surface_ && parent != surface_)
            at = parent->Widget()->mapFrom(surface_->Widget(), at);
        control->SetBounds(at.x(), at.y(), control->Width(), control->Height());
        // The monitor keeps the absolute position: surface x 30 with WinX 200 gives 230.
        monitor->X = x + view_.WinX();
        monitor->Y = y + view_.WinY();
    }
    // An empty, writable string Caption takes the component's name.
    if (const TPropInfo* caption = FindPropOf(component, QStringLiteral("Caption"));
        caption && IsStringKind(caption->Kind()) && caption->Writable() && GetStrProp(component, caption).isEmpty())
        SetStrProp(component, caption, component->Name());
    ConnectEvents(component);
    // Shown only once placed and connected.
    if (control) control->SetVisible(true);
    Design(component, true);
    Changed(gecObjectAdded, component);
    return monitor;
}

void TGEComponents::DeleteComponent(TComponent* component) {
    // Raises for null or for a component the container does not own.
    if (!component || component->Owner() != container_.get())
        throw EComponentError(QStringLiteral("Component %1 does not belong to the graph")
                                  .arg(component ? component->Name() : QStringLiteral("nil")));
    // Focus is dropped before design mode and the monitor go.
    if (selection_.Focused() == component) selection_.UnfocusItem(component);
    Design(component, false);
    ComponentLeaving(component);
    // Hidden before deletion.
    if (auto* control = dynamic_cast<TControl*>(component)) control->SetVisible(false);
    delete component;
    Changed(gecObjectsDeleted);
    view_.SetModified();
}

void TGEComponents::TakePastedChildren(TComponent* parent) {
    // Depth first: each child is added, connected and designed, then its own children.
    parent->GetChildren([this](TComponent* child) {
        AddComponent(child);
        ConnectEvents(child);
        Design(child, true);
        TakePastedChildren(child);
    });
}

void TGEComponents::ConnectEvents(TComponent* component) {
    // Each event property is paired with the name of a container method that handles it.
    static const struct {
        const char* event;
        const char* handler;
    } kEvents[] = {{"onClick", "C_OnClick"}, {"onChange", "C_OnChange"}, {"onMouseMove", "C_OnMouseMove"}};
    for (const auto& e : kEvents) {
        const TPropInfo* prop = FindPropOf(component, QLatin1String(e.event));
        // Only writable event properties are set; a component lacking one is passed over.
        if (prop && prop->Kind() == TTypeKind::tkMethod && prop->Writable())
            SetMethodProp(component, prop, container_->MethodByName(QLatin1String(e.handler)));
    }
}

// ---- placing, showing and parking

void TGEComponents::RepositionComponents() {
    for (const auto& monitor : monitors_) {
        TControl* control = monitor->Control();
        // Only controls directly on the surface are placed; nested ones move with their parents.
        if (!control || !surface_ || control->Parent() != surface_) continue;
        // Absolute position minus window offset: X 230 with WinX 200 gives left 30.
        control->SetBounds(monitor->X - view_.WinX(), monitor->Y - view_.WinY(), control->Width(), control->Height());
        monitor->RefreshSelector();
    }
}

void TGEComponents::ShowComponents(bool on) {
    for (const auto& monitor : monitors_) {
        TkvRectSelector* selector = monitor->Selector();
        // Showing sets selector and control before design; hiding turns design off before hiding
        // them.
        if (on) {
            if (selector) selector->SetShown(true);
            if (TControl* control = monitor->Control()) control->SetVisible(true);
            Design(monitor->Component(), true);
        } else {
            Design(monitor->Component(), false);
            if (selector) selector->SetShown(false);
            if (TControl* control = monitor->Control()) control->SetVisible(false);
        }
    }
}

void TGEComponents::ParkComponents(bool parked) {
    // The flag is kept even without a surface to move controls to or from.
    parked_ = parked;
    if (!surface_) return;
    for (int i = 0; i < container_->ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(container_->Components(i));
        if (!control) continue;
        // Only surface controls are parked, and only parked ones return to the surface.
        if (parked && control->Parent() == surface_)
            control->SetParent(container_->ParkingPlace());
        else if (!parked && container_->IsParked(control))
            control->SetParent(surface_);
    }
    for (const auto& monitor : monitors_) monitor->RefreshSelector();
}

void TGEComponents::SetSurface(TControl* surface) { surface_ = surface; }

// ---- design mode

void TGEComponents::Design(TComponent* component, bool on) {
    if (!designer_ || !component) return;
    // Turning off always passes to the designer; turning on only in design mode.
    if (on && !view_.HasJobMode(gejmDesignMode)) return;
    designer_->SetDesigning(component, on);
}

void TGEComponents::SetDesignMode(bool on) {
    // The designer gets the container in design mode and loses it otherwise.
    if (designer_) designer_->AttachContainer(on ? container_.get() : nullptr);
    if (!on)
        for (const auto& monitor : monitors_) monitor->FreeSelector();
    if (designer_) {
        designer_->SetActive(on);
        for (int i = 0; i < container_->ComponentCount(); ++i) designer_->SetDesigning(container_->Components(i), on);
    }
    // Every control's widget is asked to repaint.
    for (int i = 0; i < container_->ComponentCount(); ++i)
        if (auto* control = dynamic_cast<TControl*>(container_->Components(i))) control->Widget()->update();
}

// ---- state bits

void TGEComponents::AddComponentStateBits(TComponentMonitor& monitor, quint8 bits) {
    SetComponentStateBits(monitor, monitor.State() | bits);
}

void TGEComponents::RemoveComponentStateBits(TComponentMonitor& monitor, quint8 bits) {
    SetComponentStateBits(monitor, monitor.State() & ~bits);
}

void TGEComponents::SetComponentStateBits(TComponentMonitor& monitor, quint8 bits) {
    const quint8 old = monitor.State();
    monitor.SetState(bits);
    // Only changed bits act: old selected and new selected plus focused gains only focused.
    const quint8 gained = bits & ~old;
    const quint8 lost = old & ~bits;
    TComponent* component = monitor.Component();
    TControl* control = monitor.Control();
    if (gained & geosFocused) selection_.FocusItem(component);
    if (lost & geosFocused) selection_.UnfocusItem(component);
    if (gained & geosSelected) monitor.MakeSelector();
    if (lost & geosSelected) monitor.FreeSelector();
    if ((gained & geosDragged) && control) {
        control->SetVisible(false);
        // When dragging starts the control hides and its place is stored in absolute units, mapped
        // to the surface first when nested.
        const QPoint at = surface_ && control->Parent() && control->Parent() != surface_
                              ? control->Widget()->parentWidget()->mapTo(surface_->Widget(), control->Widget()->pos())
                              : control->Widget()->pos();
        monitor.X = at.x() + view_.WinX();
        monitor.Y = at.y() + view_.WinY();
    }
    if ((lost & geosDragged) && control) {
        // When dragging ends the control shows again and re-enters design mode.
        control->SetVisible(true);
        Design(component, true);
        monitor.RefreshSelector();
    }
    // All selectors refresh, since each one's mode depends on how many items are selected.
    RefreshSelectors();
}

int TGEComponents::SelectorMode(const TComponentMonitor& monitor) const {
    // 0 while dragged, 1 when at most one item is selected, 2 otherwise.
    if (monitor.HasState(geosDragged)) return 0;
    return selection_.Items().size() <= 1 ? 1 : 2;
}

void TGEComponents::RefreshSelectors() {
    for (const auto& monitor : monitors_) {
        TkvRectSelector* selector = monitor->Selector();
        if (!selector) continue;
        selector->SetMode(SelectorMode(*monitor));
        monitor->RefreshSelector();
    }
}

// ---- the container's handlers

void TGEComponents::ComponentClicked(TComponent* sender) {
    // In design mode the click focuses the control when it accepts focus, otherwise the surface;
    // the handler is called in every mode.
    if (view_.HasJobMode(gejmDesignMode)) {
        auto* control = dynamic_cast<TControl*>(sender);
        if (control && control->Widget()->focusPolicy() != Qt::NoFocus)
            control->Widget()->setFocus();
        else if (surface_)
            surface_->Widget()->setFocus();
    }
    if (OnComponentClick) OnComponentClick(sender);
}

void TGEComponents::ComponentChanged(TComponent* sender) {
    if (OnComponentChange) OnComponentChange(sender);
}

void TGEComponents::ComponentMouseMoved(TComponent* sender) {
    // Passing the pointer focuses a component only outside design mode and when it is not already
    // focused.
    if (view_.HasJobMode(gejmDesignMode) || selection_.Focused() == sender) return;
    if (TComponentMonitor* monitor = MonitorOf(sender)) AddComponentStateBits(*monitor, geosFocused);
}
