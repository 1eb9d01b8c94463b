/*
 * Keeps a ring of (time, value) records and a chart series showing the last Depth milliseconds of
 * them. Each SetValue goes through Record, which stamps the value with the clock and stores it at
 * writePos_, then Redraw trims old points from the series and appends the records it does not show
 * yet, each through the OnBeforeAddXY handler. SetDepth and Reset restart the ring; writePos_ and
 * lastPos_ walk it in order and wrap at Depth. Properties are registered on the base class, which
 * the recording class extends.
 */
#include "services/TrendBuf.h"

#include "controls/Chart.h"
#include "controls/ChartSeries.h"
#include "controls/Control.h"
#include "controls/ControlEvents.h"
#include "kernel/ClassInfo.h"
#include "kernel/DateTimeValue.h"
#include "kernel/Exceptions.h"
#include "kernel/TypeInfo.h"

#include <algorithm>

namespace Types {

const TTypeInfo* TrendBufOptions() {
    static const TTypeInfo* t = MakeSetType(
        QStringLiteral("TTrendBufOptions"), MakeEnumType(QStringLiteral("TTrendBufOption"), {"tboAutoBtmAxis", "tboDontDraw"}));
    return t;
}

const TTypeInfo* BeforeAddXYEvent() {
    static const TTypeInfo* t = MakeMethodType(QStringLiteral("TBeforeAddXYEvent"));
    return t;
}

}  // namespace Types

void TkvTrendBuf_::SetSeries(TChartSeries* series) { series_ = series; }

// Accepts 1 to kMaxDepth inclusive; 0 or 3600001 raise EPropertyError.
void TkvTrendBuf_::RequireDepthInRange(quint32 depth) {
    if (depth < 1 || depth > kMaxDepth)
        throw EPropertyError(QStringLiteral("Depth must be from 1 to %1: %2").arg(kMaxDepth).arg(depth));
}

void TkvTrendBuf_::SetDepth(quint32 depth) {
    RequireDepthInRange(depth);
    depth_ = depth;
}

TkvTrendBuf::TkvTrendBuf(TComponent* owner) : TkvTrendBuf_(owner), clock_(NowDateTime) {
    fillTime_ = clock_();
    // Depth converted from milliseconds to date-time units: the span that Redraw keeps on the
    // series.
    window_ = depth_ / kMSecsPerDay;
}

void TkvTrendBuf::SetValue(double value) { Record(value); }

void TkvTrendBuf::SetDepth(quint32 depth) {
    RequireDepthInRange(depth);
    // The same depth leaves the ring and the series as they are.
    if (depth == depth_) return;
    depth_ = depth;
    // The old ring goes at once; the new one grows as values arrive.
    std::vector<TRecord>().swap(ring_);
    fillTime_ = clock_();
    if (series_) series_->Clear();
    writePos_ = 0;
    lastPos_ = -1;
    window_ = depth_ / kMSecsPerDay;
}

void TkvTrendBuf::SetSeries(TChartSeries* series) {
    TkvTrendBuf_::SetSeries(series);
    // Only a non-null series is changed; its X values are the clock's date-time values.
    if (series) series->SetXValuesDateTime(true);
}

void TkvTrendBuf::SetOptions(TTrendBufOptions options) { options_ = options; }

void TkvTrendBuf::Reset() {
    // Unlike SetDepth, this keeps the ring's memory and the series' points, and lets the bottom
    // axis switch happen once more.
    writePos_ = 0;
    lastPos_ = -1;
    ring_.clear();
    fillTime_ = clock_();
    autoBottomAxis_ = true;
}

void TkvTrendBuf::SetBoundControl(TControl* control) { boundControl_ = control; }

void TkvTrendBuf::FillRing(double time) {
    // Every existing slot gets `time` with value 0; Redraw calls this when the clock goes back.
    for (TRecord& record : ring_) record = {time, 0};
    fillTime_ = time;
}

void TkvTrendBuf::Record(double value) {
    const double now = clock_();
    value_ = value;
    // Without a series the value is kept, but nothing is recorded.
    if (!series_) return;
    // Once the clock passes the first slot's time plus the window, the bottom axis becomes
    // automatic; this happens once until Reset.
    if (autoBottomAxis_ && now > FirstSlotTime() + window_) {
        if (TChart* chart = series_->ParentChart()) chart->BottomAxis()->SetAutomatic(true);
        autoBottomAxis_ = false;
    }
    const auto at = static_cast<size_t>(writePos_);
    // writePos_ never exceeds ring_.size(): it is either an old slot to overwrite or the next slot
    // to append.
    if (at < ring_.size())
        ring_[at] = {now, value};
    else {
        // Grown in steps, never beyond Depth slots.
        if (ring_.size() == ring_.capacity())
            ring_.reserve(std::min<size_t>(depth_, std::max<size_t>(16, 2 * ring_.capacity())));
        ring_.push_back({now, value});
    }
    lastPos_ = writePos_;
    // Wraps at Depth: with Depth 3 the positions go 0, 1, 2, 0.
    writePos_ = static_cast<quint32>(lastPos_) + 1 == depth_ ? 0 : lastPos_ + 1;
    Redraw(now);
}

void TkvTrendBuf::AddRecord(const TRecord& record) {
    // Called only from Redraw, which has already checked series_. A valid true result from the
    // handler skips the point.
    if (OnBeforeAddXY.Assigned()) {
        const QVariant processed = OnBeforeAddXY({SenderArg(this), SenderArg(series_.Get()), record.time, record.value,
                                                  QString(), series_->SeriesColor(), false});
        if (processed.isValid() && processed.toBool()) return;
    }
    series_->AddXY(record.time, record.value);
}

void TkvTrendBuf::Redraw(double now) {
    // A hidden bound control skips drawing. The points catch up on the next draw, because the
    // series then takes every record newer than it shows.
    if (boundControl_ && !boundControl_->Visible()) return;
    if ((options_ & TrendBufOptionBit(tboDontDraw)) || !series_ || lastPos_ < 0) return;
    TChartSeries& series = *series_;
    const TRecord& last = ring_[static_cast<size_t>(lastPos_)];
    // An empty series takes only the newest record.
    if (series.PointCount() == 0) {
        AddRecord(last);
        return;
    }
    // The window is measured back from the newest record, not from `now`.
    const double windowStart = last.time - window_;
    const double newest = series.XValue(series.PointCount() - 1);
    if (now < newest) {  // the clock went back: start over
        series.Clear();
        FillRing(now);
        return;
    }
    double shownUpTo = newest;
    // Points older than the window are trimmed. When even the newest shown point is before the
    // window, the series is emptied and only records inside the window are added.
    if (series.XValue(0) < windowStart) {
        if (windowStart >= newest) {
            series.Clear();
            shownUpTo = windowStart;
        } else {
            // Example: X values 1, 2, 3, 5 with the window starting at 2.5 give first = 3, so two
            // points go and 3 and 5 remain.
            int first = 0;
            while (first < series.PointCount() && series.XValue(first) < windowStart) ++first;
            // The last point before the window stays, so the line reaches the window's edge.
            if (first < series.PointCount() && first > 1) series.DeleteFirst(first - 1);
        }
    }
    // The records not shown yet: those later than what the series shows, oldest first, and at
    // least the newest one (values written within one clock tick share their time).
    int start = lastPos_;
    // Steps back from the newest slot while records are newer than shownUpTo, stopping after a
    // full turn of the ring.
    for (int prev = Prev(start); prev != lastPos_ && ring_[static_cast<size_t>(prev)].time > shownUpTo;
         prev = Prev(prev))
        start = prev;
    for (int index = start;; index = Next(index)) {
        const TRecord& record = ring_[static_cast<size_t>(index)];
        // A slot with time 0 has never held a record, so the walk ends there.
        if (record.time == 0) break;
        AddRecord(record);
        if (index == lastPos_) break;
    }
}

// SetValue, SetDepth, SetSeries and SetOptions are virtual, so for a TkvTrendBuf the registered
// setters reach its overrides. The Depth default of 120000 matches depth_'s initializer.
void RegisterTrendBufClasses() {
    RegisterClass<TkvTrendBuf_, TComponent>(QStringLiteral("TkvTrendBuf_"))
        .Property(QStringLiteral("Value"), Types::Double(), &TkvTrendBuf_::Value, &TkvTrendBuf_::SetValue)
        .Property(QStringLiteral("Active"), Types::Boolean(), &TkvTrendBuf_::Active, &TkvTrendBuf_::SetActive)
        .Default(false)
        .Property(QStringLiteral("Depth"), Types::Cardinal(), &TkvTrendBuf_::Depth, &TkvTrendBuf_::SetDepth)
        .Default(120000)
        .Property(QStringLiteral("Series"), TChartSeries::StaticClass()->TypeInfo(), &TkvTrendBuf_::Series,
                  &TkvTrendBuf_::SetSeries)
        .Property(QStringLiteral("Options"), Types::TrendBufOptions(), &TkvTrendBuf_::Options,
                  &TkvTrendBuf_::SetOptions)
        .Default(0)
        .Property(QStringLiteral("OnBeforeAddXY"), Types::BeforeAddXYEvent(), &TkvTrendBuf_::OnBeforeAddXY,
                  &TkvTrendBuf_::OnBeforeAddXY);
    RegisterClass<TkvTrendBuf, TkvTrendBuf_>(QStringLiteral("TkvTrendBuf"));
}
