#pragma once

#include "kernel/Font.h"

#include <QtGlobal>

#include <vector>

class TComponent;
class TTypeInfo;
class TkvGECustomObj;

// Shape of the frame drawn around an object.
enum TGEObjFrameKindEnm { geofkEllipse, geofkRect, geofkCircle };

// Raster operation of a pen.
enum TPenMode {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot, pmMergeNotPen,
    pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

// Feature switches of a graph; bit i of JobMode stands for the value with ordinal i.
enum TGEJobModeEnm {
    gejmDesignMode,
    gejmAdjustObjInsrtnToGrid,
    gejmScaleObjectCaption,
    gejmScaleObjectImage,
    gejmScaleObjectsCaptionsImages,
    gejmViewGrid,
    gejmViewObjectsImages,
    gejmViewObjectsCaptions,
    gejmViewLinks,
    gejmViewBackImage,
    gejmViewImagesFrames,
    gejmCheckContainerOnObjIns,
    gejmScrollable,
    gejmScalable,
    gejmEnableLinks,
    gejmSmallOSIcons
};
using TGEJobModesSet = quint16;
constexpr TGEJobModesSet JobModeBit(TGEJobModeEnm m) { return static_cast<TGEJobModesSet>(1u << m); }
// Every switch on except gejmViewImagesFrames and gejmSmallOSIcons.
constexpr TGEJobModesSet kInitialJobMode = 31743;

enum TGEBackImageViewStyleEnm { gebivsNormal, gebivsStretch };
enum TGELinkCenterPriorityEnm { gelcpOut, gelcpInp };

// Interaction state bits of a graph object. Bits 0x08..0x40 mean different things on nodes
// and links, hence the two names for the same values.
enum TGEObjStateFlag : quint8 {
    geosFocused = 0x01,
    geosSelected = 0x02,
    geosDragged = 0x04,
    geosLinkSource = 0x08,      // node: source of the link being drawn
    geosLinkTarget = 0x10,      // node: candidate target of the link being drawn
    geosOutEndFocused = 0x08,   // link
    geosInEndFocused = 0x10,    // link
    geosOutEndSelected = 0x20,  // link
    geosInEndSelected = 0x40,   // link
};

// Editor state word of a graph.
enum TGEStateFlag : quint32 {
    gesModified = 0x001,
    gesUnnamed = 0x002,
    gesMenuPending = 0x004,
    gesPanning = 0x008,
    gesZooming = 0x010,
    gesZoomed = 0x020,
    gesDragging = 0x040,
    gesLinkDrawing = 0x080,
    gesInPlaceEditing = 0x100,
    gesPasting = 0x200,
    gesComponentResizing = 0x400,
    gesDeleting = 0x800,
};

// Indices of the per-state colours and widths of an object (frame colours, frame pen widths,
// line widths).
enum TGEObjStateIndex { gesiPassive, gesiFocused, gesiSelected, gesiDragged };

// Indices of a link's twelve part colours: out part and in part, passive, focused, and while
// the out end or the in end is focused or selected.
enum TGELinkPartColorIndex {
    glpcOutPassive,
    glpcInPassive,
    glpcOutFocused,
    glpcInFocused,
    glpcOutOutFocusedNode,
    glpcInOutFocusedNode,
    glpcOutInFocusedNode,
    glpcInInFocusedNode,
    glpcOutOutSelectedNode,
    glpcInOutSelectedNode,
    glpcOutInSelectedNode,
    glpcInInSelectedNode,
    glpcCount
};

enum TGEArrowColorIndex { gacPassive, gacFocused, gacSelected, gacCount };

// The selection list and other lists of graph items (objects, embedded components, the graph).
using TGEItemList = std::vector<TComponent*>;

namespace Types {
const TTypeInfo* GEObjFrameKind();
const TTypeInfo* PenMode();
const TTypeInfo* GEJobMode();
const TTypeInfo* GEJobModesSet();
const TTypeInfo* GEBackImageViewStyle();
const TTypeInfo* GELinkCenterPriority();
}  // namespace Types

// What lies under a point: the object's list index (-1 for nothing), whether the point is on
// its caption, and for a link the knee the point is on (-1 for none).
struct TGEHit {
    int index = -1;
    TkvGECustomObj* object = nullptr;
    bool onCaption = false;
    int knee = -1;
};
