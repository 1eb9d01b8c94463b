/*
 * Gives a graph's logic-module file list its graph as owner and registers the class.
 */
#include "graph/GraphLMs.h"

#include "graph/Graph.h"
#include "kernel/ClassInfo.h"

TPersistent* TGELMsList::GetOwner() const { return graph_; }

void RegisterGraphLMsClasses() { RegisterClass<TGELMsList, TkvFileList>(QStringLiteral("TGELMsList")); }
