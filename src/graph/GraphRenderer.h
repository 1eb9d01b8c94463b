#pragma once

#include "graph/LinkGeometry.h"
#include "graph/ThinLines.h"
#include "kernel/Colors.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>
#include <optional>
#include <vector>

class QPainter;
class TPicture;
class TkvCustomGE;
class TGEObjCaptionFont;
class TkvGECustomObj;
class TkvGECustomNodal;
class TkvGELink;

// Draws one graph as its view shows it, through any painter: the view's off-screen image, a
// picture file, a printer. Layers, bottom to top: background and grid, background nodes, links
// between unfocused nodes, caption images, the other nodes, the focused node's caption, the
// links of the focused node, the focused node itself and the outlines of the components that do
// not show where they stand. So links pass under ordinary nodes,
// while the focused node and its links are on top of everything.
//
// Objects that lie wholly off the surface are skipped; what is drawn is the same.
class TGERenderer {
public:
    // `surface` is the size of the drawing surface the painter covers from (0, 0).
    TGERenderer(TkvCustomGE& graph, QPainter& painter, const QSize& surface);

    void Render();
    // The rectangle on the surface that holds everything Render draws of the objects (images,
    // frames, hint marks, captions, caption images, link paths and arrows); null without objects.
    QRect ObjectsBounds();

private:
    // A caption as drawn: its font, its top-left corner on the surface and the size of its text.
    struct TCaptionLayout {
        QFont font;
        QPoint at;
        QSize size;
        bool multiLine;
    };
    std::optional<TCaptionLayout> LayoutCaption(const TkvGECustomObj& object, const QPoint& centre) const;
    // The node's image size as drawn, none without an image.
    std::optional<QSize> DrawnImageSize(const TkvGECustomNodal& node) const;
    QRect NodeBody(TkvGECustomNodal& node, const QPoint& at, std::optional<QSize> drawn) const;
    // These are in scaled units (surface points plus the window origin).
    QRect CaptionImageArea(const TkvGECustomObj& object) const;
    QRect CaptionBox(const TkvGECustomObj& object, const QPoint& centre) const;
    QRect LinkReach(const TkvGELink& link) const;
    QRect Reach(TkvGECustomObj& object) const;
    // The objects whose reach meets the surface, in list order, through the graph's paint grid.
    std::vector<TkvGECustomObj*> ObjectsOnSurface();
    QRect LinkExtent(const TkvGELink& link, const TGELinkPath& path) const;
    bool LinkMayShow(const TkvGELink& link) const;
    static int LinkPenWidth(const TkvGELink& link);
    bool CaptionMayShow(const TkvGECustomObj& object, const QPoint& centre) const;
    // The caption font at the size, made once for a run of captions in the same font.
    QFont CaptionFontAt(const TGEObjCaptionFont& font, int size) const;

    void DrawBackground();
    void DrawGrid();
    void DrawNode(TkvGECustomNodal& node, bool withCaption);
    void DrawLink(TkvGELink& link, bool withCaption);
    void DrawLinkBody(TkvGELink& link);
    void DrawPolyline(const std::vector<QPoint>& points);
    void DrawCaption(TkvGECustomObj& object, const QPoint& centre);
    void DrawCaptionImage(const TkvGECustomObj& object);
    void DrawHintMark(const QPoint& centre);
    void DrawFrame(TkvGECustomObj& object, const QPoint& centre, std::optional<QSize> image, int width, TColor color);
    // Draws the picture stretched to the rectangle, its transparent colour left out.
    void DrawPicture(const TPicture& picture, const QRect& target);
    void DrawComponentOutlines();
    bool OnSurface(const QRect& bounds) const { return bounds.intersects(surfaceRect_); }

    TkvCustomGE& graph_;
    QPainter& painter_;
    TThinLines lines_;
    QRect surfaceRect_;
    QPoint origin_;
    double scaleX_;
    double scaleY_;
    TkvGECustomObj* focused_;
    // How far arrows reach from the split point.
    int arrowReach_ = 0;
    // Reused by every link, so drawing a link allocates nothing.
    TGELinkPath path_;
    mutable QFont fontBase_;
    mutable int fontSize_ = 0;
    mutable QFont fontAtSize_;
};

// The link being drawn, as a thin line from its source through the drawing knees to the pointer.
void DrawRubberLink(TkvCustomGE& graph, QPainter& painter);

// The paint cycle of a graph view: unless a paint is already running (of any graph) or the graph
// is not Visible, renders the graph into the off-screen image, lets `present` show it, counts the
// paint and its time and raises the graph's OnPaint. While a link is drawn, the rubber link
// is drawn over the graph. Answers whether it painted.
bool PaintGraph(TkvCustomGE& graph, QImage& offscreen, const std::function<void()>& present);
