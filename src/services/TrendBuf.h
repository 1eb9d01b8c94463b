#pragma once

#include "kernel/Component.h"
#include "kernel/ComponentRef.h"

#include <functional>
#include <vector>

class TChartSeries;
class TControl;
class TTypeInfo;

enum TTrendBufOption { tboAutoBtmAxis, tboDontDraw };
// Set of TTrendBufOption: bit i stands for the option with ordinal i.
using TTrendBufOptions = quint32;
constexpr TTrendBufOptions TrendBufOptionBit(TTrendBufOption o) { return 1u << static_cast<int>(o); }

namespace Types {
const TTypeInfo* TrendBufOptions();
// Handler arguments: Sender, ASeries, X, Y, AXLabel, AColor; a true result (blProcessed) keeps
// the buffer from adding the point.
const TTypeInfo* BeforeAddXYEvent();
}  // namespace Types

// The published side of a trend buffer.
class TkvTrendBuf_ : public TComponent {
    VELMORA_CLASS(TkvTrendBuf_)
public:
    // The longest window: one hour of milliseconds, at most that many recorded points.
    static constexpr quint32 kMaxDepth = 3600000;

    explicit TkvTrendBuf_(TComponent* owner = nullptr) : TComponent(owner) {}

    double Value() const { return value_; }
    virtual void SetValue(double value) { value_ = value; }
    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    quint32 Depth() const { return depth_; }
    // A Depth below 1 or above kMaxDepth is refused.
    virtual void SetDepth(quint32 depth);
    TChartSeries* Series() const { return series_; }
    virtual void SetSeries(TChartSeries* series);
    TTrendBufOptions Options() const { return options_; }
    virtual void SetOptions(TTrendBufOptions options) { options_ = options; }

    TMethod OnBeforeAddXY;

protected:
    static void RequireDepthInRange(quint32 depth);

    double value_ = 0;
    quint32 depth_ = 120000;
    TComponentRef<TChartSeries> series_;
    TTrendBufOptions options_ = 0;

private:
    bool active_ = false;
};

// Records a stream of timed values in a ring of Depth slots and keeps its chart series showing
// the newest Depth milliseconds of them: every write of Value appends a point stamped with the
// current time and drops the points that left the window, keeping one just before its start.
// The ring grows as values arrive, up to Depth slots; a slot not written yet counts as holding
// the time of the last reset and 0.
class TkvTrendBuf : public TkvTrendBuf_ {
    VELMORA_CLASS(TkvTrendBuf)
public:
    explicit TkvTrendBuf(TComponent* owner = nullptr);

    // Records (value, now) and redraws.
    void SetValue(double value) override;
    // Another depth empties the ring and clears the series; a Depth out of range is refused.
    void SetDepth(quint32 depth) override;
    // Makes the series' X values date-time values.
    void SetSeries(TChartSeries* series) override;
    void SetOptions(TTrendBufOptions options) override;
    // Forgets what was recorded: every slot holds the current time and 0.
    void Reset();

    // While `control` is set and hidden, nothing is drawn.
    void SetBoundControl(TControl* control);
    // The clock that stamps values, in date-time values; the local clock unless replaced.
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

    // Memory the ring takes, in bytes.
    size_t RingBytes() const { return ring_.capacity() * sizeof(TRecord); }

private:
    struct TRecord {
        double time = 0;
        double value = 0;
    };

    void Record(double value);
    // Brings the series up to the ring at time `now`.
    void Redraw(double now);
    void AddRecord(const TRecord& record);
    void FillRing(double time);
    double FirstSlotTime() const { return ring_.empty() ? fillTime_ : ring_.front().time; }
    int Prev(int index) const { return index == 0 ? static_cast<int>(ring_.size()) - 1 : index - 1; }
    int Next(int index) const { return index + 1 == static_cast<int>(ring_.size()) ? 0 : index + 1; }

    std::vector<TRecord> ring_;
    int writePos_ = 0;
    int lastPos_ = -1;
    double fillTime_ = 0;  // the time of the slots not written yet
    double window_ = 0;    // Depth milliseconds as a date-time span
    bool autoBottomAxis_ = true;
    TComponentRef<TControl> boundControl_;
    std::function<double()> clock_;
};

void RegisterTrendBufClasses();
