#ifndef ROSBA_TESTS_SUPPORT_STEPPEDPROCESSCLOCK_H
#define ROSBA_TESTS_SUPPORT_STEPPEDPROCESSCLOCK_H

#include "portable/ProcessClock.h"

namespace testsupport {

// While an object of this class lives, platform::ProcessClockNow() gives its
// readings instead of the system's: the first reading is `first`, every later
// one `step` ticks more (step 0: a clock that stands still), and Set() decides
// the next reading outright. Its destruction puts back the clock that was in use
// before (normally the system's). Objects may be nested; use one at a time.
//
//   testsupport::SteppedProcessClock clock(0, 12345);  // start reads 0, stop 12345
//   cas.Start();
//   double seconds = cas.Stop();                       // 12.345
//
// A clock that does not advance never ends a wait for a time to come.
class SteppedProcessClock final : public platform::ProcessClockSource {
 public:
  SteppedProcessClock(platform::ProcessTicks first, platform::ProcessTicks step);
  ~SteppedProcessClock();
  SteppedProcessClock(const SteppedProcessClock&) = delete;
  SteppedProcessClock& operator=(const SteppedProcessClock&) = delete;

  // The next reading gives `next`; later readings step on from there.
  void Set(platform::ProcessTicks next) { next_ = next; }
  // How many readings have been taken from this clock.
  long Readings() const { return readings_; }

  platform::ProcessTicks Read() override;

 private:
  platform::ProcessTicks next_;
  platform::ProcessTicks step_;
  long readings_ = 0;
  platform::ProcessClockSource* replaced_;
};

}  // namespace testsupport

#endif
