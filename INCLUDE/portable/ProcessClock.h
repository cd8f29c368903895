#ifndef ROSBA_PORTABLE_PROCESSCLOCK_H
#define ROSBA_PORTABLE_PROCESSCLOCK_H

#include <cstdint>

#include "portable/ClockSource.h"

namespace platform {

// A count of process-clock ticks: milliseconds, 1000 to the second.
using ProcessTicks = std::int32_t;

// The elapsed wall time of the process in milliseconds, counted from the moment
// the program was loaded. It goes on while the process sleeps or waits for input
// (it is not processor time) and never jumps with the calendar clock. The count
// is 32 bits wide: after 2^31 ms (about 24.8 days) it wraps to the most negative
// count and goes on from there, so the difference of two readings, taken
// modulo 2^32, stays right for any interval shorter than that.
ProcessTicks ProcessClockNow();

// `later` minus `earlier` as a 32-bit count, taken modulo 2^32: right for every
// interval shorter than 2^31 ticks, also across the wrap of the count.
inline ProcessTicks TicksBetween(ProcessTicks earlier, ProcessTicks later) {
  // Unsigned arithmetic wraps without overflow; the conversion back is modulo
  // 2^32 on every compiler this program is built with (and by the language from
  // C++20 on).
  return static_cast<ProcessTicks>(static_cast<std::uint32_t>(later) -
                                   static_cast<std::uint32_t>(earlier));
}

// The count `ticks` after `reading`, taken modulo 2^32 in the same way.
inline ProcessTicks TicksAfter(ProcessTicks reading, ProcessTicks ticks) {
  return static_cast<ProcessTicks>(static_cast<std::uint32_t>(reading) +
                                   static_cast<std::uint32_t>(ticks));
}

// Where ProcessClockNow() takes its readings from when not from the system's
// clock (ClockSource.h): from now on it reads `source`, or the system's clock
// for nullptr. Gives back the source that was in use, so that the caller can
// put it back.
using ProcessClockSource = ClockSource<ProcessTicks>;
ProcessClockSource* UseProcessClockSource(ProcessClockSource* source);

}  // namespace platform

#endif
