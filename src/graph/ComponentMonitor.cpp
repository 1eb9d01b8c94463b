#include "graph/ComponentMonitor.h"

#include "controls/Control.h"
#include "graph/Graph.h"

#include <cmath>

TComponentMonitor::TComponentMonitor(TkvCustomGE& graph, TComponent* component)
    : graph_(graph), component_(component), control_(dynamic_cast<TControl*>(component)) {
    if (control_) {
        X = control_->Left() + graph.ViewState().WinX();
        Y = control_->Top() + graph.ViewState().WinY();
    }
}

TComponentMonitor::~TComponentMonitor() = default;

TkvRectSelector& TComponentMonitor::MakeSelector() {
    if (!selector_) {
        selector_ = std::make_unique<TkvRectSelector>();
        selector_->OnStartResize = [this](int index) { graph_.StartComponentResize(*this, index); };
        RefreshSelector();
    }
    return *selector_;
}

void TComponentMonitor::RefreshSelector() {
    if (!selector_ || !control_) return;
    const double sx = graph_.ViewState().ScaleByX();
    const double sy = graph_.ViewState().ScaleByY();
    const QRect rect(control_->Left(), control_->Top(), static_cast<int>(std::lround(control_->Width() * sx)),
                     static_cast<int>(std::lround(control_->Height() * sy)));
    selector_->Place(control_->Widget()->parentWidget(), rect);
}
