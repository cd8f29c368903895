/*
 * Checks two record rules against RINEX 2 lines: isFirstLine decides whether a line opens a
 * record, and SecondsNotZero, asked only of such lines, decides whether the seconds field drops
 * the record. The first test is a table of real and deliberately broken lines. The second
 * generates 20000 seconds fields and compares each answer with what strtod reads from the field
 * once that value is narrowed to float. Together they pin down the layout: at least 21 characters,
 * white space at offsets 2 and 17, a point at offset 20, and seconds read from offset 17.
 */
#include "Rinex2Record.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using rinex::isFirstLine;
using rinex::SecondsNotZero;

// Lines of real files and lines made to break the layout, with what the rules
// make of them: a record's first line, and then whether its seconds drop it.
TEST(Rinex2Record, FirstLinesAndTheirSeconds) {
  // The dropped field is read only for rows whose first is true, so rows that are not first lines
  // carry false there without meaning.
  struct Case {
    const char* name;
    std::string line;
    bool first;
    bool dropped;  // for a first line
  } cases[] = {
      {"a merged daily file",
       " 1 19  3 20  0 15  0.0 0.410741195083D-04 0.000000000000D+00 0.000000000000D+00", true,
       false},
      {"the leap seconds on the epoch",
       " 4 16  6  6 12 15 17.0 0.171833671629D-03 0.909494701773D-12 0.432000000000D+05", true,
       true},
      {"20 seconds", " 7 19  3 20 13 15 20.0-0.602407380939D-04-0.000000000000D+00", true, true},
      {"numbers without a leading zero", " 1 06  1  6 23 45  0.0 -.857058912516D-04", true, false},
      {"month and day with leading zeros", "24 22 08 11 11 45  0.0 0.108333304524D-03", true,
       false},
      {"E exponents", " 2 09  4  1  0 15  0.0 0.206762924790E-04-0.272848410532E-11", true, false},
      {"0.1 as a float lies above the double 0.1", " 1 19 12 10  0 15  0.1", true, true},
      {"-0.0", " 1 19 12 10  0 15 -0.0", true, false},
      {"a negative second", " 1 19 12 10  0 15 -1.0", true, true},
      {"no number", " 1 19 12 10  0 15   . ", true, false},
      {"no hexadecimal", " 1 19 12 10  0 15 0x.8", true, false},
      {"below 0.1", " 1 19 12 10  0 15  5.E-2", true, false},
      {"beyond the float range", " 1 19 12 10  0 15  9.9e99", true, true},
      {"tab, vertical tab, form feed and CR are white space", " 1\t19\v12\f10\r 0 15 30.0", true,
       true},
      {"exactly 21 characters", " 1 19 12 10  0 15 30.", true, true},
      {"20 characters", " 1 19 12 10  0 15 30", false, false},
      {"no white space at offset 2", "11919 12 10  0 15 30.0", false, false},
      {"a byte above 127 is not white space", " 1 19 12 10\xa0 0 15 30.0", false, false},
      {"offset 17 is not white space", " 1 19 12 10  0 15100.0", false, false},
      {"a comma for the point", " 1 19 12 10  0 15 30,0", false, false},
      {"a zero byte before offset 21", std::string(" 1 19 12 10  0 15 3\0.0", 22), false, false},
      {"a RINEX 3 epoch line", "R05 2021 01 01 00 15 30 1.0", false, false},
      {"an orbit line", "   -0.181828626149D+05 0.273056575462D+01", false, false},
      {"empty", "", false, false},
      // Where the digits alone decide and where the number must be read.
      {"8 fraction digits below 0.1", " 1 19 12 10  0 15  0.09999999", true, false},
      {"9 fraction digits that round to 0.1", " 1 19 12 10  0 15  0.099999998", true, true},
      {"9 fraction digits that stay below 0.1", " 1 19 12 10  0 15  0.099999997", true, false},
      {"a tenth after many zeros", " 1 19 12 10  0 15 00.100000000", true, true},
      {"a whole digit after zeros", " 1 19 12 10  0 15 00.0 10", true, false},
      {"a plus sign below 0.1", " 1 19 12 10  0 15 +0.05", true, false},
      {"a minus sign on a tenth", " 1 19 12 10  0 15 -0.1", true, true},
      {"an exponent that makes it small", " 1 19 12 10  0 15 30.0e-3", true, false},
      {"an exponent that makes it large", " 1 19 12 10  0 15  0.0E+5", true, false},
      {"an e without digits is no exponent", " 1 19 12 10  0 15 30.0e", true, true},
      {"a D is no exponent", " 1 19 12 10  0 15  0.5D-01", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isFirstLine(c.line.c_str()), c.first);
    if (c.first) {
      // SecondsNotZero is asked only of lines that isFirstLine accepts, which is the order a
      // caller must keep.
      EXPECT_EQ(SecondsNotZero(c.line.c_str()), c.dropped);
    }
  }
}

// Generated fields of every decimal form, against the C library's reading of
// them: the digits decide only where that is exact.
TEST(Rinex2Record, SecondsAsTheStandardConversionReadsThem) {
  // A fixed seed makes every run generate the same 20000 fields, so a failing field shows up again
  // on the next run.
  std::mt19937 random(20191210);
  // Each character of `from` is equally likely, so a character that appears twice is drawn twice
  // as often.
  const auto pick = [&random](const char* from) {
    const std::string choices(from);
    return choices[random() % choices.size()];
  };
  const auto digits = [&](std::size_t most) {
    std::string text(random() % (most + 1), ' ');
    // The pool holds five zeros, four nines and one 1, so the numbers tend to cluster around round
    // values, where reading the digits alone is most likely to go wrong.
    for (char& c : text) c = pick("0000099991");
    return text;
  };
  // Three of the nine entries are empty, so most fields have no exponent; "e" and "E-" have no
  // digits, and strtod stops before them.
  const char* const exponents[] = {"", "", "", "e-1", "E+0", "e1", "e", "E-", "e-12"};
  for (int i = 0; i < 20000; ++i) {
    std::string field(random() % 3, ' ');
    if (random() % 4 == 0) field += pick("+-");
    field += digits(3);
    // Fractions just below 0.1 as often as any: where rounding decides.
    if (random() % 4 == 0) {
      // This builds a fraction such as ".0" plus three nines plus "8", giving 0.09998, just below
      // 0.1. With nine nines the value becomes 0.099999999998, which as a float rounds to 0.1f;
      // that float lies above the double 0.1, so the record counts as dropped.
      field += ".0" + std::string(random() % 11, '9') + pick("0123456789");
    } else if (random() % 3 != 0) {
      // In two of the three remaining cases a point follows with up to 11 digits; otherwise the
      // field has no fraction.
      field += "." + digits(11);
    }
    field += exponents[random() % (sizeof exponents / sizeof *exponents)];
    // strtod stops at each of these characters; "D" is the RINEX exponent letter, which strtod
    // does not read as an exponent.
    field += pick(" D-x");
    SCOPED_TRACE(testing::PrintToString(field));
    const double value = std::strtod(field.c_str(), nullptr);
    // The range test comes first, so a value above FLT_MAX, such as 9.9e99, counts as not zero
    // without being cast to float; any other value counts as not zero only if its float magnitude
    // exceeds the double 0.1.
    const bool expected = std::fabs(value) > FLT_MAX || std::fabs(static_cast<float>(value)) > 0.1;
    // Seventeen '#' bytes fill offsets 0 to 16, so the field starts at offset 17, where
    // SecondsNotZero reads the seconds.
    EXPECT_EQ(SecondsNotZero((std::string(17, '#') + field).c_str()), expected);
  }
}

}  // namespace
