#include "logic/GEAppData.h"

#include "graph/Graph.h"

void AttachAppData(TkvCustomGE& graph, TkvCustomLSI* lsi) { graph.SetAppData(std::make_shared<TGEAppData>(lsi)); }

TkvCustomLSI* LSIOf(const TkvCustomGE& graph) { return graph.AppData() ? graph.AppData()->LSI : nullptr; }
