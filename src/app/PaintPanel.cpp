#include "app/PaintPanel.h"

#include "graph/Graph.h"
#include "graph/GraphRenderer.h"
#include "kernel/ClassInfo.h"

#include <QPainter>

TkvPaintPanel::TkvPaintPanel(TComponent* owner) : TWidgetControl<QWidget>(owner) {
    // The whole surface is painted each time; nothing below shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetBounds(0, 0, 185, 41);
}

TkvPaintPanel::~TkvPaintPanel() { Release(); }

void TkvPaintPanel::Release() {
    if (!graph_) return;
    graph_->OnRepaint = nullptr;
    graph_->SetVisible(false);
}

void TkvPaintPanel::SetGraph(TkvCustomGE* graph) {
    if (graph == graph_) {
        Repaint();
        return;
    }
    Release();
    graph_ = graph;
    if (graph) {
        graph->OnRepaint = [this](TkvCustomGE*) { Repaint(); };
        graph->SetVisible(true);
        graph->PrepareBackground(offscreen_.size());
    }
    Repaint();
}

void TkvPaintPanel::Repaint() {
    // The image follows the surface's size, also while the surface is not shown yet.
    if (offscreen_.size() != size()) {
        offscreen_ = size().isEmpty() ? QImage() : QImage(size(), QImage::Format_RGB32);
        if (graph_) graph_->PrepareBackground(offscreen_.size());
    }
    if (graph_ && !offscreen_.isNull())
        PaintGraph(*graph_, offscreen_, [this] { update(); });
    else
        update();
}

void TkvPaintPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (graph_ && !offscreen_.isNull())
        painter.drawImage(0, 0, offscreen_);
    else
        painter.fillRect(rect(), palette().color(QPalette::Window));
}

void TkvPaintPanel::resizeEvent(QResizeEvent* event) {
    TWidgetControl<QWidget>::resizeEvent(event);
    // Errors stop at the event handler: a background that cannot be read leaves the graph
    // without one and is reported.
    try {
        Repaint();
    } catch (const std::exception& e) {
        ReportError(e);
    }
}

void RegisterPaintPanelClass() { RegisterClass<TkvPaintPanel, TControl>(QStringLiteral("TkvPaintPanel")); }
