#pragma once

// The application's record on every graph: the one logic server interface through which the
// graph reaches the engine.

class TkvCustomGE;
class TkvCustomLSI;

class TGEAppData {
public:
    explicit TGEAppData(TkvCustomLSI* lsi) : LSI(lsi) {}

    TkvCustomLSI* LSI;
};

// Gives the graph its record, pointing at the interface.
void AttachAppData(TkvCustomGE& graph, TkvCustomLSI* lsi);
// The interface of the graph's record; nullptr when the graph has none.
TkvCustomLSI* LSIOf(const TkvCustomGE& graph);
