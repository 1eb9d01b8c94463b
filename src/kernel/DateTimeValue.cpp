#include "kernel/DateTimeValue.h"

#include <QDateTime>

#include <limits>

namespace {

// Days from 30 December 1899 to 1 January 1970.
constexpr double kUnixEpochDay = 25569.0;

// Local clock minus UTC at `utcMSecs`, in milliseconds. Time zones change their offsets on
// quarter hours, so the answer is kept for the quarter hour last asked about: a series of points
// close in time asks the time zone once.
qint64 LocalOffsetMSecs(qint64 utcMSecs) {
    constexpr qint64 kQuarterHour = 900000;
    static qint64 cachedQuarter = std::numeric_limits<qint64>::min();
    static qint64 cachedOffset = 0;
    const qint64 quarter = utcMSecs >= 0 ? utcMSecs / kQuarterHour : (utcMSecs + 1) / kQuarterHour - 1;
    if (quarter != cachedQuarter) {
        cachedOffset = static_cast<qint64>(QDateTime::fromMSecsSinceEpoch(quarter * kQuarterHour).offsetFromUtc()) * 1000;
        cachedQuarter = quarter;
    }
    return cachedOffset;
}

}  // namespace

double NowDateTime() { return MSecsToDateTime(QDateTime::currentMSecsSinceEpoch()); }

qint64 DateTimeToMSecs(double value) {
    const auto local = static_cast<qint64>((value - kUnixEpochDay) * kMSecsPerDay + (value >= kUnixEpochDay ? 0.5 : -0.5));
    return local - LocalOffsetMSecs(local - LocalOffsetMSecs(local));
}

double MSecsToDateTime(qint64 msecs) {
    return kUnixEpochDay + static_cast<double>(msecs + LocalOffsetMSecs(msecs)) / kMSecsPerDay;
}
