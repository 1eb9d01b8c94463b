#pragma once

// What the fuzz targets over graph readers share: an offscreen application (graphs may hold
// components that are widgets) with the graph
// classes, and the check that a graph read from any input saves and loads again.
class TkvGE;

// Starts the application once; `name` tells this target's saved file from the others'.
void StartGraphFuzzer(int* argc, char*** argv, const char* name);

// Saves the graph and loads the file again; aborts when it does not load, or loads with another
// number of objects.
void CheckGraphSavesAndLoads(TkvGE& graph);
