#pragma once

#include "controls/WidgetControl.h"
#include "kernel/ComponentRef.h"

#include <QImage>
#include <QWidget>

class TkvCustomGE;

// The drawing surface of the graph editor: it shows one graph, painted into an off-screen image
// of the surface's size and copied to the screen. The graph asks for a repaint through its
// OnRepaint slot after every change of its view; a resize makes a new image, prepares the graph's
// background for it and repaints. Without a graph the surface shows its own colour.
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void AppearanceChanged() override { update(); }

private:
    void Release();

    TComponentRef<TkvCustomGE> graph_;
    QImage offscreen_;
};

void RegisterPaintPanelClass();
