#include "GraphLMs.h"

#include "ClassInfo.h"
#include "Graph.h"

TPersistent* TGELMsList::GetOwner() const { return graph_; }

void RegisterGraphLMsClasses() { RegisterClass<TGELMsList, TkvFileList>(QStringLiteral("TGELMsList")); }
