// Event goals: what happens to graph objects and to components placed on a graph, told to
// the logic modules.

#include "logic/CustomLSI.h"

#include "graph/GraphEvents.h"
#include "graph/GraphObject.h"

void TkvCustomLSI::SendRun(qint32 id) { Query(QStringLiteral("eRun(%1)").arg(id), false); }

void TkvCustomLSI::SendAssert(TComponent* object) {
    TGraphTerms terms = Terms();
    const QString term = terms.ETerm(object);
    WriteWarnings(terms);
    if (!term.isEmpty()) Query(QStringLiteral("asserta(%1)").arg(term), true);
}

void TkvCustomLSI::SendModify(TComponent* object) {
    TGraphTerms terms = Terms();
    const QString term = terms.ReTerm(object);
    WriteWarnings(terms);
    if (!term.isEmpty()) Query(QStringLiteral("eModify(%1)").arg(term), true);
}

void TkvCustomLSI::SendDeleting(TComponent* object) {
    TGraphTerms terms = Terms();
    const QString term = terms.ReTerm(object);
    WriteWarnings(terms);
    if (!term.isEmpty()) Query(QStringLiteral("eDeleting(%1)").arg(term), true);
    // The fact goes even when the object has no term of its own.
    if (const auto* graphObject = dynamic_cast<const TkvGECustomObj*>(object))
        Query(QStringLiteral("retract(e(re(%1, _, _, _, _)))").arg(graphObject->Id()), false);
}

void TkvCustomLSI::SendEvent(TComponent* component, const QString& eventName) {
    const quint32 handle = handles_.HandleOf(component);
    const QString name = component ? BackquotedText(component->Name()) : QStringLiteral("``");
    Query(QStringLiteral("%1(%2,%3)").arg(eventName, QString::number(handle), name), true);
}

void TkvCustomLSI::SendAdded(const TGEItemList& objects) {
    for (TComponent* object : objects) SendAssert(object);
    for (TComponent* object : objects) SendModify(object);
}

void TkvCustomLSI::GraphChanged(TkvCustomGE*, const TGEItemList* list, int code, TComponent* object) {
    if (Quiet()) return;
    if (code == gecObjectAdded) {
        // New nodes and newly placed components come without object: nothing is sent for them.
        if (list)
            SendAdded(*list);
        else if (object)
            SendAdded({object});
    } else if (code == gecObjectDeleting && object) {
        SendDeleting(object);
    }
}

void TkvCustomLSI::ObjectsModified(const TGEItemList& objects) {
    if (Quiet()) return;
    for (TComponent* object : objects) SendModify(object);
    if (objects.size() != 1) return;
    if (const auto* graphObject = dynamic_cast<const TkvGECustomObj*>(objects.front())) SendRun(graphObject->Id());
}
