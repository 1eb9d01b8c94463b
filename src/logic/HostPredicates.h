#pragma once

// The predicates through which Prolog programs act on the application: they find objects by
// name, read and write published properties, fill chart series, wait (with or without keeping
// the user interface alive) and learn that the user asked the program to stop.

class TkvCustomLS;
class TkvCustomLSI;

// Registers with the engine, in this order: getOR/3, getOP/3, setOP/3, hostDo/2, sleep/1,
// delay/1, float2Str/2, seriesSetXY/4, seriesAddXY/3, seriesAdd/4, seriesClear/1, finish/1.
// Each works on the interface's handles, property processor and console.
void RegisterHostPredicates(TkvCustomLSI& lsi, TkvCustomLS& engine);
