/*
 * Implements a link between two graph objects: its ends are held both as object pointers and as
 * ids, its knees live in a TGELinkCoords whose change callback calls Changed, and its position is
 * a point part way along one segment. SetEnds refreshes the ids from the objects and tells the
 * graph; Invert swaps pointers and ids together so they stay paired. Every stored property and its
 * default is registered with the class system; the default constructor applies those declared
 * defaults, while the host constructor copies the graph's link template instead.
 */
#include "graph/GraphLink.h"

#include "graph/GraphCoords.h"
#include "graph/GraphObjectHost.h"
#include "kernel/ClassInfo.h"
#include "kernel/Colors.h"

#include <algorithm>

TkvGELink::TkvGELink() : coords_(std::make_unique<TGELinkCoords>(this)) {
    coords_->OnChange = [this] { Changed(); };
    // These are the Default values registered in RegisterLinkProperties; the caption colour set
    // next overrides what they gave the font.
    ApplyDeclaredDefaults(this, StaticClass());
    // Link captions are gray, unlike the caption font's own default.
    CaptionFont()->SetColor(clGray);
}

// A link made for a graph takes the graph's link template instead of the declared defaults; with a
// null graph it keeps the members' initial values.
TkvGELink::TkvGELink(TGEObjectHost* graph) : coords_(std::make_unique<TGELinkCoords>(this)) {
    coords_->OnChange = [this] { Changed(); };
    SetHostGraph(graph);
    if (graph) Assign(graph->ObjectTemplate(true));
}

// Either end may be null, and RefreshEndIds then keeps that end's old id; the graph is told only
// after the ids are current.
void TkvGELink::SetEnds(TkvGECustomObj* outObj, TkvGECustomObj* inpObj) {
    outObj_ = outObj;
    inpObj_ = inpObj;
    RefreshEndIds();
    if (Graph()) Graph()->LinkEndsChanged(this);
}

void TkvGELink::RefreshEndIds() {
    // A null end keeps its previous id, so ids read from a file stay until objects are attached.
    if (outObj_) outId_ = outObj_->Id();
    if (inpObj_) inpId_ = inpObj_->Id();
}

// Pointers and ids swap together; the knees are not reversed.
void TkvGELink::Invert() {
    std::swap(outObj_, inpObj_);
    std::swap(outId_, inpId_);
}

// A null argument is ignored; otherwise its points are assigned into coords_ and the argument
// itself is not kept.
void TkvGELink::SetCoords(TGELinkCoords* coords) {
    if (!coords) return;
    coords_->Assign(coords);
    Changed();
}

void TkvGELink::AddKnee(const QPoint& knee) { coords_->Append(knee); }

void TkvGELink::InsertKnee(int index, const QPoint& knee) { coords_->Insert(index, knee); }

// Does nothing without a valid focused knee; after removal the focus is reset to -1, so a second
// call does nothing, and the graph is marked modified.
void TkvGELink::DeleteFocusedKnee() {
    if (focusedKnee_ < 0 || focusedKnee_ >= coords_->Count()) return;
    coords_->List().Delete(focusedKnee_);
    Changed();
    focusedKnee_ = -1;
    if (Graph()) Graph()->MarkModified();
}

// Only the focused knee moves; with none focused the call is ignored.
void TkvGELink::MoveKneeBy(int dx, int dy) {
    if (focusedKnee_ < 0 || focusedKnee_ >= coords_->Count()) return;
    coords_->SetPoint(focusedKnee_, coords_->Point(focusedKnee_) + QPoint(dx, dy));
}

void TkvGELink::SetArrowPosPercent(int percent) {
    // The value is clamped before narrowing to quint8: a negative percent gives 0 and one above
    // kMaxArrowPosPercent gives that maximum.
    arrowPosPercent_ = static_cast<quint8>(std::clamp(percent, 0, kMaxArrowPosPercent));
    Changed();
}

// Without knees the segment runs between the two end objects. With knees it is the first segment,
// from the out object, or the last, into the in object, when the graph puts link centres at the in
// end. A missing end counts as (0, 0).
std::pair<QPoint, QPoint> TkvGELink::SplitSegment() const {
    QPoint from = outObj_ ? outObj_->GetPosition() : QPoint();
    QPoint to = inpObj_ ? inpObj_->GetPosition() : QPoint();
    if (coords_->Count() > 0) {
        if (Graph() && Graph()->LinkCentresAtInEnd())
            from = coords_->Point(coords_->Count() - 1);
        else
            to = coords_->Point(0);
    }
    return {from, to};
}

QPoint TkvGELink::GetPosition() const {
    // A link lacking either end answers (0, 0); otherwise the point lies arrowPosPercent_ along
    // the segment chosen by SplitSegment.
    if (!outObj_ || !inpObj_) return {};
    const auto [from, to] = SplitSegment();
    return SplitPoint(from, to, arrowPosPercent_);
}

void TkvGELink::SetPosition(int x, int y) {
    // Moves by the difference from the current position, which shifts only the knees, so a link
    // with no knees does not move.
    const QPoint at = GetPosition();
    MoveBy(x - at.x(), y - at.y());
}

void TkvGELink::MoveBy(int dx, int dy) {
    // The ends belong to their objects, so only knees shift.
    for (int i = 0; i < coords_->Count(); ++i) coords_->SetPoint(i, coords_->Point(i) + QPoint(dx, dy));
}

// The unscaled position, scaled by the given factors.
QPoint TkvGELink::GetCentre(double scaleX, double scaleY) const { return ::ToScaled(GetPosition(), scaleX, scaleY); }

void TkvGELink::SnapToGrid() {
    // Without a graph nothing snaps; each knee goes through the graph's grid and the ends are
    // untouched.
    if (!Graph()) return;
    for (int i = 0; i < coords_->Count(); ++i) {
        int x = coords_->Point(i).x();
        int y = coords_->Point(i).y();
        Graph()->SnapPointToGrid(x, y);
        coords_->SetPoint(i, {x, y});
    }
}

void TkvGELink::Assign(const TPersistent* source) {
    // Base properties are copied first, link fields only when the source is a link. The source's
    // end objects are not taken, only its end ids.
    TkvGECustomObj::Assign(source);
    if (const auto* src = dynamic_cast<const TkvGELink*>(source)) {
        outId_ = src->outId_;
        inpId_ = src->inpId_;
        penWidthOut_ = src->penWidthOut_;
        penWidthIn_ = src->penWidthIn_;
        coords_->Assign(src->coords_.get());
        partColors_ = src->partColors_;
        arrowColors_[gacPassive] = src->arrowColors_[gacPassive];
        arrowColors_[gacFocused] = src->arrowColors_[gacFocused];
        arrowPosPercent_ = src->arrowPosPercent_;
        Changed();
    }
}

namespace {

// One registered part colour: property name, index into the part colours and default.
struct TPartColorRow {
    const char* name;
    TGELinkPartColorIndex index;
    TColor defaultValue;
};

// Feeds the loop in RegisterLinkProperties; a row added here is registered with its default.
constexpr TPartColorRow kPartColorRows[] = {
    {"OutPartColor_Passive", glpcOutPassive, 0xFFA0A0},
    {"InPartColor_Passive", glpcInPassive, 0xA0A0FF},
    {"OutPartColor_Focused", glpcOutFocused, 0xFF0000},
    {"InPartColor_Focused", glpcInFocused, 0xFF},
    {"OutPartColor_OutFocusedNode", glpcOutOutFocusedNode, 0xFF0000},
    {"InPartColor_OutFocusedNode", glpcInOutFocusedNode, 0xFF0000},
    {"OutPartColor_InFocusedNode", glpcOutInFocusedNode, 0xFF},
    {"InPartColor_InFocusedNode", glpcInInFocusedNode, 0xFF},
    {"OutPartColor_OutSelectedNode", glpcOutOutSelectedNode, 0xFF0000},
    {"InPartColor_OutSelectedNode", glpcInOutSelectedNode, 0xFF0000},
    {"OutPartColor_InSelectedNode", glpcOutInSelectedNode, 0xFF},
    {"InPartColor_InSelectedNode", glpcInInSelectedNode, 0xFF},
};

// Each Default is what ApplyDeclaredDefaults sets on a link made by the default constructor.
void RegisterLinkProperties(TClassBuilder<TkvGELink>& b) {
    using L = TkvGELink;
    b.Property(QStringLiteral("OutId"), Types::Integer(), &L::OutId, &L::SetOutId)
        .Default(-1)
        .Property(QStringLiteral("InpId"), Types::Integer(), &L::InpId, &L::SetInpId)
        .Default(-1)
        .Property(QStringLiteral("Coords"), TGELinkCoords::StaticClass()->TypeInfo(), &L::Coords, &L::SetCoords)
        .Property(QStringLiteral("AType"), Types::String(), &L::AType, &L::SetAType)
        .Property(QStringLiteral("AProps"), Types::String(), &L::AProps, &L::SetAProps)
        .Property(QStringLiteral("AValue"), Types::String(), &L::AValue, &L::SetAValue)
        .Property(QStringLiteral("Caption"), Types::Caption(), &L::Caption, &L::SetCaption)
        .Property(QStringLiteral("CaptionDX"), Types::Integer(), &L::CaptionDX, &L::SetCaptionDX)
        .Default(9)
        .Property(QStringLiteral("CaptionDY"), Types::Integer(), &L::CaptionDY, &L::SetCaptionDY)
        .Default(7)
        .Property(QStringLiteral("CaptionImageURL"), Types::ImageFileName(), &L::CaptionImageURL,
                  &L::SetCaptionImageURL)
        .Property(QStringLiteral("CaptionImageDX"), Types::Integer(), &L::CaptionImageDX, &L::SetCaptionImageDX)
        .Default(0)
        .Property(QStringLiteral("CaptionImageDY"), Types::Integer(), &L::CaptionImageDY, &L::SetCaptionImageDY)
        .Default(-9)
        .Property(QStringLiteral("CaptionURLColor"), Types::Color(), &L::CaptionURLColor, &L::SetCaptionURLColor)
        .Default(0xFF0000)
        .Property(QStringLiteral("Visible"), Types::Boolean(), &L::Visible, &L::SetVisible)
        .Default(1)
        .Property(QStringLiteral("ImageURL"), Types::ImageFileName(), &L::ImageURL, &L::SetImageURL)
        .Property(QStringLiteral("Hint"), Types::String(), &L::Hint, &L::SetHint)
        .Property(QStringLiteral("CaptionFont"), TGEObjCaptionFont::StaticClass()->TypeInfo(), &L::CaptionFont,
                  &L::SetCaptionFont)
        .Property(QStringLiteral("URL"), Types::ExecURLCmd(), &L::URL, &L::SetURL)
        .Property(QStringLiteral("FrameDX"), Types::Integer(), &L::FrameDX, &L::SetFrameDX)
        .Default(9)
        .Property(QStringLiteral("FrameDY"), Types::Integer(), &L::FrameDY, &L::SetFrameDY)
        .Default(9)
        .Property(QStringLiteral("FrameKind"), Types::GEObjFrameKind(), &L::FrameKind, &L::SetFrameKind)
        .Default(geofkEllipse)
        .Property(QStringLiteral("FramePenMode"), Types::PenMode(), &L::FramePenMode, &L::SetFramePenMode)
        .Default(pmCopy)
        .Property(QStringLiteral("FramePenStyle"), Types::Byte(), &L::FramePenStyle, &L::SetFramePenStyle)
        .Default(0)
        .IndexedProperty(QStringLiteral("FramePenWidth_Passive"), Types::Byte(), gesiPassive, &L::FramePenWidth,
                         &L::SetFramePenWidth)
        .Default(1)
        .IndexedProperty(QStringLiteral("FramePenWidth_Focused"), Types::Byte(), gesiFocused, &L::FramePenWidth,
                         &L::SetFramePenWidth)
        .Default(1)
        .IndexedProperty(QStringLiteral("FramePenWidth_Selected"), Types::Byte(), gesiSelected, &L::FramePenWidth,
                         &L::SetFramePenWidth)
        .Default(1)
        .IndexedProperty(QStringLiteral("FramePenWidth_Dragged"), Types::Byte(), gesiDragged, &L::FramePenWidth,
                         &L::SetFramePenWidth)
        .Default(1)
        .IndexedProperty(QStringLiteral("FrameColor_Passive"), Types::Color(), gesiPassive, &L::FrameColor,
                         &L::SetFrameColor)
        .Default(0xC0C0C0)
        .IndexedProperty(QStringLiteral("FrameColor_Focused"), Types::Color(), gesiFocused, &L::FrameColor,
                         &L::SetFrameColor)
        .Default(0x8000)
        .IndexedProperty(QStringLiteral("FrameColor_Selected"), Types::Color(), gesiSelected, &L::FrameColor,
                         &L::SetFrameColor)
        .Default(0x800000)
        .Property(QStringLiteral("FrameDrawMask"), Types::Byte(), &L::FrameDrawMask, &L::SetFrameDrawMask)
        .Default(1);
    // The twelve part colours are registered from the table in its order, between the frame
    // properties and the arrow colours.
    for (const TPartColorRow& row : kPartColorRows)
        b.IndexedProperty(QString::fromLatin1(row.name), Types::Color(), row.index, &L::PartColor, &L::SetPartColor)
            .Default(row.defaultValue);
    b.IndexedProperty(QStringLiteral("ArrowColor_Passive"), Types::Color(), gacPassive, &L::ArrowColor,
                      &L::SetArrowColor)
        .Default(0xC0C0C0)
        .IndexedProperty(QStringLiteral("ArrowColor_Focused"), Types::Color(), gacFocused, &L::ArrowColor,
                         &L::SetArrowColor)
        .Default(0)
        .IndexedProperty(QStringLiteral("ArrowColor_Selected"), Types::Color(), gacSelected, &L::ArrowColor,
                         &L::SetArrowColor)
        .Default(0x808080)
        .Property(QStringLiteral("ArrowPosPercent"), Types::Byte(), &L::ArrowPosPercent, &L::SetArrowPosPercent)
        .Default(33)
        .IndexedProperty(QStringLiteral("PenWidth_Passive"), Types::Byte(), gesiPassive, &L::PenWidth, &L::SetPenWidth)
        .Default(1)
        .IndexedProperty(QStringLiteral("PenWidth_Focused"), Types::Byte(), gesiFocused, &L::PenWidth, &L::SetPenWidth)
        .Default(2)
        .IndexedProperty(QStringLiteral("PenWidth_Selected"), Types::Byte(), gesiSelected, &L::PenWidth,
                         &L::SetPenWidth)
        .Default(2)
        .Property(QStringLiteral("PenWidth_Out"), Types::Byte(), &L::PenWidth_Out, &L::SetPenWidth_Out)
        .Default(2)
        .Property(QStringLiteral("PenWidth_In"), Types::Byte(), &L::PenWidth_In, &L::SetPenWidth_In)
        .Default(2);
}

}  // namespace

// Registers TkvGELink as derived from TkvGECustomObj, then its properties.
void RegisterGraphLinkClasses() {
    auto link = RegisterClass<TkvGELink, TkvGECustomObj>(QStringLiteral("TkvGELink"));
    RegisterLinkProperties(link);
}
