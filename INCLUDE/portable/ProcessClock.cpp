#include "portable/ProcessClock.h"

#include <chrono>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point Origin() noexcept {
  static const Clock::time_point origin = Clock::now();
  return origin;
}

// Takes the origin while the program is being loaded, before main, so that the
// count starts with the process and not with its first reading.
[[maybe_unused]] const Clock::time_point kOriginAtLoad = Origin();

ClockSeam<ProcessTicks> seam;

}  // namespace

ProcessTicks ProcessClockNow() {
  return seam.Read([] {
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - Origin());
    return static_cast<ProcessTicks>(static_cast<std::uint32_t>(elapsed.count()));
  });
}

ProcessClockSource* UseProcessClockSource(ProcessClockSource* source) { return seam.Use(source); }

}  // namespace platform
