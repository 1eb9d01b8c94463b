#pragma once

#include "graph/FileList.h"

class TkvCustomGE;

// The logic-module files of a graph. Knows its graph, so that whoever watches the list for
// changes can tell which graph's modules changed.
class TGELMsList : public TkvFileList {
    VELMORA_CLASS(TGELMsList)
public:
    explicit TGELMsList(TkvCustomGE* graph = nullptr) : graph_(graph) {}

    TkvCustomGE* Graph() const { return graph_; }
    TPersistent* GetOwner() const override;

private:
    TkvCustomGE* graph_;
};

void RegisterGraphLMsClasses();
