#ifndef ROSBA_TESTS_SUPPORT_FIXEDCALENDARCLOCK_H
#define ROSBA_TESTS_SUPPORT_FIXEDCALENDARCLOCK_H

#include "portable/CalendarClock.h"

namespace testsupport {

// While an object of this class lives, platform::CalendarNow() gives its time
// instead of the system's, until Set() gives it another. Its destruction puts
// back the clock that was in use before (normally the system's). Objects may be
// nested; use one at a time.
//
//   testsupport::ScopedTimeZone zone(testsupport::kUtc);
//   testsupport::FixedCalendarClock clock(1704618303);  // 2024-01-07 09:05:03 UTC
//   CppCas().Ascii();                                    // "2024-01-07  09:05:03"
class FixedCalendarClock final : public platform::CalendarSource {
 public:
  explicit FixedCalendarClock(platform::CalendarTime time);
  ~FixedCalendarClock();
  FixedCalendarClock(const FixedCalendarClock&) = delete;
  FixedCalendarClock& operator=(const FixedCalendarClock&) = delete;

  // Every later reading gives `time`.
  void Set(platform::CalendarTime time) { time_ = time; }
  // How many readings have been taken from this clock.
  long Readings() const { return readings_; }

  platform::CalendarTime Read() override;

 private:
  platform::CalendarTime time_;
  long readings_ = 0;
  platform::CalendarSource* replaced_;
};

}  // namespace testsupport

#endif
