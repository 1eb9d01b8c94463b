/*
 * Ties a graph to its logic server interface: the record subscribes lambdas to the graph's change,
 * click and component-change events that forward to the interface, and keeps the subscriptions so
 * they last as long as the graph keeps the record.
 */
#include "logic/GEAppData.h"

#include "graph/Graph.h"
#include "logic/CustomLSI.h"

TGEAppData::TGEAppData(TkvCustomGE& graph, TkvCustomLSI* lsi) : LSI(lsi) {
    // Without an interface the record holds nullptr and listens to nothing.
    if (!lsi) return;
    subscriptions_.push_back(graph.OnChange.Listen(
        [lsi](TkvCustomGE* changed, const TGEItemList* list, int code, TComponent* object) {
            lsi->GraphChanged(changed, list, code, object);
        }));
    subscriptions_.push_back(graph.OnComponentClick.Listen(
        [lsi](TkvCustomGE*, TComponent* component) { lsi->SendEvent(component, QStringLiteral("onClick")); }));
    subscriptions_.push_back(graph.OnComponentChange.Listen(
        [lsi](TkvCustomGE*, TComponent* component) { lsi->SendEvent(component, QStringLiteral("onChange")); }));
}

void AttachAppData(TkvCustomGE& graph, TkvCustomLSI* lsi) { graph.SetAppData(std::make_shared<TGEAppData>(graph, lsi)); }

TkvCustomLSI* LSIOf(const TkvCustomGE& graph) { return graph.AppData() ? graph.AppData()->LSI : nullptr; }
