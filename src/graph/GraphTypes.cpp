/*
 * Builds the runtime type descriptions of the graph enums and of the job mode set. Each function
 * keeps its result in a function-local static, so the first call builds it and every later call
 * returns the same pointer. The names are listed in the same order as the enumerators in
 * GraphTypes.h, so a name's position in its list matches that value's ordinal. A change to an enum
 * there needs the same change here.
 */
#include "graph/GraphTypes.h"

#include "kernel/TypeInfo.h"

namespace Types {

const TTypeInfo* GEObjFrameKind() {
    static const TTypeInfo* t = MakeEnumType(QStringLiteral("TGEObjFrameKindEnm"),
                                             {QStringLiteral("geofkEllipse"), QStringLiteral("geofkRect"),
                                              QStringLiteral("geofkCircle")});
    return t;
}

const TTypeInfo* PenMode() {
    // The sixteen names follow TPenMode from pmBlack at 0 to pmNotXor at 15.
    static const TTypeInfo* t = MakeEnumType(
        QStringLiteral("TPenMode"),
        {QStringLiteral("pmBlack"), QStringLiteral("pmWhite"), QStringLiteral("pmNop"), QStringLiteral("pmNot"),
         QStringLiteral("pmCopy"), QStringLiteral("pmNotCopy"), QStringLiteral("pmMergePenNot"),
         QStringLiteral("pmMaskPenNot"), QStringLiteral("pmMergeNotPen"), QStringLiteral("pmMaskNotPen"),
         QStringLiteral("pmMerge"), QStringLiteral("pmNotMerge"), QStringLiteral("pmMask"),
         QStringLiteral("pmNotMask"), QStringLiteral("pmXor"), QStringLiteral("pmNotXor")});
    return t;
}

const TTypeInfo* GEJobMode() {
    // The sixteen names cover one switch for each bit of the 16-bit TGEJobModesSet.
    static const TTypeInfo* t = MakeEnumType(
        QStringLiteral("TGEJobModeEnm"),
        {QStringLiteral("gejmDesignMode"), QStringLiteral("gejmAdjustObjInsrtnToGrid"),
         QStringLiteral("gejmScaleObjectCaption"), QStringLiteral("gejmScaleObjectImage"),
         QStringLiteral("gejmScaleObjectsCaptionsImages"), QStringLiteral("gejmViewGrid"),
         QStringLiteral("gejmViewObjectsImages"), QStringLiteral("gejmViewObjectsCaptions"),
         QStringLiteral("gejmViewLinks"), QStringLiteral("gejmViewBackImage"), QStringLiteral("gejmViewImagesFrames"),
         QStringLiteral("gejmCheckContainerOnObjIns"), QStringLiteral("gejmScrollable"),
         QStringLiteral("gejmScalable"), QStringLiteral("gejmEnableLinks"), QStringLiteral("gejmSmallOSIcons")});
    return t;
}

const TTypeInfo* GEJobModesSet() {
    // The set's description is built from the job mode enum's, so calling this also builds
    // GEJobMode's description if it does not exist yet.
    static const TTypeInfo* t = MakeSetType(QStringLiteral("TGEJobModesSet"), GEJobMode());
    return t;
}

const TTypeInfo* GEBackImageViewStyle() {
    static const TTypeInfo* t = MakeEnumType(QStringLiteral("TGEBackImageViewStyleEnm"),
                                             {QStringLiteral("gebivsNormal"), QStringLiteral("gebivsStretch")});
    return t;
}

const TTypeInfo* GELinkCenterPriority() {
    static const TTypeInfo* t = MakeEnumType(QStringLiteral("TGELinkCenterPriorityEnm"),
                                             {QStringLiteral("gelcpOut"), QStringLiteral("gelcpInp")});
    return t;
}

}  // namespace Types
