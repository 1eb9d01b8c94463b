/*
 * Builds the status bar's panels and keeps their texts in step with the graph shown. GraphShown
 * stores the graph in a component reference and hooks its paint, state-change and mouse-move
 * callbacks, and each callback checks that the reporting graph is still the stored one before
 * refreshing. RefreshGraph cascades into RefreshMouse, which calls RefreshWindow and, for an empty
 * selection or one holding only the graph, RefreshObjectId. Every text goes through SetText, which
 * also resizes the panel to fit its text.
 */
#include "app/MainStatusBar.h"

#include "app/PaintPanel.h"
#include "controls/Panel.h"
#include "graph/Graph.h"
#include "graph/GraphObject.h"

#include <QFontMetrics>
#include <QWidget>

namespace {
// Room beside a panel's text for its bevel.
constexpr int kTextPadding = 10;
}  // namespace

// The panels are added left to right in this order, since each AddPanel takes the next left
// position. The closing GraphShown(nullptr, 0) gives every panel its empty form, such as "gc=0" or
// "s:x=:y=".
TMainStatusBar::TMainStatusBar(TComponent& owner, TPanel* bar, TkvPaintPanel* view)
    : owner_(owner), bar_(bar), view_(view) {
    Pnl_AppState = AddPanel(QStringLiteral("Pnl_AppState"), QStringLiteral("Application Status:"));
    Pnl_State = AddPanel(QStringLiteral("Pnl_State"),
                         QStringLiteral("GE Status: Editing Object, Link Drawing, Object Dragging, Scaling, Scrolling, "
                                        "User Command(Menu), Graph Unnamed, Graph Modified"));
    Pnl_GraphsCount = AddPanel(QStringLiteral("Pnl_GraphsCount"), QStringLiteral("Graphs Count"));
    Pnl_LinksCount = AddPanel(QStringLiteral("Pnl_LinksCount"), QStringLiteral("Links Count"));
    Pnl_NodesCount = AddPanel(QStringLiteral("Pnl_NodesCount"), QStringLiteral("Nodals Count"));
    Pnl_XYScale = AddPanel(QStringLiteral("Pnl_XYScale"), QStringLiteral("X,Y Scales"));
    Pnl_MouseXY = AddPanel(QStringLiteral("Pnl_MouseXY"), QStringLiteral("Mouse X,Y"));
    Pnl_WinXYWH = AddPanel(QStringLiteral("Pnl_WinXYWH"), QStringLiteral("Window X, Y, Width, Height"));
    Pnl_ObjId = AddPanel(QStringLiteral("Pnl_ObjId"), QStringLiteral("Object ID"));
    Pnl_PaintTime = AddPanel(QStringLiteral("Pnl_PaintTime"), QStringLiteral("Paint Time (ms)"));
    Pnl_PaintsCount = AddPanel(QStringLiteral("Pnl_PaintsCount"), QStringLiteral("Paints Count"));
    SetText(Pnl_AppState, QStringLiteral("as="));
    GraphShown(nullptr, 0);
}

// Each panel starts kTextPadding wide at nextLeft_ and as tall as the bar's client area, and
// nextLeft_ advances by the same 10, so the panels start at 0, 10, 20 and so on. With alLeft the
// bar keeps that order, and SetText later widens each panel to its text.
TPanel* TMainStatusBar::AddPanel(const QString& name, const QString& hint) {
    auto* panel = new TPanel(&owner_);
    panel->SetName(name);
    panel->SetTag(1);
    panel->SetBevelOuter(bvLowered);
    panel->SetAlignment(taLeftJustify);
    panel->SetHint(hint);
    panel->SetBounds(nextLeft_, 0, kTextPadding, bar_->ClientRect().height());
    panel->SetAlign(alLeft);
    panel->SetParent(bar_);
    nextLeft_ += kTextPadding;
    return panel;
}

// An unchanged caption returns at once, which spares the measurement on every paint and pointer
// move. The width is the text's advance in the panel's font plus kTextPadding, so a text 50 pixels
// wide gives a panel 60 pixels wide.
void TMainStatusBar::SetText(TPanel* panel, const QString& text) {
    if (panel->Caption() == text) return;
    panel->SetCaption(text);
    panel->SetWidth(QFontMetrics(panel->Widget()->font()).horizontalAdvance(text) + kTextPadding);
}

void TMainStatusBar::GraphShown(TkvCustomGE* graph, int graphsCount) {
    graph_ = graph;
    SetText(Pnl_GraphsCount, QStringLiteral("gc=%1").arg(graphsCount));
    // Each callback compares the reporting graph with graph_, so a report from a graph that is no
    // longer shown changes nothing.
    if (graph) {
        // Changes of objects end in a paint, changes of the editor state word are told apart.
        graph->OnPaint = [this](TkvCustomGE* painted) {
            if (painted != graph_) return;
            RefreshGraph();
            RefreshPaint();
        };
        graph->OnStateChange = [this](TkvCustomGE* changed) {
            if (changed == graph_) RefreshGraph();
        };
        graph->OnMouseMoveNotify = [this](TkvCustomGE* moved) {
            if (moved == graph_) RefreshMouse();
        };
    }
    // This refresh also covers the null case, where each panel shows only its key.
    RefreshGraph();
    RefreshPaint();
}

// The state panel writes the low eight bits of the view state word from bit 7 down to bit 0, so a
// state of 5 shows as "ges=00000101". With no graph, or a graph that is not a TkvGE, the state and
// count panels show only their keys.
void TMainStatusBar::RefreshGraph() {
    auto* graph = dynamic_cast<TkvGE*>(graph_.Get());
    QString bits;
    for (int bit = 7; bit >= 0; --bit)
        bits += graph && (graph->ViewState().State() >> bit & 1u) ? QLatin1Char('1') : QLatin1Char('0');
    SetText(Pnl_State, QStringLiteral("ges=") + (graph ? bits : QString()));
    SetText(Pnl_LinksCount, QStringLiteral("lc=") + (graph ? QString::number(graph->LinksCount()) : QString()));
    SetText(Pnl_NodesCount, QStringLiteral("nc=") + (graph ? QString::number(graph->NodalsCount()) : QString()));
    // With the %4.2f format a scale of 1.5 shows as "1.50".
    SetText(Pnl_XYScale, graph ? QString::asprintf("s:x=%4.2f:y=%4.2f", graph->ScaleByX(), graph->ScaleByY())
                               : QStringLiteral("s:x=:y="));
    RefreshMouse();
    RefreshObjectId();
}

void TMainStatusBar::RefreshPaint() {
    const TkvCustomGE* graph = graph_;
    SetText(Pnl_PaintTime, QStringLiteral("pt=") + (graph ? QString::number(graph->ViewState().PaintTime()) : QString()));
    SetText(Pnl_PaintsCount,
            QStringLiteral("pc=") + (graph ? QString::number(graph->ViewState().PaintsCount()) : QString()));
}

// A pointer move also refreshes the window panel. It refreshes the object id only when the
// selection is empty or holds the graph alone, so the id of a focused object in a real selection
// is left as it is.
void TMainStatusBar::RefreshMouse() {
    const TkvCustomGE* graph = graph_;
    SetText(Pnl_MouseXY, graph ? QStringLiteral("m:x=%1,y=%2").arg(graph->ViewState().MouseX()).arg(graph->ViewState().MouseY())
                               : QStringLiteral("m:x=,y="));
    RefreshWindow();
    if (graph) {
        const TGEItemList& items = graph->Selection().Items();
        if (items.empty() || (items.size() == 1 && items.front() == graph)) RefreshObjectId();
    }
}

void TMainStatusBar::RefreshWindow() {
    const TkvCustomGE* graph = graph_;
    // Width and height are those of the view's offscreen image, while x and y come from the
    // graph's view state.
    const QSize size = view_->Offscreen().size();
    SetText(Pnl_WinXYWH, graph ? QStringLiteral("w:x=%1,y=%2,w=%3,h=%4")
                                     .arg(graph->ViewState().WinX())
                                     .arg(graph->ViewState().WinY())
                                     .arg(size.width())
                                     .arg(size.height())
                               : QStringLiteral("w:x=,y=,w=,h="));
}

void TMainStatusBar::RefreshObjectId() {
    const TkvCustomGE* graph = graph_;
    // A focused item that is not a TkvGECustomObj, or no focused item, leaves "id=" with no value.
    const auto* focused = graph ? dynamic_cast<const TkvGECustomObj*>(graph->Selection().Focused()) : nullptr;
    SetText(Pnl_ObjId, QStringLiteral("id=") + (focused ? QString::number(focused->Id()) : QString()));
}
