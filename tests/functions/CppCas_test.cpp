/*
 * Tests the CppCas stopwatch, its calendar readers and text layouts, and its Pocakaj wait, all
 * against test clocks that count their readings. A SteppedProcessClock gives its first value and
 * then adds its step at each reading, in ticks of one millisecond, and Set fixes the next value. A
 * FixedCalendarClock gives the calendar time it holds. Each test checks the results and also the
 * number of readings, so a change that reads a clock once too often, or not at all, fails. The
 * stopwatch clock is built after the CppCas object in several tests, which shows that construction
 * takes no process-clock reading.
 */
#include "functions/CppCas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "FixedCalendarClock.h"
#include "SteppedProcessClock.h"
#include "TimeZone.h"

namespace {

using testsupport::kUtc;
using testsupport::kCentralEurope;
using testsupport::kUsEastern;
using testsupport::FixedCalendarClock;
using testsupport::SteppedProcessClock;

// 2024-01-07 08:05:03 UTC: 09:05:03 in Central Europe, an hour ahead of UTC.
constexpr platform::CalendarTime kJanuarySeventh = 1704614703;

// ---- Stopwatch ----

TEST(CppCasStopwatch, StopMeasuresFromStartInSeconds) {
  // One stopwatch run: start is the reading taken by Start, start + step the one taken by Stop,
  // and seconds is their difference over 1000.
  struct Case {
    const char* name;
    platform::ProcessTicks start;
    platform::ProcessTicks step;
    double seconds;
  };
  // The wrap case starts 99 ticks below INT_MAX, so the Stop reading passes the top of the 32-bit
  // count. Stop still gives 250 ticks, which shows the difference is taken across the wrap. The
  // last case spans 0 to INT_MAX ticks, which is 2147483.647 s.
  const Case cases[] = {
      {"250 ticks", 1000, 250, 0.25},
      {"12.345 s", 0, 12345, 12.345},
      {"no tick", 777, 0, 0.0},
      {"negative readings", -500, 250, 0.25},
      {"across the wrap of the 32-bit count", INT_MAX - 99, 250, 0.25},
      {"the longest interval", 0, INT_MAX, 2147483.647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CppCas cas;
    SteppedProcessClock clock(c.start, c.step);
    cas.Start();
    EXPECT_EQ(cas.Stop(), c.seconds);
    // Exactly two readings: one by Start and one by Stop.
    EXPECT_EQ(clock.Readings(), 2);
  }
}

// Stop on a stopwatch that was never started, or that is already stopped, gives 0 and does not
// read the clock. So the count stays at the two readings of the one Start and Stop pair.
TEST(CppCasStopwatch, StopOnAStoppedStopwatchReturnsZeroWithoutReadingTheClock) {
  SteppedProcessClock clock(1000, 250);
  CppCas fresh;
  EXPECT_EQ(fresh.Stop(), 0.0);
  EXPECT_EQ(clock.Readings(), 0);

  CppCas stopped;
  stopped.Start();
  EXPECT_EQ(stopped.Stop(), 0.25);
  EXPECT_EQ(stopped.Stop(), 0.0);
  EXPECT_EQ(clock.Readings(), 2);
}

// With step 0 each reading is whatever Set fixed. The second Start reads 5000 and Stop reads 5400,
// so 400 ticks give 0.4 and the first start reading of 1000 is dropped.
TEST(CppCasStopwatch, StartAgainReplacesTheStartReading) {
  SteppedProcessClock clock(1000, 0);
  CppCas cas;
  cas.Start();
  clock.Set(5000);
  cas.Start();
  clock.Set(5400);
  EXPECT_EQ(cas.Stop(), 0.4);
}

TEST(CppCasStopwatch, StoppedStopwatchStartsAgain) {
  SteppedProcessClock clock(0, 1500);
  CppCas cas;
  cas.Start();                 // 0
  EXPECT_EQ(cas.Stop(), 1.5);  // 1500
  cas.Start();                 // 3000
  EXPECT_EQ(cas.Stop(), 1.5);  // 4500
}

// The copy takes the original's start reading of 3000 and takes no reading of its own. It stops at
// 3750, giving 0.75. The original stops at 4000, giving 1.0. The copy's second Stop gives 0
// without a reading, so there are three readings in all.
TEST(CppCasStopwatch, CopyOfARunningStopwatchMeasuresFromTheStartOfTheOriginal) {
  SteppedProcessClock clock(3000, 0);
  CppCas original;
  original.Start();
  const CppCas& source = original;
  CppCas copy(source);
  clock.Set(3750);
  EXPECT_EQ(copy.Stop(), 0.75);
  clock.Set(4000);
  EXPECT_EQ(original.Stop(), 1.0);  // the original kept running
  EXPECT_EQ(copy.Stop(), 0.0);
  EXPECT_EQ(clock.Readings(), 3);
}

// Copies of stopped stopwatches stay stopped and read nothing. The only two readings come from
// used.Start and used.Stop.
TEST(CppCasStopwatch, CopyOfAStoppedStopwatchIsStopped) {
  SteppedProcessClock clock(0, 100);
  CppCas fresh;
  CppCas copyOfFresh(fresh);
  EXPECT_EQ(copyOfFresh.Stop(), 0.0);

  CppCas used;
  used.Start();
  used.Stop();
  CppCas copyOfUsed(used);
  EXPECT_EQ(copyOfUsed.Stop(), 0.0);
  EXPECT_EQ(clock.Readings(), 2);
}

// The calendar clock is built first, so the default constructor's calendar reading is counted. The
// copy, the stopwatch calls and a zero wait add none.
TEST(CppCasStopwatch, TakesNoCalendarReading) {
  FixedCalendarClock calendar(kJanuarySeventh);
  CppCas cas;
  CppCas copy(cas);
  SteppedProcessClock clock(0, 1);
  cas.Start();
  cas.Stop();
  cas.Pocakaj(0);
  EXPECT_EQ(calendar.Readings(), 1);  // the one of the default constructor
}

// ---- Calendar readings and text layouts ----

struct DateCase {
  // One calendar case: monthIndex counts from 0 for January. Ascii puts two blanks between date
  // and time, and rxAscii shows the same instant in UTC as YYYYMMDD HHMMSS.
  const char* name;
  const char* zone;
  platform::CalendarTime time;
  std::int32_t year, monthIndex, day, hour, minute, second;
  const char* local;      // Ascii
  const char* localDate;  // AsciiDate
  const char* utc;        // rxAscii
};

// In the US Eastern case, 00:30 UTC on 2024-01-01 is five hours earlier locally, 19:30 on
// 2023-12-31, so the local and UTC dates differ. The last two rows show that a time past 2^31 and
// a five-digit year are still laid out whole.
const DateCase kDates[] = {
    {"January in a zone an hour ahead of UTC", kCentralEurope, kJanuarySeventh,  //
     2024, 0, 7, 9, 5, 3, "2024-01-07  09:05:03", "2024-01-07", "20240107 080503 UTC"},
    {"summer time", kCentralEurope, 1719792000,  //
     2024, 6, 1, 2, 0, 0, "2024-07-01  02:00:00", "2024-07-01", "20240701 000000 UTC"},
    {"local date a day behind UTC", kUsEastern, 1704069000,  //
     2023, 11, 31, 19, 30, 0, "2023-12-31  19:30:00", "2023-12-31", "20240101 003000 UTC"},
    {"the epoch", kUtc, 0,  //
     1970, 0, 1, 0, 0, 0, "1970-01-01  00:00:00", "1970-01-01", "19700101 000000 UTC"},
    {"the last second of a 32-bit count", kUtc, INT32_MAX,  //
     2038, 0, 19, 3, 14, 7, "2038-01-19  03:14:07", "2038-01-19", "20380119 031407 UTC"},
    {"the second after it", kUtc, platform::CalendarTime{INT32_MAX} + 1,  //
     2038, 0, 19, 3, 14, 8, "2038-01-19  03:14:08", "2038-01-19", "20380119 031408 UTC"},
    {"summer time after 2038", kUsEastern, 2163035648,  //
     2038, 6, 17, 23, 14, 8, "2038-07-17  23:14:08", "2038-07-17", "20380718 031408 UTC"},
    {"the last second of year 9999", kUtc, 253402300799,  //
     9999, 11, 31, 23, 59, 59, "9999-12-31  23:59:59", "9999-12-31", "99991231 235959 UTC"},
    {"a five-digit year takes its room", kUtc, 253402300800,  //
     10000, 0, 1, 0, 0, 0, "10000-01-01  00:00:00", "10000-01-01", "100000101 000000 UTC"},
};

TEST(CppCasCalendar, NumberReadersGiveTheLocalTime) {
  for (const DateCase& d : kDates) {
    SCOPED_TRACE(d.name);
    testsupport::ScopedTimeZone zone(d.zone);
    FixedCalendarClock clock(d.time);
    CppCas cas;
    EXPECT_EQ(cas.LetoDt(), d.year);
    EXPECT_EQ(cas.MesecDt(), d.monthIndex);
    EXPECT_EQ(cas.DanDt(), d.day);
    EXPECT_EQ(cas.Ura(), d.hour);
    EXPECT_EQ(cas.Min(), d.minute);
    EXPECT_EQ(cas.Sec(), d.second);
  }
}

TEST(CppCasCalendar, TextLayoutsToTheByte) {
  for (const DateCase& d : kDates) {
    SCOPED_TRACE(d.name);
    testsupport::ScopedTimeZone zone(d.zone);
    FixedCalendarClock clock(d.time);
    CppCas cas;
    EXPECT_EQ(std::string(cas.Ascii()), d.local);
    EXPECT_EQ(std::string(cas.AsciiDate()), d.localDate);
    EXPECT_EQ(std::string(cas.rxAscii()), d.utc);
  }
}

// No reader keeps the constructor's reading: each of the ten calls below takes a fresh one. This
// is checked by moving the clock across a year end between calls and by the final count of 1 + 10.
TEST(CppCasCalendar, EveryCallReadsTheClockAnew) {
  testsupport::ScopedTimeZone zone(kUtc);
  FixedCalendarClock clock(kJanuarySeventh);  // 2024-01-07 08:05:03 UTC
  CppCas cas;
  EXPECT_EQ(clock.Readings(), 1);

  clock.Set(1735689599);  // 2024-12-31 23:59:59 UTC
  EXPECT_EQ(cas.Sec(), 59);
  clock.Set(1735689600);  // 2025-01-01 00:00:00 UTC
  EXPECT_EQ(cas.Min(), 0);
  EXPECT_EQ(cas.LetoDt(), 2025);
  clock.Set(1735689599);
  EXPECT_EQ(cas.LetoDt(), 2024);
  EXPECT_EQ(cas.MesecDt(), 11);
  EXPECT_EQ(cas.DanDt(), 31);
  EXPECT_EQ(cas.Ura(), 23);
  EXPECT_EQ(std::string(cas.AsciiDate()), "2024-12-31");
  clock.Set(1735689600);
  EXPECT_EQ(std::string(cas.Ascii()), "2025-01-01  00:00:00");
  EXPECT_EQ(std::string(cas.rxAscii()), "20250101 000000 UTC");
  EXPECT_EQ(clock.Readings(), 1 + 10);
}

TEST(CppCasCalendar, CopyTakesNoReadingOfItsOwn) {
  FixedCalendarClock clock(kJanuarySeventh);
  CppCas original;
  CppCas copy(original);
  EXPECT_EQ(clock.Readings(), 1);
}

// Ascii, rxAscii and AsciiDate all return the same buffer of this object, and each call overwrites
// what the last one wrote. A second object has a buffer of its own, so its Ascii leaves the first
// text as it was.
TEST(CppCasCalendar, LayoutsShareTheObjectsOwnText) {
  testsupport::ScopedTimeZone zone(kCentralEurope);
  FixedCalendarClock clock(kJanuarySeventh);
  CppCas cas;
  CppCas other;
  char* const first = cas.Ascii();
  clock.Set(kJanuarySeventh + 1);
  char* const second = cas.Ascii();
  EXPECT_EQ(first, second);
  EXPECT_EQ(std::string(first), "2024-01-07  09:05:04");

  char* const utc = cas.rxAscii();
  EXPECT_EQ(utc, first);
  EXPECT_EQ(std::string(first), "20240107 080504 UTC");
  char* const date = cas.AsciiDate();
  EXPECT_EQ(date, first);
  EXPECT_EQ(std::string(first), "2024-01-07");

  // Another object has its own text.
  clock.Set(0);
  EXPECT_NE(other.Ascii(), first);
  EXPECT_EQ(std::string(first), "2024-01-07");
}

// ---- Pocakaj ----
// On a stepped clock: that the process clock keeps real time is its own test's
// to show (ProcessClock_test), and a real wait here would only keep a processor
// busy.

TEST(CppCasPocakaj, WaitsOnTheProcessClock) {
  // One wait: first is the reading that sets the deadline, and each later reading adds step.
  // readings counts them all up to the first one at or past the deadline.
  struct Case {
    const char* name;
    platform::ProcessTicks first;
    platform::ProcessTicks step;
    std::int32_t s;
    long readings;  // the one that set the deadline included
  };
  // Tracing the cases: a zero or negative wait still takes one reading after the deadline. With
  // step 7 from 1000, the deadline is 3000 and the first reading past it is 3002, after 286 steps,
  // so 287 readings. Past the wrap, ten steps of 100 reach the wrapped deadline, so 11 readings.
  // For INT32_MAX seconds the third reading, 2147483000, already ends the wait, so the wait is cut
  // short.
  const Case cases[] = {
      {"no wait", 5000, 0, 0, 2},
      {"a negative wait", 5000, 0, -5, 2},
      {"the most negative wait", 5000, 0, INT32_MIN, 2},
      {"two seconds, tick by tick", 1000, 1, 2, 2001},
      {"two seconds, the deadline passed between readings", 1000, 7, 2, 287},  // 3002
      {"two seconds, a reading right on the deadline", 1000, 1000, 2, 3},
      {"a deadline past the wrap of the count", INT_MAX - 500, 100, 1, 11},
      {"longer than a 32-bit count of ms can span: cut", 0, 1073741500, INT32_MAX, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SteppedProcessClock clock(c.first, c.step);
    CppCas cas;
    cas.Pocakaj(c.s);
    EXPECT_EQ(clock.Readings(), c.readings);
  }
}

// The wait's own readings come from the same clock, so Stop measures 2000 ticks from the start at
// 0 and not only the part before the wait.
TEST(CppCasPocakaj, LeavesARunningStopwatchRunning) {
  SteppedProcessClock clock(0, 500);
  CppCas cas;
  cas.Start();                 // 0
  cas.Pocakaj(1);              // 500 (deadline 1500), 1000, 1500
  EXPECT_EQ(cas.Stop(), 2.0);  // 2000
}

}  // namespace
