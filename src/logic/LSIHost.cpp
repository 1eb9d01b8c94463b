// What the host predicates that read and write objects do: objects found by name, properties
// read and written as text through the interface's property processor.

#include "logic/CustomLSI.h"

#include "graph/Graph.h"
#include "graph/GraphObject.h"
#include "logic/HostParams.h"
#include "logic/LSIConsole.h"

#include "kernel/Exceptions.h"
#include "kernel/RTTIPrcssr.h"

namespace {

// A component owned by one of the components placed on a graph (a chart's series), by its name
// (letter case ignored); the first found in the order the components were placed.
TComponent* FindInsidePlaced(const TComponent* container, const QString& name) {
    // Searches one level down: each component placed in the container is asked, through its
    // FindComponent, for a component it owns with this name, and the first hit is returned.
    for (int i = 0; i < container->ComponentCount(); ++i)
        if (TComponent* inner = container->Components(i)->FindComponent(name)) return inner;
    // A container with no components, or no placed component owning the name, gives null.
    return nullptr;
}

}  // namespace

// Host predicate with arguments (Owner, Name, Handle). Owner 0 searches the application through
// OnFindAppComponent, and any other Owner must be the handle of a graph. Handle is unified with
// the handle of what was found.
bool TkvCustomLSI::HostGetObjRef(TEngID eid) {
    THostParams params(eid, *this);
    qint32 owner = 0;
    QString name;
    // Fails before any search when the first two arguments cannot be read as an integer and a
    // text.
    if (!params.Int(1, owner) || !params.Text(2, name)) return false;
    TComponent* found = nullptr;
    if (owner == 0) {
        // Without an OnFindAppComponent handler, found stays null; the predicate does not fail,
        // and whatever HandleOf gives for null is unified below.
        if (OnFindAppComponent) found = OnFindAppComponent(name);
    } else {
        const auto* graph = handles_.ObjectAs<TkvCustomGE>(static_cast<quint32>(owner));
        // Only an owner handle that does not yield a graph fails the predicate here.
        if (!graph) return false;
        found = graph->FindObjectByName(name);
        // Objects of the graph are searched first; the components placed on it are searched only
        // when no graph object has the name.
        if (!found) found = FindInsidePlaced(graph->Components().Container(), name);
    }
    // A name that is not found still unifies: the third argument gets the handle of a null
    // component.
    return params.UnifyInt(3, static_cast<qint32>(handles_.HandleOf(found)));
}

bool TkvCustomLSI::HostGetObjProp(TEngID eid) {
    THostParams params(eid, *this);
    qint32 handle = 0;
    QString prop;
    if (!params.Int(1, handle) || !params.Text(2, prop)) return false;
    // An unknown handle and a property the processor cannot read both fail the predicate, with no
    // message.
    TComponent* object = handles_.ObjectOf(static_cast<quint32>(handle));
    QString text;
    if (!object || !PropText(object, prop, text)) return false;
    return params.UnifyText(3, text);
}

// The processor serves every read and write, so the object is attached each time before use.
// Success is a return code of 0 from GetPropAsText.
bool TkvCustomLSI::PropText(TComponent* object, const QString& prop, QString& text) {
    processor_->Attach(object);
    return processor_->GetPropAsText(prop, text) == 0;
}

bool TkvCustomLSI::HostSetObjProp(TEngID eid) {
    THostParams params(eid, *this);
    qint32 handle = 0;
    QString prop;
    QString value;
    if (!params.Int(1, handle) || !params.Text(2, prop) || !params.Text(3, value)) return false;
    TComponent* object = handles_.ObjectOf(static_cast<quint32>(handle));
    if (!object) return false;
    const int result = SetPropFromText(object, prop, value);
    // The processor's -2 is taken as a missing property and written to the console. Any other
    // non-zero code fails without a message here.
    if (result == -2)
        WriteLine(QStringLiteral("Property %1 does not exist in object %2").arg(prop, object->ClassName()), kLSIOrange);
    return result == 0;
}

// Returns the processor's code, 0 on success. An Exception thrown while writing becomes 1, so
// every caller sees it as a failure.
int TkvCustomLSI::SetPropFromText(TComponent* object, const QString& prop, const QString& value) {
    processor_->Attach(object);
    try {
        return processor_->SetPropFromText(prop, value);
    } catch (const Exception& e) {
        // A value that does not fit the property is the program's mistake: it fails, and says why.
        WriteLine(e.Message(), kLSIOrange);
        return 1;
    }
}

// Reads the second argument as a list [GraphHandle, Id, Prop | Rest] and pops the three heads. On
// success, target and prop are set and list holds Rest for the caller. A non-list, a bad graph
// handle or a missing element fails.
bool TkvCustomLSI::HostDoTarget(THostParams& params, TTerm& list, TComponent*& target, QString& prop) {
    qint32 graphHandle = 0;
    qint32 id = 0;
    if (params.Type(2) != pLIST || !params.Term(2, list) || !params.PopInt(list, graphHandle)) return false;
    auto* graph = handles_.ObjectAs<TkvCustomGE>(static_cast<quint32>(graphHandle));
    if (!graph || !params.PopInt(list, id)) return false;
    // An id equal to the graph handle means the graph itself. For example, [7, 7, 'Caption']
    // targets graph 7, and [7, 12, 'Caption'] targets the object with id 12 in graph 7's model.
    if (id == graphHandle)
        target = graph;
    else
        target = graph->Model().ObjectWithId(id);
    // A model that has no object with that id leaves target null, and the goal fails.
    return target && params.PopText(list, prop);
}

bool TkvCustomLSI::HostSetProp(TEngID eid) {
    THostParams params(eid, *this);
    TTerm list = 0;
    TComponent* target = nullptr;
    QString prop;
    if (!HostDoTarget(params, list, target, prop)) return false;
    QString value;
    // When the value element is an unbound variable, its text form is written as the value.
    // Otherwise the element must be readable as text.
    if (params.HeadType(list) == pVAR) {
        TTerm variable = 0;
        if (!params.PopTerm(list, variable) || !params.TermText(variable, value)) return false;
    } else if (!params.PopText(list, value)) {
        return false;
    }
    return SetPropFromText(target, prop, value) == 0;
}

bool TkvCustomLSI::HostGetProp(TEngID eid) {
    THostParams params(eid, *this);
    TTerm list = 0;
    TComponent* target = nullptr;
    QString prop;
    QString text;
    // The element after the property must be a variable; it is unified with the property's text.
    if (!HostDoTarget(params, list, target, prop) || params.HeadType(list) != pVAR || !PropText(target, prop, text))
        return false;
    return params.UnifyHead(list, text);
}
