#ifndef ROSBA_PORTABLE_CALENDARCLOCK_H
#define ROSBA_PORTABLE_CALENDARCLOCK_H

#include <cstdint>
#include <ctime>

#include "portable/ClockSource.h"

namespace platform {

// A calendar time: seconds since 1970-01-01 00:00:00 UTC, leap seconds not
// counted. It is 64 bits wide so that dates after 2038-01-19 03:14:07 UTC, the
// last second a 32-bit count can name, stay right.
using CalendarTime = std::int64_t;

// The current calendar time.
CalendarTime CalendarNow();

// The 32-bit signed count of seconds of `time`. A time the count cannot hold
// gives the nearest count it can: INT32_MAX (2038-01-19 03:14:07 UTC) for every
// later time, INT32_MIN (1901-12-13 20:45:52 UTC) for every earlier one. The
// count then no longer names the time; convert the CalendarTime itself, not
// the count, when the date matters.
std::int32_t CalendarCount32(CalendarTime time);

// `time` broken down into local time (by the process's time-zone settings, TZ
// included) or into UTC: tm_year is years since 1900, tm_mon 0-11, tm_mday 1-31,
// tm_hour 0-23, tm_min 0-59, tm_sec 0-59 (60 for a leap second where the zone
// rules have one).
//
// The result is the one record that the system's standard conversion fills: the
// caller neither owns nor frees it, and the next conversion in the process, by
// anyone, overwrites it. It is never null: a time the system cannot convert
// (before 1970 on Windows, or so far off that its year does not fit an int)
// gives 1970-01-01 00:00:00 UTC. The system's clock gives no such time.
const std::tm* LocalCalendarTime(CalendarTime time);
const std::tm* UtcCalendarTime(CalendarTime time);

// Where CalendarNow() takes its readings from when not from the system's clock
// (ClockSource.h): from now on it reads `source`, or the system's clock for
// nullptr. Gives back the source that was in use, so that the caller can put it
// back.
using CalendarSource = ClockSource<CalendarTime>;
CalendarSource* UseCalendarSource(CalendarSource* source);

}  // namespace platform

#endif
