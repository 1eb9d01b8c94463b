/*
 * Gives nodal objects an absolute position and an image scale, and builds the node class with its
 * streamed property table. Every position change ends in SetAbsX and SetAbsY, which store the
 * value and call Changed so the graph holding the object rebuilds its indexes; SetPosition, MoveBy
 * and SnapToGrid all go through them. A TkvGENode made without a graph takes the Default values
 * declared in RegisterNodeProperties, while one made for a graph copies that graph's node template
 * and then takes its own position. RegisterGraphNodeClasses records the three classes with their
 * bases and attaches the table to TkvGENode.
 */
#include "graph/GraphNode.h"

#include "graph/GraphCoords.h"
#include "graph/GraphObjectHost.h"
#include "kernel/ClassInfo.h"

// Virtual, so a subclass that reacts to moves sees each change; Changed reaches a graph only once
// the object has been added to one.
void TkvGECustomNodal::SetAbsX(qint32 x) {
    absX_ = x;
    Changed();
}

void TkvGECustomNodal::SetAbsY(qint32 y) {
    absY_ = y;
    Changed();
}

// Goes through both virtual setters, so one move notifies the graph twice, once per axis.
void TkvGECustomNodal::SetPosition(int x, int y) {
    SetAbsX(x);
    SetAbsY(y);
}

// Relative move built on SetPosition: a node at (10, 20) moved by (5, -3) ends at (15, 17).
void TkvGECustomNodal::MoveBy(int dx, int dy) { SetPosition(absX_ + dx, absY_ + dy); }

// Scales the unscaled centre held in absX_ and absY_ by the given factors through ::ToScaled; the
// node's own ScaleByX and ScaleByY play no part here.
QPoint TkvGECustomNodal::GetCentre(double scaleX, double scaleY) const {
    return ::ToScaled(GetPosition(), scaleX, scaleY);
}

void TkvGECustomNodal::SnapToGrid() {
    // Uses Graph(), not HostGraph(), so a template or a node only made for a graph is left where
    // it is.
    if (!Graph()) return;
    // Works on locals because SnapPointToGrid rewrites its arguments in place; the result is
    // applied through SetPosition so overrides and Changed still run.
    int x = absX_;
    int y = absY_;
    Graph()->SnapPointToGrid(x, y);
    SetPosition(x, y);
}

void TkvGECustomNodal::Assign(const TPersistent* source) {
    // Common attributes first; a source that is not nodal gives only those, and the position,
    // FrameColor_In and scales keep their current values.
    TkvGECustomObj::Assign(source);
    if (const auto* src = dynamic_cast<const TkvGECustomNodal*>(source)) {
        // Written straight into the fields rather than through the setters, so these five values
        // trigger no Changed of their own.
        absX_ = src->absX_;
        absY_ = src->absY_;
        frameColorIn_ = src->frameColorIn_;
        scaleByX_ = src->scaleByX_;
        scaleByY_ = src->scaleByY_;
    }
}

// A graph-less node is a template: ApplyDeclaredDefaults gives it the Default values of the
// property table, some of which differ from the member initialisers, e.g. FrameDX becomes 3 where
// the field starts at 0.
TkvGENode::TkvGENode() { ApplyDeclaredDefaults(this, StaticClass()); }

TkvGENode::TkvGENode(TGEObjectHost* graph, int absX, int absY) {
    // The host graph is set before Assign because copying the template's ImageURL and
    // CaptionImageURL loads their files through HostGraph().
    SetHostGraph(graph);
    // With a null graph nothing is copied and, unlike the default constructor, no declared
    // defaults are applied, so the member initialisers stand.
    if (graph) Assign(graph->ObjectTemplate(false));
    // Positioned after Assign, since Assign would otherwise leave the template's coordinates in
    // place.
    SetPosition(absX, absY);
}

namespace {

// Each Default follows the property it belongs to in the chain; ScaleByX and ScaleByY declare
// none. The frame colours and frame pen widths are IndexedProperty entries that pass gesiPassive,
// gesiFocused, gesiSelected or gesiDragged as the index to FrameColor or FramePenWidth and their
// setters.
void RegisterNodeProperties(TClassBuilder<TkvGENode>& b) {
    using N = TkvGENode;
    b.Property(QStringLiteral("ALinkedObj"), TComponent::StaticClass()->TypeInfo(), &N::ALinkedObj, &N::SetALinkedObj)
        .Property(QStringLiteral("AType"), Types::String(), &N::AType, &N::SetAType)
        .Property(QStringLiteral("AProps"), Types::String(), &N::AProps, &N::SetAProps)
        .Property(QStringLiteral("AValue"), Types::String(), &N::AValue, &N::SetAValue)
        .Property(QStringLiteral("AbsX"), Types::Integer(), &N::AbsX, &N::SetAbsX)
        .Property(QStringLiteral("AbsY"), Types::Integer(), &N::AbsY, &N::SetAbsY)
        .Property(QStringLiteral("Caption"), Types::Caption(), &N::Caption, &N::SetCaption)
        .Property(QStringLiteral("CaptionImageURL"), Types::ImageFileName(), &N::CaptionImageURL,
                  &N::SetCaptionImageURL)
        .Property(QStringLiteral("CaptionDX"), Types::Integer(), &N::CaptionDX, &N::SetCaptionDX)
        .Default(9)
        .Property(QStringLiteral("CaptionDY"), Types::Integer(), &N::CaptionDY, &N::SetCaptionDY)
        .Default(7)
        .Property(QStringLiteral("CaptionImageDX"), Types::Integer(), &N::CaptionImageDX, &N::SetCaptionImageDX)
        .Default(0)
        .Property(QStringLiteral("CaptionImageDY"), Types::Integer(), &N::CaptionImageDY, &N::SetCaptionImageDY)
        .Default(-9)
        .Property(QStringLiteral("CaptionURLColor"), Types::Color(), &N::CaptionURLColor, &N::SetCaptionURLColor)
        .Default(0xFF0000)
        .Property(QStringLiteral("Visible"), Types::Boolean(), &N::Visible, &N::SetVisible)
        .Default(1)
        .Property(QStringLiteral("ImageName"), Types::String(), &N::ImageName, &N::SetImageName)
        .Property(QStringLiteral("ImageIndex"), Types::Integer(), &N::ImageIndex, &N::SetImageIndex)
        .Default(-1)
        .Property(QStringLiteral("ImageURL"), Types::ImageFileName(), &N::ImageURL, &N::SetImageURL)
        .Property(QStringLiteral("ImagesLocal"), Types::Boolean(), &N::ImagesLocal, &N::SetImagesLocal)
        .Default(0)
        .Property(QStringLiteral("URL"), Types::ExecURLCmd(), &N::URL, &N::SetURL)
        .Property(QStringLiteral("Hint"), Types::String(), &N::Hint, &N::SetHint)
        .Property(QStringLiteral("CaptionFont"), TGEObjCaptionFont::StaticClass()->TypeInfo(), &N::CaptionFont,
                  &N::SetCaptionFont)
        .Property(QStringLiteral("FrameDX"), Types::Integer(), &N::FrameDX, &N::SetFrameDX)
        .Default(3)
        .Property(QStringLiteral("FrameDY"), Types::Integer(), &N::FrameDY, &N::SetFrameDY)
        .Default(3)
        .IndexedProperty(QStringLiteral("FrameColor_Passive"), Types::Color(), gesiPassive, &N::FrameColor,
                         &N::SetFrameColor)
        .Default(0xC0C0C0)
        .IndexedProperty(QStringLiteral("FrameColor_Focused"), Types::Color(), gesiFocused, &N::FrameColor,
                         &N::SetFrameColor)
        .Default(0x808080)
        .IndexedProperty(QStringLiteral("FrameColor_Selected"), Types::Color(), gesiSelected, &N::FrameColor,
                         &N::SetFrameColor)
        .Default(0x800000)
        .IndexedProperty(QStringLiteral("FrameColor_Dragged"), Types::Color(), gesiDragged, &N::FrameColor,
                         &N::SetFrameColor)
        .Default(0)
        .Property(QStringLiteral("FrameColor_In"), Types::Color(), &N::FrameColor_In, &N::SetFrameColor_In)
        .Default(0xFF)
        .Property(QStringLiteral("FrameKind"), Types::GEObjFrameKind(), &N::FrameKind, &N::SetFrameKind)
        .Default(geofkEllipse)
        .Property(QStringLiteral("FramePenStyle"), Types::Byte(), &N::FramePenStyle, &N::SetFramePenStyle)
        .Default(0)
        .Property(QStringLiteral("FramePenMode"), Types::PenMode(), &N::FramePenMode, &N::SetFramePenMode)
        .Default(pmCopy)
        .IndexedProperty(QStringLiteral("FramePenWidth_Passive"), Types::Byte(), gesiPassive, &N::FramePenWidth,
                         &N::SetFramePenWidth)
        .Default(1)
        .IndexedProperty(QStringLiteral("FramePenWidth_Focused"), Types::Byte(), gesiFocused, &N::FramePenWidth,
                         &N::SetFramePenWidth)
        .Default(1)
        .IndexedProperty(QStringLiteral("FramePenWidth_Selected"), Types::Byte(), gesiSelected, &N::FramePenWidth,
                         &N::SetFramePenWidth)
        .Default(1)
        .IndexedProperty(QStringLiteral("FramePenWidth_Dragged"), Types::Byte(), gesiDragged, &N::FramePenWidth,
                         &N::SetFramePenWidth)
        .Default(1)
        .Property(QStringLiteral("FrameDrawMask"), Types::Byte(), &N::FrameDrawMask, &N::SetFrameDrawMask)
        .Default(1)
        .Property(QStringLiteral("Background"), Types::Boolean(), &N::Background, &N::SetBackground)
        .Default(0)
        .Property(QStringLiteral("ScaleAlwaysByGE"), Types::Boolean(), &N::ScaleAlwaysByGE, &N::SetScaleAlwaysByGE)
        .Default(0)
        .Property(QStringLiteral("ScaleByX"), Types::Double(), &N::ScaleByX, &N::SetScaleByX)
        .Property(QStringLiteral("ScaleByY"), Types::Double(), &N::ScaleByY, &N::SetScaleByY);
}

}  // namespace

void RegisterGraphNodeClasses() {
    RegisterClass<TkvGECustomNodal, TkvGECustomObj>(QStringLiteral("TkvGECustomNodal"));
    RegisterClass<TkvGECustomNode, TkvGECustomNodal>(QStringLiteral("TkvGECustomNode"));
    // Each class is registered with its base; only TkvGENode receives the property table, through
    // the builder returned here.
    auto node = RegisterClass<TkvGENode, TkvGECustomNode>(QStringLiteral("TkvGENode"));
    RegisterNodeProperties(node);
}
