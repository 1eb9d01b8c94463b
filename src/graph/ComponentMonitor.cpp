/*
 * Tracks one component placed on a graph: its visual control when it has one, its absolute
 * position, and a selector outline made on demand. Presses on the selector's handles are passed on
 * together with the monitor.
 */
#include "graph/ComponentMonitor.h"

#include "controls/Control.h"
#include "graph/GraphViewState.h"

#include <cmath>

TComponentMonitor::TComponentMonitor(const TGEViewState& view, TComponent* component)
    : view_(view), component_(component), control_(dynamic_cast<TControl*>(component)) {
    if (control_) {
        // The absolute position is the control's place plus the window origin; other components
        // keep 0, 0.
        X = control_->Left() + view.WinX();
        Y = control_->Top() + view.WinY();
    }
}

TComponentMonitor::~TComponentMonitor() = default;

TkvRectSelector& TComponentMonitor::MakeSelector() {
    if (!selector_) {
        selector_ = std::make_unique<TkvRectSelector>();
        selector_->OnStartResize = [this](int index) {
            if (OnStartResize) OnStartResize(*this, index);
        };
        RefreshSelector();
    }
    return *selector_;
}

void TComponentMonitor::RefreshSelector() {
    if (!selector_ || !control_) return;
    const double sx = view_.ScaleByX();
    const double sy = view_.ScaleByY();
    // The size follows the view's scales, while Left and Top are taken as they stand.
    const QRect rect(control_->Left(), control_->Top(), static_cast<int>(std::lround(control_->Width() * sx)),
                     static_cast<int>(std::lround(control_->Height() * sy)));
    selector_->Place(control_->Widget()->parentWidget(), rect);
}
