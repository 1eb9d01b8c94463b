#pragma once

#include "kernel/ComponentRef.h"

#include <QString>

class TComponent;
class TkvCustomGE;
class TkvPaintPanel;
class TPanel;

// The status bar's panels, left to right, each a short key, "=" and a value: application
// state, the graph's editor state bits, graph, link and node counts, scales, pointer, window,
// focused object id, paint time and paint count. Only reports of the graph shown update them.
class TMainStatusBar {
public:
    // The panels belong to `owner` and stand on `bar`; `view` is the drawing surface they report on.
    TMainStatusBar(TComponent& owner, TPanel* bar, TkvPaintPanel* view);

    TPanel* Pnl_AppState = nullptr;
    TPanel* Pnl_State = nullptr;
    TPanel* Pnl_GraphsCount = nullptr;
    TPanel* Pnl_LinksCount = nullptr;
    TPanel* Pnl_NodesCount = nullptr;
    TPanel* Pnl_XYScale = nullptr;
    TPanel* Pnl_MouseXY = nullptr;
    TPanel* Pnl_WinXYWH = nullptr;
    TPanel* Pnl_ObjId = nullptr;
    TPanel* Pnl_PaintTime = nullptr;
    TPanel* Pnl_PaintsCount = nullptr;

    // The graph shown changed (none when no graph is open): everything is shown anew, and the
    // new graph's paints and pointer moves report here.
    void GraphShown(TkvCustomGE* graph, int graphsCount);
    // The shown graph's state, scales, counts, pointer, window and focused object.
    void RefreshGraph();
    void RefreshPaint();
    // Pointer and window; the focused object's id too when nothing but the graph is selected.
    void RefreshMouse();
    void RefreshWindow();

private:
    TPanel* AddPanel(const QString& name, const QString& hint);
    void SetText(TPanel* panel, const QString& text);
    void RefreshObjectId();

    TComponent& owner_;
    TPanel* bar_;
    TkvPaintPanel* view_;
    TComponentRef<TkvCustomGE> graph_;
    int nextLeft_ = 0;
};
