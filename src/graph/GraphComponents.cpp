// The components placed on a graph: insertion, monitors, selectors, parking, design mode and
// the design-time messages of designed components.

#include "controls/Control.h"
#include "graph/GEDataModule.h"
#include "graph/Graph.h"
#include "graph/GraphDesigner.h"
#include "graph/GraphInput.h"
#include "graph/RubberBand.h"
#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"
#include "kernel/PropInfo.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Copies the template's published values that can be written; a value that cannot be taken
// (a property the copy refuses) is left as it is and the copy goes on, so that one odd
// property never stops an insertion.
void CopyAttributes(const TComponent& from, TComponent& to) {
    for (const TPropInfo& prop : from.ClassType()->Props()) {
        if (prop.Name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) continue;
        if (!prop.Readable() || prop.Kind() == TTypeKind::tkMethod) continue;
        try {
            switch (prop.Kind()) {
            case TTypeKind::tkInteger:
            case TTypeKind::tkChar:
            case TTypeKind::tkWChar:
            case TTypeKind::tkEnumeration:
            case TTypeKind::tkSet:
            case TTypeKind::tkInt64:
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

}  // namespace

// ---- monitors

TComponentMonitor* TkvCustomGE::MonitorOf(const TComponent* component) const {
    for (const auto& monitor : monitors_)
        if (monitor->Component() == component) return monitor.get();
    return nullptr;
}

TComponentMonitor* TkvCustomGE::AddComponent(TComponent* component, TControl* parent) {
    if (!component) throw EComponentError(QStringLiteral("No component to add to the graph"));
    if (component->Owner() != container_.get()) container_->InsertComponent(component);
    auto* control = dynamic_cast<TControl*>(component);
    if (control && parent) control->SetParent(parent);
    if (control) model_.WidenBounds(control->Left(), control->Top());
    TComponentMonitor* monitor = MonitorOf(component);
    if (!monitor) {
        monitors_.push_back(std::make_unique<TComponentMonitor>(*this, component));
        monitor = monitors_.back().get();
    }
    view_.SetModified();
    return monitor;
}

void TkvCustomGE::TakeLoadedComponents() {
    for (int i = 0; i < container_->ComponentCount(); ++i) {
        TComponent* component = container_->Components(i);
        if (MonitorOf(component)) continue;
        auto* control = dynamic_cast<TControl*>(component);
        // Controls that are not placed on a control of their own container wait on the parking place.
        if (control && !control->StoredParent()) control->SetParent(container_->ParkingPlace());
        monitors_.push_back(std::make_unique<TComponentMonitor>(*this, component));
    }
    parked_ = true;
}

void TkvCustomGE::ComponentLeaving(TComponent* component) {
    if (resized_ && resized_->Component() == component) resized_ = nullptr;
    selection_.Forget(component);
    const auto it = std::find_if(monitors_.begin(), monitors_.end(),
                                 [component](const auto& monitor) { return monitor->Component() == component; });
    if (it != monitors_.end()) monitors_.erase(it);
}

// ---- insertion and deletion

TComponentMonitor* TkvCustomGE::InsertComponent(int x, int y, bool copy, TComponent* templ) {
    if (!templ) throw EComponentError(QStringLiteral("No component to insert into the graph"));
    TComponent* component = templ;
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
    TControl* parent = focusedControl && MonitorOf(focusedControl) ? focusedControl : surface_.Get();
    if (parent && view_.HasJobMode(gejmCheckContainerOnObjIns) && !parent->CanHoldControls()) parent = surface_;
    auto* control = dynamic_cast<TControl*>(component);
    TComponentMonitor* monitor = AddComponent(component, control ? parent : nullptr);
    made.release();
    if (control) {
        QPoint at(x, y);
        if (parent && surface_ && parent != surface_)
            at = parent->Widget()->mapFrom(surface_->Widget(), at);
        control->SetBounds(at.x(), at.y(), control->Width(), control->Height());
        monitor->X = x + view_.WinX();
        monitor->Y = y + view_.WinY();
    }
    if (const TPropInfo* caption = FindPropOf(component, QStringLiteral("Caption"));
        caption && IsStringKind(caption->Kind()) && caption->Writable() && GetStrProp(component, caption).isEmpty())
        SetStrProp(component, caption, component->Name());
    ConnectEvents(component);
    if (control) control->SetVisible(true);
    Design(component, true);
    Change(gecObjectAdded, component);
    return monitor;
}

void TkvCustomGE::DeleteComponent(TComponent* component) {
    if (!component || component->Owner() != container_.get())
        throw EComponentError(QStringLiteral("Component %1 does not belong to the graph")
                                  .arg(component ? component->Name() : QStringLiteral("nil")));
    if (selection_.Focused() == component) selection_.UnfocusItem(component);
    Design(component, false);
    ComponentLeaving(component);
    if (auto* control = dynamic_cast<TControl*>(component)) control->SetVisible(false);
    delete component;
    Change(gecObjectsDeleted);
    view_.SetModified();
}

void TkvCustomGE::ConnectEvents(TComponent* component) {
    static const struct {
        const char* event;
        const char* handler;
    } kEvents[] = {{"onClick", "C_OnClick"}, {"onChange", "C_OnChange"}, {"onMouseMove", "C_OnMouseMove"}};
    for (const auto& e : kEvents) {
        const TPropInfo* prop = FindPropOf(component, QLatin1String(e.event));
        if (prop && prop->Kind() == TTypeKind::tkMethod && prop->Writable())
            SetMethodProp(component, prop, container_->MethodByName(QLatin1String(e.handler)));
    }
}

// ---- placing, showing and parking

void TkvCustomGE::RepositionComponents() {
    for (const auto& monitor : monitors_) {
        TControl* control = monitor->Control();
        if (!control || !surface_ || control->Parent() != surface_) continue;
        control->SetBounds(monitor->X - view_.WinX(), monitor->Y - view_.WinY(), control->Width(), control->Height());
        monitor->RefreshSelector();
    }
}

void TkvCustomGE::ShowComponents(bool on) {
    for (const auto& monitor : monitors_) {
        TkvRectSelector* selector = monitor->Selector();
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

void TkvCustomGE::ParkComponents(bool parked) {
    parked_ = parked;
    if (!surface_) return;
    for (int i = 0; i < container_->ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(container_->Components(i));
        if (!control) continue;
        if (parked && control->Parent() == surface_)
            control->SetParent(container_->ParkingPlace());
        else if (!parked && container_->IsParked(control))
            control->SetParent(surface_);
    }
    for (const auto& monitor : monitors_) monitor->RefreshSelector();
}

void TkvCustomGE::SetSurface(TControl* surface) { surface_ = surface; }

// ---- design mode

void TkvCustomGE::ChangeJobMode(TGEJobModesSet mode) {
    const bool wasDesign = view_.HasJobMode(gejmDesignMode);
    view_.SetJobMode(mode);
    if (view_.HasJobMode(gejmDesignMode) != wasDesign) SetDesignMode(!wasDesign);
}

void TkvCustomGE::Design(TComponent* component, bool on) {
    if (!designer_ || !component) return;
    if (on && !view_.HasJobMode(gejmDesignMode)) return;
    designer_->SetDesigning(component, on);
}

void TkvCustomGE::SetDesignMode(bool on) {
    if (designer_) designer_->AttachContainer(on ? container_.get() : nullptr);
    if (!on)
        for (const auto& monitor : monitors_) monitor->FreeSelector();
    if (designer_) {
        designer_->SetActive(on);
        for (int i = 0; i < container_->ComponentCount(); ++i) designer_->SetDesigning(container_->Components(i), on);
    }
    for (int i = 0; i < container_->ComponentCount(); ++i)
        if (auto* control = dynamic_cast<TControl*>(container_->Components(i))) control->Widget()->update();
}

// ---- state bits

void TkvCustomGE::AddComponentStateBits(TComponentMonitor& monitor, quint8 bits) {
    SetComponentStateBits(monitor, monitor.State() | bits);
}

void TkvCustomGE::RemoveComponentStateBits(TComponentMonitor& monitor, quint8 bits) {
    SetComponentStateBits(monitor, monitor.State() & ~bits);
}

void TkvCustomGE::SetComponentStateBits(TComponentMonitor& monitor, quint8 bits) {
    const quint8 old = monitor.State();
    monitor.SetState(bits);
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
        const QPoint at = surface_ && control->Parent() && control->Parent() != surface_
                              ? control->Widget()->parentWidget()->mapTo(surface_->Widget(), control->Widget()->pos())
                              : control->Widget()->pos();
        monitor.X = at.x() + view_.WinX();
        monitor.Y = at.y() + view_.WinY();
    }
    if ((lost & geosDragged) && control) {
        control->SetVisible(true);
        Design(component, true);
        monitor.RefreshSelector();
    }
    RefreshSelectors();
}

int TkvCustomGE::SelectorMode(const TComponentMonitor& monitor) const {
    if (monitor.HasState(geosDragged)) return 0;
    return selection_.Items().size() <= 1 ? 1 : 2;
}

void TkvCustomGE::RefreshSelectors() {
    for (const auto& monitor : monitors_) {
        TkvRectSelector* selector = monitor->Selector();
        if (!selector) continue;
        selector->SetMode(SelectorMode(*monitor));
        monitor->RefreshSelector();
    }
}

// ---- resizing by a handle

QRect TkvCustomGE::StartComponentResize(TComponentMonitor& monitor, int index) {
    TControl* control = monitor.Control();
    if (!control) return {};
    resized_ = &monitor;
    view_.SetState(view_.State() | gesComponentResizing);
    QPoint at = control->Widget()->pos();
    if (surface_ && control->Parent() && control->Parent() != surface_)
        at = control->Widget()->parentWidget()->mapTo(surface_->Widget(), at);
    const QRect rect(at, control->Widget()->size());
    control->SetVisible(false);
    if (rubberBand_) {
        // The pressed handle is the moving corner: middle handles move along one axis only.
        const int w = rect.width();
        const int h = rect.height();
        const bool left = index == 0 || index == 6 || index == 7;
        const bool top = index <= 2;
        rubberBand_->SetConstraint(index == 1 || index == 5 ? rbcVerti : index == 3 || index == 7 ? rbcHoriz : rbcNone);
        rubberBand_->Begin(left ? rect.x() + w : rect.x(), top ? rect.y() + h : rect.y(), left ? -w : w, top ? -h : h);
    }
    if (surface_) surface_->Widget()->grabMouse();
    return rect;
}

void TkvCustomGE::EndComponentResize(const QRect& surfaceRect) {
    TComponentMonitor* monitor = resized_;
    resized_ = nullptr;
    if (surface_) surface_->Widget()->releaseMouse();
    view_.SetState(view_.State() & ~quint32(gesComponentResizing));
    if (!monitor || !monitor->Control()) return;
    TControl* control = monitor->Control();
    const QRect band = surfaceRect.normalized();
    QPoint at = band.topLeft();
    if (surface_ && control->Parent() && control->Parent() != surface_)
        at = control->Widget()->parentWidget()->mapFrom(surface_->Widget(), at);
    control->SetBounds(at.x(), at.y(), band.width(), band.height());
    control->SetVisible(true);
    monitor->RefreshSelector();
    view_.SetModified();
}

// ---- the container's handlers

void TkvCustomGE::ComponentClicked(TComponent* sender) {
    if (view_.HasJobMode(gejmDesignMode)) {
        auto* control = dynamic_cast<TControl*>(sender);
        if (control && control->Widget()->focusPolicy() != Qt::NoFocus)
            control->Widget()->setFocus();
        else if (surface_)
            surface_->Widget()->setFocus();
    }
    if (OnComponentClick) OnComponentClick(this, sender);
}

void TkvCustomGE::ComponentChanged(TComponent* sender) {
    if (OnComponentChange) OnComponentChange(this, sender);
}

void TkvCustomGE::ComponentMouseMoved(TComponent* sender) {
    if (view_.HasJobMode(gejmDesignMode) || selection_.Focused() == sender) return;
    if (TComponentMonitor* monitor = MonitorOf(sender)) AddComponentStateBits(*monitor, geosFocused);
}

// ---- design-time messages

bool TkvCustomGE::HandleComponentMessage(TComponent* component, QEvent* event) {
    if (!view_.HasJobMode(gejmDesignMode)) return false;
    auto* control = dynamic_cast<TControl*>(component);
    // The graph takes its pointer positions on the surface.
    const auto surfacePoint = [&](const QMouseEvent* mouse) {
        const QPoint at = mouse->position().toPoint();
        return surface_ && control ? control->Widget()->mapTo(surface_->Widget(), at) : at;
    };
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        int code = KeyCodeOf(*key);
        if (code == 0) return false;
        HandleKeyDown(code, ShiftOf(key->modifiers(), {}));
        return code == 0;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = surfacePoint(mouse);
        HandleMouseMove(component, ShiftOf(mouse->modifiers(), mouse->buttons()), at.x(), at.y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QPoint at = surfacePoint(mouse);
            HandleMouseUp(gembLeft, ShiftOf(mouse->modifiers(), mouse->buttons()), at.x(), at.y());
        }
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default: return false;
    }
}
