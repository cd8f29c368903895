/*
 * Installs itself as the calendar source on construction, reinstalls the source it replaced on
 * destruction, and counts each reading.
 */
#include "FixedCalendarClock.h"

namespace testsupport {

FixedCalendarClock::FixedCalendarClock(platform::CalendarTime time)
    : time_(time), replaced_(platform::UseCalendarSource(this)) {}

FixedCalendarClock::~FixedCalendarClock() { platform::UseCalendarSource(replaced_); }

platform::CalendarTime FixedCalendarClock::Read() {
  ++readings_;
  return time_;
}

}  // namespace testsupport
