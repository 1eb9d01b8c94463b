/*
 * Lets a thin bar resize the docked sibling next to it, either from a mouse drag or from DragTo. A
 * press finds the neighbour and the range its size may take (BeginSizing). Each move with the left
 * button held resizes the neighbour by the pointer's travel since the press (SizeBy). The release
 * forgets the neighbour and fires OnMoved (EndSizing). neighbour_ is the shared state: it is set
 * only between a successful BeginSizing and EndSizing, and SizeBy and EndSizing do nothing without
 * it.
 */
#include "controls/Splitter.h"

#include "controls/ControlEvents.h"
#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"

#include <algorithm>

// A 3-pixel-wide bar docked left with the horizontal split cursor, matching the defaults
// registered for Align and Cursor.
TSplitter::TSplitter(TComponent* owner) : TWidgetControl<QWidget>(owner) {
    SetBounds(0, 0, 3, 100);
    SetAlign(alLeft);
    SetCursor(crHSplit);
}

void TSplitter::SetMinSize(int size) {
    if (size < 0) throw EPropertyError(QStringLiteral("MinSize cannot be negative"));
    minSize_ = size;
}

// Only a split cursor is swapped for the one that fits the new side, so any other cursor that was
// set survives; docked top or bottom gets crVSplit, any other alignment crHSplit.
void TSplitter::AlignChanged() {
    if (Cursor() != crHSplit && Cursor() != crVSplit) return;
    SetCursor(Align() == alTop || Align() == alBottom ? crVSplit : crHSplit);
}

TControl* TSplitter::FindNeighbour() const {
    if (!Parent()) return nullptr;
    const QRect own = BoundsRect();
    // The probe is one pixel outside the splitter on its docking side, at its top-left corner's
    // row or column: a splitter at x = 100 docked left probes x = 99, and one docked right at x =
    // 100 with width 3 probes x = 103.
    QPoint probe = own.topLeft();
    switch (Align()) {
    case alLeft: probe.rx() -= 1; break;
    case alRight: probe.rx() += own.width(); break;
    case alTop: probe.ry() -= 1; break;
    case alBottom: probe.ry() += own.height(); break;
    default: return nullptr;
    }
    const bool towardsStart = Align() == alLeft || Align() == alTop;
    // The first sibling in the parent's control order whose bounds hold the probe wins.
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        TControl* control = Parent()->Controls(i);
        if (control == this || !control->Visible() || !control->Enabled()) continue;
        QRect r = control->BoundsRect();
        // A neighbour squeezed to nothing still counts, on the edge it collapsed to.
        if (r.width() == 0) r.adjust(towardsStart ? -1 : 0, 0, towardsStart ? 0 : 1, 0);
        if (r.height() == 0) r.adjust(0, towardsStart ? -1 : 0, 0, towardsStart ? 0 : 1);
        if (r.contains(probe)) return control;
    }
    return nullptr;
}

bool TSplitter::BeginSizing() {
    neighbour_ = FindNeighbour();
    if (!neighbour_) return false;
    const QRect client = Parent()->ClientRect();
    // maxSize_ starts as the parent's client extent along the drag axis, less MinSize kept for the
    // far side and less every visible control docked on that axis (this splitter included, and the
    // neighbour when it is docked there); adding the neighbour's own size back leaves its current
    // size plus the free space. Example: client width 400, MinSize 30, a left neighbour of 100 and
    // this 3-pixel splitter give 400 - 30 - 100 - 3 + 100 = 367.
    maxSize_ = (Vertical() ? client.width() : client.height()) - minSize_;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        const TControl* control = Parent()->Controls(i);
        if (!control->Visible()) continue;
        if (Vertical() && (control->Align() == alLeft || control->Align() == alRight)) maxSize_ -= control->Width();
        if (!Vertical() && (control->Align() == alTop || control->Align() == alBottom)) maxSize_ -= control->Height();
    }
    startSize_ = Vertical() ? neighbour_->Width() : neighbour_->Height();
    maxSize_ += startSize_;
    return true;
}

void TSplitter::SizeBy(int split) {
    if (!neighbour_) return;
    const bool grows = Align() == alLeft || Align() == alTop;
    // A splitter docked left or top grows its neighbour as it moves right or down; one docked
    // right or bottom shrinks it. The minimum is tested first, so it wins when maxSize_ is below
    // minSize_. Example: start 100 docked left, split -90 gives 10, raised to MinSize 30.
    int size = startSize_ + (grows ? split : -split);
    if (size < minSize_)
        size = minSize_;
    else if (size > maxSize_)
        size = maxSize_;
    const QRect r = neighbour_->BoundsRect();
    switch (Align()) {
    case alLeft: neighbour_->SetBounds(r.left(), r.top(), size, r.height()); break;
    case alTop: neighbour_->SetBounds(r.left(), r.top(), r.width(), size); break;
    // Growing towards the splitter keeps the far edge where it is.
    case alRight: neighbour_->SetBounds(r.left() + r.width() - size, r.top(), size, r.height()); break;
    case alBottom: neighbour_->SetBounds(r.left(), r.top() + r.height() - size, r.width(), size); break;
    default: break;
    }
}

void TSplitter::EndSizing() {
    if (!neighbour_) return;
    // OnMoved fires only for a sizing that found a neighbour, and only after neighbour_ is
    // cleared.
    neighbour_ = nullptr;
    OnMoved({SenderArg(this)});
}

void TSplitter::DragTo(int position) {
    if (!BeginSizing()) return;
    // The split is the distance from the splitter's current left or top to position, as if it were
    // pressed where it stands; a splitter with another alignment fails BeginSizing, because
    // FindNeighbour has no probe for it.
    SizeBy(position - (Vertical() ? Left() : Top()));
    EndSizing();
}

int TSplitter::ParentCoordinate(const QMouseEvent* event) const {
    const QPoint at = mapToParent(event->position().toPoint());
    // Takes x for a splitter docked left or right, and y otherwise.
    return Vertical() ? at.x() : at.y();
}

void TSplitter::mousePressEvent(QMouseEvent* event) {
    // The base handler runs first for every button; only the left button records the press point
    // and starts sizing.
    TWidgetControl<QWidget>::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    downAt_ = ParentCoordinate(event);
    RunGuarded([this] { BeginSizing(); });
}

void TSplitter::mouseMoveEvent(QMouseEvent* event) {
    TWidgetControl<QWidget>::mouseMoveEvent(event);
    if (!neighbour_ || !(event->buttons() & Qt::LeftButton)) return;
    // The splitter itself moves while its neighbour resizes, so the pointer is measured in the
    // parent's coordinates from where the press happened.
    const int split = ParentCoordinate(event) - downAt_;
    RunGuarded([this, split] { SizeBy(split); });
}

void TSplitter::mouseReleaseEvent(QMouseEvent* event) {
    TWidgetControl<QWidget>::mouseReleaseEvent(event);
    // Only a left release ends the sizing; the base handler still sees every release.
    if (event->button() == Qt::LeftButton) RunGuarded([this] { EndSizing(); });
}

void RegisterSplitterClass() {
    // The defaults match what the constructor and the member initialiser set; OnMoved uses the
    // same member for reading and for writing.
    RegisterClass<TSplitter, TControl>(QStringLiteral("TSplitter"))
        .Property(QStringLiteral("Align"), Types::Align(), &TSplitter::Align, &TSplitter::SetAlign)
        .Default(alLeft)
        .Property(QStringLiteral("Cursor"), Types::Cursor(), &TSplitter::Cursor, &TSplitter::SetCursor)
        .Default(crHSplit)
        .Property(QStringLiteral("MinSize"), Types::Integer(), &TSplitter::MinSize, &TSplitter::SetMinSize)
        .Default(30)
        .Property(QStringLiteral("OnMoved"), Types::Method(), &TSplitter::OnMoved, &TSplitter::OnMoved);
}
