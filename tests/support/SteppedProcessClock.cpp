/*
 * Installs this clock as the process clock source for its lifetime and restores the replaced one
 * on destruction; each Read returns the pending value, then steps it on.
 */
#include "SteppedProcessClock.h"

namespace testsupport {

SteppedProcessClock::SteppedProcessClock(platform::ProcessTicks first,
                                         platform::ProcessTicks step)
    : next_(first), step_(step), replaced_(platform::UseProcessClockSource(this)) {}

SteppedProcessClock::~SteppedProcessClock() { platform::UseProcessClockSource(replaced_); }

platform::ProcessTicks SteppedProcessClock::Read() {
  const platform::ProcessTicks reading = next_;
  // Stepping after the reading is taken makes the first reading exactly `first`: with first 0 and
  // step 12345, the readings go 0, 12345, 24690.
  next_ = platform::TicksAfter(next_, step_);
  ++readings_;
  return reading;
}

}  // namespace testsupport
