/*
 * Builds a graph's node and link templates as sub-components it owns, and registers the class with
 * Node and Link properties. The setters copy into the existing templates instead of replacing
 * them.
 */
#include "graph/GraphDefaults.h"

#include "graph/GraphLink.h"
#include "graph/GraphNode.h"
#include "kernel/ClassInfo.h"
#include "kernel/PropList.h"

TkvGEDefaults::TkvGEDefaults(TComponent* owner) : TComponent(owner), node_(new TkvGENode), link_(new TkvGELink) {
    for (TComponent* templ : {static_cast<TComponent*>(node_), static_cast<TComponent*>(link_)}) {
        // Inserting the templates makes the defaults their owner.
        InsertComponent(templ);
        templ->SetSubComponent(true);
    }
}

void TkvGEDefaults::SetNode(TkvGENode* node) {
    // A null argument is ignored. Only the properties are copied, so node_ is never replaced and a
    // pointer returned by Node() stays the same object.
    if (node) node_->Assign(node);
}

void TkvGEDefaults::SetLink(TkvGELink* link) {
    if (link) link_->Assign(link);
}

void TkvGEDefaults::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TkvGEDefaults*>(source)) {
        // Copies the properties registered for TkvGEDefaults from the other defaults.
        AssignDeclaredProps(other, this, StaticClass());
        return;
    }
    // Any other source goes to the base class.
    TComponent::Assign(source);
}

void RegisterGraphDefaultsClasses() {
    RegisterClass<TkvGEDefaults, TComponent>(QStringLiteral("TkvGEDefaults"))
        .Property(QStringLiteral("Node"), TkvGENode::StaticClass()->TypeInfo(), &TkvGEDefaults::Node,
                  &TkvGEDefaults::SetNode)
        .Property(QStringLiteral("Link"), TkvGELink::StaticClass()->TypeInfo(), &TkvGEDefaults::Link,
                  &TkvGEDefaults::SetLink);
}
