/*
 * Checks three rules for RINEX 3 lines. isGlonassEpochLine needs an upper-case 'R', at least 23
 * bytes, and blank bytes between the fields. EpochSecondsNotZero reads only offsets 21 and 22 of
 * such a line. BeginsRecord is true unless the line starts with a blank.
 */
#include "Rinex3Record.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rinex::BeginsRecord;
using rinex::EpochSecondsNotZero;
using rinex::isGlonassEpochLine;

// Lines of real files and lines that only look like a GLONASS epoch line.
TEST(Rinex3Record, GlonassEpochLines) {
  struct Case {
    const char* name;
    std::string line;
    bool epoch;
  } cases[] = {
      {"a mixed file", "R10 2021 01 01 07 15 00-6.517861038446e-05-0.000000000000e+00", true},
      {"a GLONASS file with D exponents",
       "R07 2020 06 03 00 15 00-5.896110087633D-05 0.000000000000D+00", true},
      {"exactly 23 bytes", "R05 2021 01 01 00 15 30", true},
      {"22 bytes", "R05 2021 01 01 00 15 3", false},
      {"a zero byte within 23 bytes", std::string("R05 2021 01 01 00 15 3\0 1.0", 27), false},
      {"another system", "S36 2021 01 01 01 28 00 0.000000000000e+00", false},
      {"GPS", "G09 2022 06 08 09 59 44-3.301920369267E-04", false},
      {"lower case", "r05 2021 01 01 00 15 30", false},
      {"a tab at offset 3", "R05\t2021 01 01 00 15 30", false},
      {"a tab at offset 20", "R05 2021 01 01 00 15\t30", false},
      {"a byte above 127 for a blank", "R05 2021 01 01\xa0" "00 15 30", false},
      {"a RINEX 2 first line", " 5 21  1  1  0 15 30.0-0.428774093133D-03", false},
      {"a RINEX 4 frame line", "> EPH R05 FDMA", false},
      {"an orbit line", "    -1.158823828125E+04-5.671300888062E-01 0.000000000000E+00", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isGlonassEpochLine(c.line.c_str()), c.epoch);
  }
}

// As the table shows, only a leading blank is skipped: a sign, tab, point or letter before the
// digit makes the result false, while a letter after the digit does not.
TEST(Rinex3Record, TheSecondsOfAnEpochLine) {
  struct Case {
    const char* seconds;  // offsets 21-22
    bool notZero;
  } cases[] = {
      {"30", true}, {"05", true}, {" 5", true}, {"5 ", true}, {"59", true}, {"5a", true},
      {"00", false}, {"  ", false}, {"0 ", false}, {" 0", false}, {"a5", false},
      {"-5", false}, {"+5", false}, {"\t5", false}, {".5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    // What follows offset 22 is not read: a digit there would count otherwise.
    const std::string line = std::string("R05 2021 01 01 00 15 ") + c.seconds + "1.0";
    // ASSERT stops the row here, so the seconds rule is only ever tested on a line that passes as
    // an epoch line.
    ASSERT_TRUE(isGlonassEpochLine(line.c_str()));
    EXPECT_EQ(EpochSecondsNotZero(line.c_str()), c.notZero);
  }
}

TEST(Rinex3Record, ALineThatDoesNotBeginWithABlankBeginsARecord) {
  EXPECT_TRUE(BeginsRecord("R05 2021 01 01 00 15 30"));
  EXPECT_TRUE(BeginsRecord("C05 2021 01 01 00 00 00"));
  // An empty line begins a record too, because only a blank at offset 0 rules a line out; a tab
  // does not.
  EXPECT_TRUE(BeginsRecord(""));
  EXPECT_TRUE(BeginsRecord("\t-1.158823828125E+04"));
  EXPECT_FALSE(BeginsRecord("    -1.158823828125E+04-5.671300888062E-01"));
  EXPECT_FALSE(BeginsRecord(" "));
}

}  // namespace
