#pragma once

#include "graph/GraphObject.h"

// An object with its own absolute position (the centre, in unscaled graph units) and its own
// image scale.
class TkvGECustomNodal : public TkvGECustomObj {
    VELMORA_CLASS(TkvGECustomNodal)
public:
    TColor FrameColor_In() const { return frameColorIn_; }
    void SetFrameColor_In(TColor c) { frameColorIn_ = c; }
    double ScaleByX() const { return scaleByX_; }
    void SetScaleByX(double s) {
        scaleByX_ = s;
        Changed();
    }
    double ScaleByY() const { return scaleByY_; }
    void SetScaleByY(double s) {
        scaleByY_ = s;
        Changed();
    }
    qint32 AbsX() const { return absX_; }
    virtual void SetAbsX(qint32 x);
    qint32 AbsY() const { return absY_; }
    virtual void SetAbsY(qint32 y);

    QPoint GetPosition() const override { return {absX_, absY_}; }
    void SetPosition(int x, int y) override;
    void MoveBy(int dx, int dy) override;
    QPoint GetCentre(double scaleX, double scaleY) const override;
    void SnapToGrid() override;

    // Besides the common attributes, a nodal source gives its position, FrameColor_In and scales.
    void Assign(const TPersistent* source) override;

protected:
    TkvGECustomNodal() = default;

private:
    TColor frameColorIn_ = 0;
    double scaleByX_ = 1.0;
    double scaleByY_ = 1.0;
    qint32 absX_ = 0;
    qint32 absY_ = 0;
};

// Node behaviour: the position is the centre of the node's picture.
class TkvGECustomNode : public TkvGECustomNodal {
    VELMORA_CLASS(TkvGECustomNode)
public:
    // When true the image follows the graph scale even where the job mode does not ask for it.
    bool ScaleAlwaysByGE() const { return scaleAlwaysByGE_; }
    void SetScaleAlwaysByGE(bool v) {
        scaleAlwaysByGE_ = v;
        Changed();
    }

protected:
    TkvGECustomNode() = default;

private:
    bool scaleAlwaysByGE_ = false;
};

// The node class made by the editor and the file reader. Made without a graph it is a template
// and starts from the defaults its property table declares; made for a graph it copies that
// graph's Defaults.Node.
class TkvGENode : public TkvGECustomNode {
    VELMORA_CLASS(TkvGENode)
public:
    TkvGENode();
    explicit TkvGENode(TGEObjectHost* graph, int absX = 0, int absY = 0);
};

void RegisterGraphNodeClasses();
