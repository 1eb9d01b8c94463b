/*
 * Puts a form's components into design mode and intercepts user input to them. SetDesignState sets
 * each component's designing flag and, given an engine, installs or removes that engine as an
 * event filter on the control's widget and every widget below it. eventFilter then passes input on
 * designing controls to OnDesignMsg, whose answer decides whether the event is swallowed.
 */
#include "props/MiniDsgnrEng.h"

#include "controls/Control.h"
#include "controls/Form.h"
#include "kernel/ClassInfo.h"
#include "kernel/ComponentNames.h"

#include <QEvent>
#include <QWidget>

namespace {

bool IsInputEvent(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu: return true;
    default: return false;
    }
}

// The designed control a widget belongs to: the widget's own control or its nearest ancestor's.
TControl* DesignedControlOf(QObject* object) {
    // A widget that is not itself a designing control, such as a child widget inside one, hands
    // the event to its nearest designing ancestor.
    for (auto* widget = qobject_cast<QWidget*>(object); widget; widget = widget->parentWidget())
        if (auto* control = dynamic_cast<TControl*>(widget); control && control->HasState(csDesigning)) return control;
    return nullptr;
}

void Watch(QWidget* widget, bool on, QObject* filter) {
    // Children are collected when this runs; widgets created later are not filtered until the
    // design state is set again.
    const QList<QWidget*> children = widget->findChildren<QWidget*>();
    if (on) {
        widget->installEventFilter(filter);
        for (QWidget* child : children) child->installEventFilter(filter);
    } else {
        widget->removeEventFilter(filter);
        for (QWidget* child : children) child->removeEventFilter(filter);
    }
}

}  // namespace

TkvMiniDsgnrEng::TkvMiniDsgnrEng() = default;

TkvMiniDsgnrEng::~TkvMiniDsgnrEng() = default;

void TkvMiniDsgnrEng::SetForm(TComponent* window) {
    auto* form = dynamic_cast<TForm*>(window);
    // A non-form window leaves the current form in place, while null clears it.
    if (window && !form) return;
    form_ = form;
}

void TkvMiniDsgnrEng::SetActive(bool active) { active_ = active; }

void TkvMiniDsgnrEng::SetDesignedForm(TForm*) { throw EkvMiniDesigner(QStringLiteral("Not implemented")); }

bool TkvMiniDsgnrEng::IsDesignMsg(TControl* control, QEvent* event) const {
    // Without a handler no event counts as a design message, so input reaches the control as
    // usual.
    return OnDesignMsg ? OnDesignMsg(control, event) : false;
}

QString TkvMiniDsgnrEng::UniqueName(const QString& baseName) {
    QString name;
    if (OnUniqueName) OnUniqueName(baseName, name);
    // An empty name from the handler, or no handler at all, falls back to UniqueComponentName with
    // the form.
    return name.isEmpty() ? UniqueComponentName(baseName, {}, {}, form_) : name;
}

void TkvMiniDsgnrEng::SetDesigning(TComponent* component, bool on) { SetDesignState(component, on, true, this); }

bool TkvMiniDsgnrEng::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets Qt deliver the event normally; returning true swallows it.
    if (!Hooked() || !IsInputEvent(event->type())) return false;
    TControl* control = DesignedControlOf(watched);
    if (!control) return false;
    // Whatever the answer raises stops here: Qt's event delivery must not see it.
    try {
        return IsDesignMsg(control, event);
    } catch (const std::exception& e) {
        ReportError(e);
        // The failed event is swallowed after the error is reported.
        return true;
    }
}

void SetDesignState(TComponent* component, bool on, bool withChildren, TkvMiniDsgnrEng* engine) {
    if (!component) return;
    component->SetDesigning(on, withChildren);
    auto* control = dynamic_cast<TControl*>(component);
    // Without an engine, only the component's own flag changes and no filters are touched.
    if (!control || !engine) return;
    Watch(control->Widget(), on, engine);
    if (!withChildren) return;
    // Child controls that belong to another component than this one are designed with it too.
    for (int i = 0; i < control->ControlCount(); ++i) SetDesignState(control->Controls(i), on, true, engine);
}

void SetDesigningAll(TComponent* container, bool on, TkvMiniDsgnrEng* engine) {
    for (int i = 0; i < container->ComponentCount(); ++i) SetDesignState(container->Components(i), on, true, engine);
}

QStringList ComponentNamesOfClass(const TClassInfo* cls, const std::vector<TPersistent*>& inspected,
                                  const std::vector<const TComponent*>& containers, bool sameOwnerCheck) {
    if (sameOwnerCheck) {
        // An empty selection, a non-component, or any owner different from the first object's
        // gives no names at all.
        if (inspected.empty()) return {};
        const auto* first = dynamic_cast<const TComponent*>(inspected.front());
        for (const TPersistent* object : inspected) {
            const auto* component = dynamic_cast<const TComponent*>(object);
            if (!first || !component || component->Owner() != first->Owner()) return {};
        }
    }
    QStringList names;
    for (const TComponent* container : containers) {
        if (!container) continue;
        for (int i = 0; i < container->ComponentCount(); ++i) {
            const TComponent* component = container->Components(i);
            // Unnamed components are skipped, and names are not deduplicated across containers.
            if (component->InheritsFrom(cls) && !component->Name().isEmpty()) names.append(component->Name());
        }
    }
    return names;
}
