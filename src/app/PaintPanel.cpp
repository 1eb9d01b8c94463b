/*
 * Binds one graph to a widget surface. SetGraph hooks the graph's repaint, focus and popup
 * callbacks and rubber band to the panel and places its components on the surface; Release clears
 * those hooks, hides the graph and parks its components. Repaint keeps an off-screen image
 * matching the widget's size, has PaintGraph draw into it and asks for an update; paintEvent only
 * copies that image. Input events reach the graph through ToGraph, which reports exceptions
 * instead of letting them out. The overlay child repaints on the band's OnChange and draws its
 * rectangles inverted.
 */
#include "app/PaintPanel.h"

#include "graph/Graph.h"
#include "graph/GraphInput.h"
#include "graph/GraphRenderer.h"
#include "graph/RubberBand.h"
#include "kernel/ClassInfo.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

// Mouse transparency lets input reach the surface beneath; the filter keeps the overlay sized to
// the surface and on top.
TkvOverlay::TkvOverlay(QWidget* surface, const TkvRubberBand& band) : QWidget(surface), band_(band) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(surface->rect());
    surface->installEventFilter(this);
}

bool TkvOverlay::eventFilter(QObject* watched, QEvent* event) {
    // It covers the whole surface and stays above whatever is placed on it.
    if (watched == parent()) {
        if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        if (event->type() == QEvent::ChildAdded) raise();
    }
    return false;
}

void TkvOverlay::paintEvent(QPaintEvent*) {
    if (band_.Drawn().empty()) return;
    QPainter painter(this);
    // Inverted, so the band shows on every background.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    // With a one-pixel pen, drawRect reaches one pixel past the right and bottom edges, so
    // shrinking by one keeps the outline inside each rectangle.
    for (const QRect& rect : band_.Drawn()) painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

TkvPaintPanel::TkvPaintPanel(TComponent* owner)
    : TWidgetControl<QWidget>(owner), band_(std::make_unique<TkvRubberBand>()), overlay_(new TkvOverlay(this, *band_)) {
    // The whole surface is painted each time; nothing below shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // A band change repaints only the overlay, never the graph's image.
    band_->OnChange = [this] { overlay_->update(); };
    SetBounds(0, 0, 185, 41);
}

// The graph's callbacks capture this panel, so they must be cleared before it goes away.
TkvPaintPanel::~TkvPaintPanel() { Release(); }

void TkvPaintPanel::Release() {
    // With no graph there is nothing to detach.
    if (!graph_) return;
    graph_->OnRepaint = nullptr;
    graph_->OnFocusSurface = nullptr;
    graph_->OnPopupMenu = nullptr;
    graph_->SetRubberBand(nullptr);
    graph_->SetVisible(false);
    graph_->Components().ParkComponents(true);
    graph_->Components().SetSurface(nullptr);
}

void TkvPaintPanel::SetGraph(TkvCustomGE* graph) {
    // The same graph is only repainted, without unhooking and rehooking it.
    if (graph == graph_) {
        Repaint();
        return;
    }
    // The graph shown before loses the callbacks that point at this panel before the new graph is
    // hooked.
    Release();
    graph_ = graph;
    if (graph) {
        graph->OnRepaint = [this](TkvCustomGE*) { Repaint(); };
        graph->OnFocusSurface = [this](TkvCustomGE*) { setFocus(Qt::MouseFocusReason); };
        graph->OnPopupMenu = [this](TkvCustomGE*, int x, int y) {
            if (OnPopupMenu) OnPopupMenu({x, y});
        };
        graph->SetRubberBand(band_.get());
        graph->SetVisible(true);
        graph->Components().SetSurface(this);
        graph->Components().ParkComponents(false);
        graph->Components().RepositionComponents();
        // Design mode of the components follows the graph's gejmDesignMode job flag.
        graph->Components().SetDesignMode(graph->ViewState().HasJobMode(gejmDesignMode));
        // The image may still be null before the first resize; Repaint prepares the background
        // again once the size changes.
        graph->PrepareBackground(offscreen_.size());
    }
    Repaint();
}

void TkvPaintPanel::Repaint() {
    // The image follows the surface's size, also while the surface is not shown yet.
    if (offscreen_.size() != size()) {
        // An empty size gives a null image, so the graph is not painted and paintEvent fills the
        // window colour instead.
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

template <class F>
void TkvPaintPanel::ToGraph(F&& handle) {
    if (!graph_) return;
    try {
        handle(*graph_);
    } catch (const std::exception& e) {
        ReportError(e);
    }
}

void TkvPaintPanel::MoveTo(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    ToGraph([&](TkvCustomGE& graph) {
        // Skipped when the pointer is already known at that point, so no repeated move is sent.
        if (at != QPoint(graph.ViewState().MouseX(), graph.ViewState().MouseY()))
            graph.HandleMouseMove(nullptr, ShiftOf(event->modifiers(), {}), at.x(), at.y());
    });
}

void TkvPaintPanel::mousePressEvent(QMouseEvent* event) {
    MoveTo(event);
    const QPoint at = event->position().toPoint();
    ToGraph([&](TkvCustomGE& graph) {
        graph.HandleMouseDown(ButtonOf(event->button()), ShiftOf(event->modifiers(), event->buttons()), at.x(), at.y());
    });
}

void TkvPaintPanel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    ToGraph([&](TkvCustomGE& graph) {
        graph.HandleMouseMove(nullptr, ShiftOf(event->modifiers(), event->buttons()), at.x(), at.y());
    });
}

void TkvPaintPanel::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    ToGraph([&](TkvCustomGE& graph) {
        graph.HandleMouseUp(ButtonOf(event->button()), ShiftOf(event->modifiers(), event->buttons()), at.x(), at.y());
    });
}

void TkvPaintPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    MoveTo(event);
    const QPoint at = event->position().toPoint();
    ToGraph([&](TkvCustomGE& graph) {
        // A double click reaches the graph as a mouse down with gessDouble added.
        const TGEShiftState shift = ShiftOf(event->modifiers(), event->buttons()) | gessDouble;
        graph.HandleMouseDown(ButtonOf(event->button()), shift, at.x(), at.y());
    });
}

void TkvPaintPanel::wheelEvent(QWheelEvent* event) {
    const int turn = event->angleDelta().y();
    bool used = false;
    ToGraph([&](TkvCustomGE& graph) {
        // Turning the wheel down (towards the user) zooms in.
        used = graph.HandleWheel(turn < 0 ? 1 : turn > 0 ? -1 : 0, ShiftOf(event->modifiers(), event->buttons()),
                                 event->position().toPoint(), size());
    });
    // A turn the graph did not use goes on to the parent widget.
    event->setAccepted(used);
}

void TkvPaintPanel::keyPressEvent(QKeyEvent* event) {
    // 0 means the key is not one the graph handles, so the base class gets it; the graph sets
    // `key` to 0 when it uses the key.
    const int code = KeyCodeOf(*event);
    int key = code;
    if (code != 0) ToGraph([&](TkvCustomGE& graph) { graph.HandleKeyDown(key, ShiftOf(event->modifiers(), {})); });
    // A key the graph handled goes no further.
    if (code != 0 && key == 0)
        event->accept();
    else
        TWidgetControl<QWidget>::keyPressEvent(event);
}

void RegisterPaintPanelClass() { RegisterClass<TkvPaintPanel, TControl>(QStringLiteral("TkvPaintPanel")); }
