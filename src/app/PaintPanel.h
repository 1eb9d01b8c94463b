#pragma once

#include "controls/WidgetControl.h"
#include "graph/GraphEvents.h"
#include "kernel/ComponentRef.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>

class TkvCustomGE;
class TkvRubberBand;

// A transparent layer over the drawing surface and everything placed on it, taking no mouse
// input, on which the rubber band shows the rectangles it keeps.
class TkvOverlay : public QWidget {
public:
    TkvOverlay(QWidget* surface, const TkvRubberBand& band);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const TkvRubberBand& band_;
};

// The drawing surface of the graph editor: it shows one graph, painted into an off-screen image
// of the surface's size and copied to the screen. The graph asks for a repaint through its
// OnRepaint slot after every change of its view; a resize makes a new image, prepares the graph's
// background for it and repaints. Without a graph the surface shows its own colour. The shown
// graph's components stand on the surface; a graph that is no longer shown has them parked.
//
// The pointer, wheel and key input of the surface goes to the shown graph, which draws its
// selection band on the overlay above the surface.
class TkvPaintPanel : public TWidgetControl<QWidget> {
    VELMORA_CLASS(TkvPaintPanel)
public:
    explicit TkvPaintPanel(TComponent* owner = nullptr);
    ~TkvPaintPanel() override;

    TkvCustomGE* Graph() const { return graph_; }
    // Shows the graph (none for an empty surface); the graph shown before is no longer painted.
    // The graph shown already is painted again.
    void SetGraph(TkvCustomGE* graph);
    // Paints the shown graph at once into an image of the surface's size, made anew (with the
    // graph's background prepared for it) when the size changed.
    void Repaint();
    const QImage& Offscreen() const { return offscreen_; }
    TkvRubberBand* RubberBand() const { return band_.get(); }
    TkvOverlay* Overlay() const { return overlay_; }

    // The graph asks for the host's popup menu at a point of the surface.
    std::function<void(const QPoint&)> OnPopupMenu;
    bool CanHoldControls() const override { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void AppearanceChanged() override { update(); }

private:
    void Release();
    // Runs an input handler of the graph; its errors are reported, never let out of the event.
    template <class F>
    void ToGraph(F&& handle);
    // A press where the pointer was not seen yet is first a move there, as it is on a desktop.
    void MoveTo(QMouseEvent* event);

    TComponentRef<TkvCustomGE> graph_;
    QImage offscreen_;
    std::unique_ptr<TkvRubberBand> band_;
    TkvOverlay* overlay_;
};

void RegisterPaintPanelClass();
