#pragma once

#include "graph/RectSelector.h"

#include <QRect>

#include <functional>
#include <memory>

class TComponent;
class TControl;
class TGEViewState;

// What a graph's components keep for one of its embedded components: its focus, selection and drag bits
// (as graph objects have them), the selector shown while it is selected, and its stored
// position in absolute surface units, which places the component and its outline.
class TComponentMonitor {
public:
    // The view places the selector and gives the stored position.
    TComponentMonitor(const TGEViewState& view, TComponent* component);
    ~TComponentMonitor();
    TComponentMonitor(const TComponentMonitor&) = delete;
    TComponentMonitor& operator=(const TComponentMonitor&) = delete;

    TComponent* Component() const { return component_; }
    // The component as a visual control; none for other components.
    TControl* Control() const { return control_; }

    quint8 State() const { return state_; }
    bool HasState(quint8 bits) const { return (state_ & bits) != 0; }
    void SetState(quint8 state) { state_ = state; }

    TkvRectSelector* Selector() const { return selector_.get(); }
    TkvRectSelector& MakeSelector();
    void FreeSelector() { selector_.reset(); }
    // Places the selector around the control's present rectangle, scaled as the view is.
    void RefreshSelector();

    int X = 0;
    int Y = 0;
    // A press on handle `index` of the selector.
    std::function<void(TComponentMonitor&, int index)> OnStartResize;

private:
    const TGEViewState& view_;
    TComponent* component_;
    TControl* control_;
    quint8 state_ = 0;
    std::unique_ptr<TkvRectSelector> selector_;
};
