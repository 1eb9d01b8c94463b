#pragma once

#include "kernel/Component.h"

class TkvGELink;
class TkvGENode;

// The two template objects of a graph. Every node and link made for the graph copies its
// template, and the templates are stored with the graph.
class TkvGEDefaults : public TComponent {
    VELMORA_CLASS(TkvGEDefaults)
public:
    explicit TkvGEDefaults(TComponent* owner = nullptr);

    TkvGENode* Node() const { return node_; }
    void SetNode(TkvGENode* node);
    TkvGELink* Link() const { return link_; }
    void SetLink(TkvGELink* link);

    void Assign(const TPersistent* source) override;

private:
    // Owned sub-components, stored as the dotted lines of the Node and Link properties.
    TkvGENode* node_;
    TkvGELink* link_;
};

void RegisterGraphDefaultsClasses();
