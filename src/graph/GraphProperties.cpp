/*
 * Registers the graph classes and TkvGE's published properties with the class-info builder. Each
 * Property call pairs a name and type with a getter and optional setter, and a chained
 * Stored(false) or Default(...) applies to the property named just before it. Indexed properties
 * for the three background line and square levels are built in loops, each naming its level from 1
 * to 3. RegisterGEClasses registers TkvCustomGE, then TkvGE under it, and passes TkvGE's builder
 * on to add the properties.
 */
#include "graph/Graph.h"
#include "graph/GraphDefaults.h"
#include "graph/GraphLMs.h"
#include "graph/ImageList.h"
#include "graph/RubberBand.h"
#include "kernel/ClassInfo.h"

// A null argument leaves the present defaults as they are. Otherwise the values go into the
// graph's own Defaults object through Assign, and the argument itself is not kept.
void TkvGE::SetDefaults(TkvGEDefaults* defaults) {
    if (defaults) Defaults()->Assign(defaults);
}

namespace {

// The type of properties that may hold any persistent object, used for the caption and hint
// editors.
const TTypeInfo* AnyObject() { return ClassInfoOf<TPersistent>()->TypeInfo(); }
const TTypeInfo* ImageListType() { return TkvImageList::StaticClass()->TypeInfo(); }

// The pieces the host sets (rubber band, image packs, URL) are marked Stored(false). The counters
// and object extents read through their getters, and any written value goes to IgnoreCounterWrite.
// The _AbsMouse pair, CaptionEditor, HintEditor and ImagesPackL have a getter only. Properties
// with no Default call, such as the scales, ARunClause and Caption, have no recorded default here.
void RegisterGraphProperties(TClassBuilder<TkvGE>& b) {
    using G = TkvGE;
    // The host sets its shared pieces on every graph it makes, so files do not name them.
    b.Property(QStringLiteral("RubberBand"), TkvRubberBand::StaticClass()->TypeInfo(), &G::RubberBand, &G::SetRubberBand)
        .Stored(false)
        .Property(QStringLiteral("ImagesPack"), ImageListType(), &G::ImagesPack, &G::SetImagesPack)
        .Stored(false)
        .Property(QStringLiteral("MyURL"), Types::FileName(), &G::MyURL, &G::SetMyURL)
        .Stored(false)
        .Property(QStringLiteral("Images_OS_Large"), ImageListType(), &G::Images_OS_Large, &G::SetImages_OS_Large)
        .Stored(false)
        .Property(QStringLiteral("Images_OS_Small"), ImageListType(), &G::Images_OS_Small, &G::SetImages_OS_Small)
        .Stored(false)
        .Property(QStringLiteral("ARunClause"), Types::String(), &G::ARunClause, &G::SetARunClause)
        .Property(QStringLiteral("APaint"), Types::Boolean(), &G::APaint, &G::SetAPaint)
        .Default(0)
        .Property(QStringLiteral("AELMs"), TGELMsList::StaticClass()->TypeInfo(), &G::AELMs, &G::SetAELMs)
        .Property(QStringLiteral("Visible"), Types::Boolean(), &G::Visible, &G::SetVisible)
        .Default(0)
        .Property(QStringLiteral("_Running"), Types::Boolean(), &G::Running, &G::SetRunning)
        .Default(0)
        .Property(QStringLiteral("_TryFinish"), Types::Boolean(), &G::TryFinish, &G::SetTryFinish)
        .Default(0)
        .Property(QStringLiteral("_NodesCount"), Types::Integer(), &G::NodesCount, &G::IgnoreCounterWrite)
        .Default(0)
        .Property(QStringLiteral("_LinksCount"), Types::Integer(), &G::LinksCount, &G::IgnoreCounterWrite)
        .Default(0)
        .Property(QStringLiteral("_NodalsCount"), Types::Integer(), &G::NodalsCount, &G::IgnoreCounterWrite)
        .Default(0)
        .Property(QStringLiteral("_ObjsCount"), Types::Integer(), &G::ObjsCount, &G::IgnoreCounterWrite)
        .Default(0)
        .Property(QStringLiteral("_MaxObjectX"), Types::Integer(), &G::MaxObjectX, &G::IgnoreCounterWrite)
        .Default(0)
        .Property(QStringLiteral("_MaxObjectY"), Types::Integer(), &G::MaxObjectY, &G::IgnoreCounterWrite)
        .Default(0)
        .Property(QStringLiteral("_MinObjectX"), Types::Integer(), &G::MinObjectX, &G::IgnoreCounterWrite)
        .Default(0)
        .Property(QStringLiteral("_MinObjectY"), Types::Integer(), &G::MinObjectY, &G::IgnoreCounterWrite)
        .Default(0)
        .Property(QStringLiteral("_MouseX"), Types::Integer(), &G::MouseX, &G::SetMouseX)
        .Stored(false)
        .Property(QStringLiteral("_MouseY"), Types::Integer(), &G::MouseY, &G::SetMouseY)
        .Stored(false)
        .Property(QStringLiteral("_AbsMouseX"), Types::Integer(), &G::AbsMouseX)
        .Stored(false)
        .Property(QStringLiteral("_AbsMouseY"), Types::Integer(), &G::AbsMouseY)
        .Stored(false)
        .Property(QStringLiteral("_PaintTime"), Types::Cardinal(), &G::PaintTime, &G::SetPaintTime)
        .Default(0)
        .Property(QStringLiteral("_PaintsCount"), Types::Cardinal(), &G::PaintsCount, &G::SetPaintsCount)
        .Stored(false)
        .Property(QStringLiteral("Defaults"), TkvGEDefaults::StaticClass()->TypeInfo(), &G::Defaults, &G::SetDefaults)
        .Property(QStringLiteral("BackImageURL"), Types::ImageFileName(), &G::BackImageURL, &G::SetBackImageURL)
        .Property(QStringLiteral("WinX"), Types::Integer(), &G::WinX, &G::SetWinX)
        .Default(0)
        .Property(QStringLiteral("WinY"), Types::Integer(), &G::WinY, &G::SetWinY)
        .Default(0)
        .Property(QStringLiteral("ScaleByX"), Types::Double(), &G::ScaleByX, &G::SetScaleByX)
        .Property(QStringLiteral("ScaleByY"), Types::Double(), &G::ScaleByY, &G::SetScaleByY)
        .Property(QStringLiteral("ScaleFont"), Types::Double(), &G::ScaleFont, &G::SetScaleFont)
        .Property(QStringLiteral("DScaleByX_Hard"), Types::Double(), &G::DScaleByX_Hard, &G::SetDScaleByX_Hard)
        .Property(QStringLiteral("DScaleByY_Hard"), Types::Double(), &G::DScaleByY_Hard, &G::SetDScaleByY_Hard)
        .Property(QStringLiteral("DScaleByX_Soft"), Types::Double(), &G::DScaleByX_Soft, &G::SetDScaleByX_Soft)
        .Property(QStringLiteral("DScaleByY_Soft"), Types::Double(), &G::DScaleByY_Soft, &G::SetDScaleByY_Soft)
        .Property(QStringLiteral("Hint"), Types::String(), &G::Hint, &G::SetHint)
        .Property(QStringLiteral("Caption"), Types::Caption(), &G::Caption, &G::SetCaption)
        .Property(QStringLiteral("JobMode"), Types::GEJobModesSet(), &G::JobMode, &G::SetJobMode)
        .Default(kInitialJobMode)
        .Property(QStringLiteral("CaptionEditor"), AnyObject(), &G::CaptionEditor)
        .Property(QStringLiteral("HintEditor"), AnyObject(), &G::HintEditor)
        .Property(QStringLiteral("BackColor"), Types::Color(), &G::BackColor, &G::SetBackColor)
        .Default(0xFFFFFF);
    // Default colours by level index: level 0 becomes "BackLine1Color" with 0xEEEEEE, and level 2
    // becomes "BackLine3Color" with 0xE7DB96. The index passed to the builder is the same level
    // that BackLineColor and SetBackLineColor receive.
    const TColor lineColors[] = {0xEEEEEE, 0xDADADA, 0xE7DB96};
    for (int level = 0; level < 3; ++level)
        b.IndexedProperty(QStringLiteral("BackLine%1Color").arg(level + 1), Types::Color(), level, &G::BackLineColor,
                          &G::SetBackLineColor)
            .Default(lineColors[level]);
    // Every level's line width defaults to 1.
    for (int level = 0; level < 3; ++level)
        b.IndexedProperty(QStringLiteral("BackLine%1Width").arg(level + 1), Types::Byte(), level, &G::BackLineWidth,
                          &G::SetBackLineWidth)
            .Default(1);
    // Default square sizes by level: 14, 28 and 112, so each level's square is a whole multiple of
    // the one below (2 x 14, then 4 x 28).
    const qint32 squares[] = {14, 28, 112};
    for (int level = 0; level < 3; ++level)
        b.IndexedProperty(QStringLiteral("BackSquare%1Width").arg(level + 1), Types::Integer(), level,
                          &G::BackSquareWidth, &G::SetBackSquareWidth)
            .Default(squares[level]);
    // The heights share the widths' array, so each level's default cell is square.
    for (int level = 0; level < 3; ++level)
        b.IndexedProperty(QStringLiteral("BackSquare%1Height").arg(level + 1), Types::Integer(), level,
                          &G::BackSquareHeight, &G::SetBackSquareHeight)
            .Default(squares[level]);
    // The chain starts again on b after the loops. These properties continue the same Stored and
    // Default pattern.
    b.Property(QStringLiteral("BackPenStyle"), Types::Cardinal(), &G::BackPenStyle, &G::SetBackPenStyle)
        .Default(0)
        .Property(QStringLiteral("BackSquareLinesDrawMask"), Types::Byte(), &G::BackSquareLinesDrawMask,
                  &G::SetBackSquareLinesDrawMask)
        .Default(0)
        .Property(QStringLiteral("BackImageViewStyle"), Types::GEBackImageViewStyle(), &G::BackImageViewStyle,
                  &G::SetBackImageViewStyle)
        .Default(gebivsNormal)
        .Property(QStringLiteral("LinkCenterPriority"), Types::GELinkCenterPriority(), &G::LinkCenterPriority,
                  &G::SetLinkCenterPriority)
        .Default(gelcpOut)
        .Property(QStringLiteral("LinkOutPartColor_Passive"), Types::Color(), &G::LinkOutPartColor_Passive,
                  &G::SetLinkOutPartColor_Passive)
        .Default(0x800000)
        .Property(QStringLiteral("LinkInPartColor_Passive"), Types::Color(), &G::LinkInPartColor_Passive,
                  &G::SetLinkInPartColor_Passive)
        .Default(0x800000)
        .Property(QStringLiteral("LinkArrowXScale"), Types::Double(), &G::LinkArrowXScale, &G::SetLinkArrowXScale)
        .Property(QStringLiteral("LinkArrowYScale"), Types::Double(), &G::LinkArrowYScale, &G::SetLinkArrowYScale)
        .Property(QStringLiteral("ObjHintDX"), Types::Integer(), &G::ObjHintDX, &G::SetObjHintDX)
        .Default(0)
        .Property(QStringLiteral("ObjHintDY"), Types::Integer(), &G::ObjHintDY, &G::SetObjHintDY)
        .Default(9)
        .Property(QStringLiteral("ImagesPackL"), ImageListType(), &G::ImagesPackL);
}

}  // namespace

// TkvCustomGE is registered under TComponent first, then TkvGE under TkvCustomGE.
void RegisterGEClasses() {
    RegisterClass<TkvCustomGE, TComponent>(QStringLiteral("TkvCustomGE"));
    // The builder RegisterClass returns is the one that receives TkvGE's property list.
    auto graph = RegisterClass<TkvGE, TkvCustomGE>(QStringLiteral("TkvGE"));
    RegisterGraphProperties(graph);
}
