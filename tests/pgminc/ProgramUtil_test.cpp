/*
 * Tests StartProg and EndProg in separate processes against a stepped process clock, with the
 * program name defined below as the library expects. StartProg with its flag set writes a start
 * line on standard error. EndProg reports the seconds since the last StartProg with three
 * decimals, on standard error, standard output or both, depending on its two flags. The tests also
 * check the stream state these calls leave on standard error, and that standard output is flushed
 * before anything is written on standard error.
 */
#include "pgminc/ProgramUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>

#include "Process.h"
#include "SteppedProcessClock.h"
#include "StreamState.h"
#include "Texts.h"

// This test program's name, as every program that links the library defines it:
// not the tool's, so that a library that wrote "Rosba" itself would fail here.
const char prgutil::kProgramName[] = "Nadir";

namespace {

using testsupport::kEquals110;

// The end line EndProg writes on standard error, spelled as the program writes it, with the
// seconds inserted.
std::string EndErr(const char* seconds) {
  return std::string("Nadir     ++ ***** SUCCESFULLY ENDING PROGRAM [") + seconds + " s] *****\n\n";
}

// The end block on standard output: the program name padded to 10 columns between two rules of
// '='.
std::string EndOut(const char* seconds) {
  return kEquals110 + "\nPROGRAM:     Nadir     ***** SUCCESFULLY ENDED [" + seconds +
         " s] *****\n" + kEquals110 + "\n\n";
}

struct RunCase {
  const char* name;
  std::function<void()> run;
  std::string out;
  std::string err;
};

TEST(ProgramUtil, StartAndEndOfARun) {
  // In the first case the start reads 1000 and the end reads 13345, so 12345 ticks give "12.345".
  // Both end reports show the same value. An end with no start, or a second end, reports 0.000. A
  // second start replaces the first: 6500 - 5000 gives 1.500. An empty start text leaves "++" with
  // nothing after it.
  const RunCase cases[] = {
      {"a run of 12.345 s, both reports",
       [] {
         testsupport::SteppedProcessClock clock(1000, 12345);
         StartProg(true, " CORRECT EPHEMERIS");
         EndProg(true, true);
       },
       EndOut("12.345"), "\nNadir     ++ CORRECT EPHEMERIS\n" + EndErr("12.345")},
      {"quiet start, closing line only",
       [] {
         testsupport::SteppedProcessClock clock(0, 12345);
         StartProg(false, "unused");
         EndProg(false, true);
       },
       EndOut("12.345"), ""},
      {"standard error only",
       [] {
         testsupport::SteppedProcessClock clock(0, 250);
         StartProg(false, "");
         EndProg(true, false);
       },
       "", EndErr("0.250")},
      {"no start reports 0.000 s",
       [] {
         testsupport::SteppedProcessClock clock(0, 12345);
         EndProg(true, true);
       },
       EndOut("0.000"), EndErr("0.000")},
      {"a second end reports 0.000 s",
       [] {
         testsupport::SteppedProcessClock clock(0, 2000);
         StartProg(false, "");
         EndProg(false, false);
         EndProg(true, true);
       },
       EndOut("0.000"), EndErr("0.000")},
      {"a restart counts from the second start",
       [] {
         testsupport::SteppedProcessClock clock(0, 0);
         StartProg(false, "");
         clock.Set(5000);
         StartProg(false, "");
         clock.Set(6500);
         EndProg(true, false);
       },
       "", EndErr("1.500")},
      {"an empty line ends with the two plus signs",
       [] {
         testsupport::SteppedProcessClock clock(0, 0);
         StartProg(true, "");
       },
       "", "\nNadir     ++\n"},
      {"both flags clear write nothing",
       [] {
         testsupport::SteppedProcessClock clock(0, 1000);
         StartProg(false, "x");
         EndProg(false, false);
       },
       "", ""},
  };
  for (const RunCase& row : cases) {
    SCOPED_TRACE(row.name);
    const auto result = testsupport::RunFunction(row.run);
    testsupport::ExpectRun(result, 0, row.out, row.err);
  }
}

TEST(ProgramUtil, StandardErrorStateLeftBehind) {
  // The end line leaves standard error in fixed notation with three decimals and right alignment,
  // which the probe shows as "2.500". The start line restores only right alignment. Quiet calls
  // touch standard error not at all, so the '*' fill and left alignment survive.
  const RunCase cases[] = {
      {"the end line leaves fixed notation, three decimals, right alignment",
       [] {
         testsupport::SteppedProcessClock clock(0, 0);
         std::cerr << std::left;
         EndProg(true, false);
         testsupport::ProbeStreamNotation(std::cerr);
       },
       "", EndErr("0.000") + "x  y 2.500 7"},
      {"fixed notation replaces a scientific one",
       [] {
         testsupport::SteppedProcessClock clock(0, 0);
         std::cerr << std::scientific;
         EndProg(true, false);
         testsupport::ProbeStreamNotation(std::cerr);
       },
       "", EndErr("0.000") + "x  y 2.500 7"},
      {"the start line leaves right alignment only",
       [] {
         testsupport::SteppedProcessClock clock(0, 0);
         std::cerr << std::left;
         StartProg(true, " go");
         testsupport::ProbeStreamNotation(std::cerr);
       },
       "", "\nNadir     ++ go\nx  y 2.5 7"},
      {"quiet calls leave standard error alone",
       [] {
         testsupport::SteppedProcessClock clock(0, 0);
         std::cerr << std::left;
         std::cerr.fill('*');
         StartProg(false, "");
         EndProg(false, true);
         testsupport::ProbeStreamNotation(std::cerr);
       },
       EndOut("0.000"), "xy** 2.5 7"},
  };
  for (const RunCase& row : cases) {
    SCOPED_TRACE(row.name);
    const auto result = testsupport::RunFunction(row.run);
    testsupport::ExpectRun(result, 0, row.out, row.err);
  }
}

TEST(ProgramUtil, ReportsOnStandardErrorFlushStandardOutputFirst) {
  // In both cases the pending text precedes the report, which shows that standard output is
  // flushed first.
  const RunCase cases[] = {
      {"start",
       [] {
         testsupport::SteppedProcessClock clock(0, 0);
         StartProg(true, " go");
       },
       "\nNadir     ++ go\n", ""},
      {"end",
       [] {
         testsupport::SteppedProcessClock clock(0, 0);
         EndProg(true, false);
       },
       EndErr("0.000"), ""},
  };
  for (const RunCase& row : cases) {
    SCOPED_TRACE(row.name);
    const auto result = testsupport::RunAfterPendingOutput(row.run);
    EXPECT_EQ(result.out, testsupport::kPending + row.out);
  }
}

}  // namespace
