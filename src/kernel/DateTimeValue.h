#pragma once

#include <QtGlobal>

// Date-time values as stored forms and Prolog programs exchange them: days since 30 December 1899
// on the local clock, the fraction being the time of day.
double NowDateTime();
// Milliseconds since the Unix epoch (UTC) of a local date-time value, as time axes take them.
qint64 DateTimeToMSecs(double value);
double MSecsToDateTime(qint64 msecs);
constexpr double kMSecsPerDay = 86400000.0;
