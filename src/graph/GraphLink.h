#pragma once

#include "graph/GraphObject.h"
#include "graph/LinkCoords.h"

#include <utility>

// A directed link from an out end to an in end through an ordered list of knees. The ends are
// held by reference (authoritative) and by id (OutId, InpId, kept equal to the ends' ids by
// the graph); a freed end reads nullptr. Made without a graph it is a template and starts from
// the defaults its property table declares; made for a graph it copies that graph's Defaults.Link.
class TkvGELink : public TkvGECustomObj {
    VELMORA_CLASS(TkvGELink)
public:
    static constexpr int kMaxArrowPosPercent = 100;

    TkvGELink();
    explicit TkvGELink(TGEObjectHost* graph);

    qint32 OutId() const { return outId_; }
    void SetOutId(qint32 id) { outId_ = id; }
    qint32 InpId() const { return inpId_; }
    void SetInpId(qint32 id) { inpId_ = id; }
    TkvGECustomObj* OutObj() const { return outObj_; }
    TkvGECustomObj* InpObj() const { return inpObj_; }
    // Attaches both ends and takes their ids. An end that goes away leaves the reference empty.
    void SetEnds(TkvGECustomObj* outObj, TkvGECustomObj* inpObj);
    // Takes the current ids of the ends again.
    void RefreshEndIds();
    // Exchanges the ends (references and ids); the knees keep their order.
    void Invert();
    bool IsAttachedTo(const TkvGECustomObj* object) const { return object && (outObj_ == object || inpObj_ == object); }

    quint8 PenWidth_Out() const { return penWidthOut_; }
    void SetPenWidth_Out(int w) {
        penWidthOut_ = static_cast<quint8>(w);
        Changed();
    }
    quint8 PenWidth_In() const { return penWidthIn_; }
    void SetPenWidth_In(int w) {
        penWidthIn_ = static_cast<quint8>(w);
        Changed();
    }

    TGELinkCoords* Coords() const { return coords_.get(); }
    void SetCoords(TGELinkCoords* coords);
    // Index of the knee the pointer focused, -1 for none.
    int FocusedKnee() const { return focusedKnee_; }
    void SetFocusedKnee(int index) { focusedKnee_ = index; }
    void AddKnee(const QPoint& knee);
    void InsertKnee(int index, const QPoint& knee);
    // Removes the focused knee; nothing when no knee is focused.
    void DeleteFocusedKnee();
    // Moves the focused knee; nothing when no knee is focused.
    void MoveKneeBy(int dx, int dy);

    // Part colours by TGELinkPartColorIndex, arrow colours by TGEArrowColorIndex.
    TColor PartColor(int index) const { return partColors_.at(static_cast<size_t>(index)); }
    void SetPartColor(int index, TColor c) { partColors_.at(static_cast<size_t>(index)) = c; }
    TColor ArrowColor(int index) const { return arrowColors_.at(static_cast<size_t>(index)); }
    void SetArrowColor(int index, TColor c) { arrowColors_.at(static_cast<size_t>(index)) = c; }
    // Position of the split point along the split segment, 0..100; larger values store 100.
    quint8 ArrowPosPercent() const { return arrowPosPercent_; }
    void SetArrowPosPercent(int percent);

    bool IsLink() const override { return true; }

    // The reference point: the split point of the segment that carries the link's centre
    // (the first segment, or the last one when the graph gives priority to the in end).
    QPoint GetPosition() const override;
    // The segment in absolute units that carries the split point: out end to first knee, or
    // last knee to in end when the graph gives priority to the in end; the ends alone without
    // knees.
    std::pair<QPoint, QPoint> SplitSegment() const;
    // The position follows the ends and knees; setting it moves the knees by the difference.
    void SetPosition(int x, int y) override;
    // Moves the knees; the ends stay.
    void MoveBy(int dx, int dy) override;
    QPoint GetCentre(double scaleX, double scaleY) const override;
    void SnapToGrid() override;

    // Besides the common attributes, a link source gives its end ids, end pen widths, knees,
    // part colours, passive and focused arrow colours and ArrowPosPercent.
    void Assign(const TPersistent* source) override;

private:
    qint32 outId_ = -1;
    qint32 inpId_ = -1;
    TComponentRef<TkvGECustomObj> outObj_;
    TComponentRef<TkvGECustomObj> inpObj_;
    quint8 penWidthOut_ = 2;
    quint8 penWidthIn_ = 2;
    std::unique_ptr<TGELinkCoords> coords_;
    int focusedKnee_ = -1;
    std::array<TColor, glpcCount> partColors_{};
    std::array<TColor, gacCount> arrowColors_{0, 0, 0x808080};
    quint8 arrowPosPercent_ = 33;
};

void RegisterGraphLinkClasses();
