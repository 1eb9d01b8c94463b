#pragma once

class TComponent;

// The host's designer of components as a graph uses it: while a graph is in design mode its
// components are designed (their input is offered to the graph instead of reaching them).
class TGEComponentDesigner {
public:
    virtual ~TGEComponentDesigner() = default;
    // The container whose components are designed; none detaches the designer.
    virtual void AttachContainer(TComponent* container) = 0;
    virtual void SetActive(bool active) = 0;
    // Hands a component (with its children) to the designer, or takes it back.
    virtual void SetDesigning(TComponent* component, bool on) = 0;
};
