/*
 * Checks ProcessClockNow as a wall-time count of milliseconds since the process started, the
 * 32-bit wrapping arithmetic of TicksBetween and TicksAfter, and SteppedProcessClock, which while
 * it lives replaces the clock with readings that start at a given value and add a fixed step each
 * time.
 */
#include "portable/ProcessClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "SteppedProcessClock.h"

namespace {

using platform::ProcessClockNow;
using platform::ProcessTicks;
using testsupport::SteppedProcessClock;

TEST(ProcessClock, CountsFromTheStartOfTheProcess) {
  // Each test runs in a process of its own. Time spent before the first reading
  // counts: a clock that started at its first reading would give 0 here. A count
  // from the boot of the machine or from 1970 would be far larger.
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(250)) {
  }
  const ProcessTicks now = ProcessClockNow();
  EXPECT_GE(now, 250);
  EXPECT_LT(now, 60 * 1000);
}

TEST(ProcessClock, CountsWallTimeInMilliseconds) {
  // A clock of processor time would hardly move while the process sleeps.
  const ProcessTicks before = ProcessClockNow();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const ProcessTicks after = ProcessClockNow();
  EXPECT_GE(after - before, 300);
  EXPECT_LT(after - before, 3000) << "ticks longer than a millisecond?";
}

TEST(ProcessClock, DifferencesOfReadingsWrapLikeA32BitCount) {
  struct Case {
    ProcessTicks earlier;
    ProcessTicks later;
    ProcessTicks ticks;  // later - earlier, modulo 2^32
  };
  // Worked example: from INT_MAX - 99 to INT_MAX is 99 ticks, one more wraps to INT_MIN, and 150
  // more reach INT_MIN + 150, 250 in all. From -1 to INT_MAX is 2^31 ticks, which does not fit and
  // wraps to INT_MIN.
  const Case cases[] = {
      {1000, 1250, 250},
      {1250, 1000, -250},
      {-500, -250, 250},
      {INT_MAX - 99, INT_MIN + 150, 250},
      {INT_MIN + 150, INT_MAX - 99, -250},
      {0, INT_MAX, INT_MAX},
      {-1, INT_MAX, INT_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.earlier) + " -> " + std::to_string(c.later));
    EXPECT_EQ(platform::TicksBetween(c.earlier, c.later), c.ticks);
    // TicksAfter undoes TicksBetween: adding the difference to the earlier reading gives the later
    // one, across the wrap too.
    EXPECT_EQ(platform::TicksAfter(c.earlier, c.ticks), c.later);
  }
}

TEST(ProcessClock, SteppedClockGivesItsReadingsInOrder) {
  struct Case {
    const char* name;
    ProcessTicks first;
    ProcessTicks step;
    std::vector<ProcessTicks> readings;
  };
  const Case cases[] = {
      {"steps forward", 1000, 250, {1000, 1250, 1500, 1750}},
      {"stands still", 42, 0, {42, 42, 42}},
      {"steps back", 0, -7, {0, -7, -14}},
      {"wraps like a 32-bit count", INT_MAX - 1, 1, {INT_MAX - 1, INT_MAX, INT_MIN, INT_MIN + 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SteppedProcessClock clock(c.first, c.step);
    std::vector<ProcessTicks> got;
    // Each call of ProcessClockNow takes one reading; the clock returns `first`, then each earlier
    // reading plus `step`.
    for (std::size_t i = 0; i < c.readings.size(); ++i) got.push_back(ProcessClockNow());
    EXPECT_EQ(got, c.readings);
    EXPECT_EQ(clock.Readings(), static_cast<long>(c.readings.size()));
  }
}

TEST(ProcessClock, SetDecidesTheNextReading) {
  SteppedProcessClock clock(5, 10);
  EXPECT_EQ(ProcessClockNow(), 5);
  // Set fixes the next reading only; the step still applies after it, giving 12345 then 12355.
  clock.Set(12345);
  EXPECT_EQ(ProcessClockNow(), 12345);
  EXPECT_EQ(ProcessClockNow(), 12355);
  EXPECT_EQ(clock.Readings(), 3);
}

TEST(ProcessClock, DestructionPutsBackTheClockBefore) {
  {
    SteppedProcessClock outer(1000000, 0);
    {
      SteppedProcessClock inner(-5, 0);
      EXPECT_EQ(ProcessClockNow(), -5);
    }
    // The inner clock's destruction put the outer one back; its single reading shows that readings
    // of the inner clock were not counted there.
    EXPECT_EQ(ProcessClockNow(), 1000000);
    EXPECT_EQ(outer.Readings(), 1);
  }
  // With both stepped clocks gone the process clock is back, within the same bounds as the first
  // test.
  const ProcessTicks system = ProcessClockNow();
  EXPECT_GE(system, 0);
  EXPECT_LT(system, 60 * 1000);
}

}  // namespace
