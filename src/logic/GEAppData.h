#pragma once

// The application's record on every graph: the one logic server interface through which the
// graph reaches the engine, listening to the graph for as long as the graph keeps the record.

#include "graph/GraphEvents.h"

#include <vector>

class TkvCustomGE;
class TkvCustomLSI;

class TGEAppData {
public:
    // The interface hears the graph's added and deleting objects and its components' clicks and
    // changes, as event goals.
    TGEAppData(TkvCustomGE& graph, TkvCustomLSI* lsi);

    TkvCustomLSI* LSI;

private:
    std::vector<TGESubscription> subscriptions_;
};

// Gives the graph its record, pointing at the interface.
void AttachAppData(TkvCustomGE& graph, TkvCustomLSI* lsi);
// The interface of the graph's record; nullptr when the graph has none.
TkvCustomLSI* LSIOf(const TkvCustomGE& graph);
