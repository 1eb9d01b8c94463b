#pragma once

#include "controls/WidgetControl.h"

#include <QWidget>

// A bar between a docked control and the rest of its parent: dragging it resizes that
// neighbour, the control docked on the same side right before the splitter.
class TSplitter : public TWidgetControl<QWidget> {
    VELMORA_CLASS(TSplitter)
public:
    explicit TSplitter(TComponent* owner = nullptr);

    // Smallest size the drag leaves to the neighbour and to the space on the other side.
    int MinSize() const { return minSize_; }
    void SetMinSize(int size);

    // Acts as a user's drag: presses the splitter where it is, moves it along its axis to
    // `position` (its new left when docked left or right, its new top when docked top or
    // bottom) and releases it. Does nothing for other alignments or without a neighbour.
    void DragTo(int position);

    // Fired when a drag that resized the neighbour ends.
    TMethod OnMoved;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void AlignChanged() override;

private:
    bool Vertical() const { return Align() == alLeft || Align() == alRight; }
    // The visible, enabled sibling that touches the splitter on its docking side.
    TControl* FindNeighbour() const;
    // Finds the neighbour and the room it may take; false when there is nothing to resize.
    bool BeginSizing();
    // Resizes the neighbour for a drag of `split` pixels from where the sizing began.
    void SizeBy(int split);
    void EndSizing();
    int ParentCoordinate(const QMouseEvent* event) const;

    int minSize_ = 30;
    TComponentRef<TControl> neighbour_;
    int startSize_ = 0;
    int maxSize_ = 0;
    int downAt_ = 0;
};

void RegisterSplitterClass();
