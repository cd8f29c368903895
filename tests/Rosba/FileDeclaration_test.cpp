#include "FileDeclaration.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace rinex {

// Names the rules in a failure's message.
std::ostream& operator<<(std::ostream& out, Rules rules) {
  constexpr const char* kNames[] = {"RINEX 2", "RINEX 3", "RINEX 4", "refused"};
  return out << kNames[static_cast<int>(rules)];
}

}  // namespace rinex

namespace {

using rinex::DeclaredRules;
using rinex::Rules;

constexpr char kLabel[] = "RINEX VERSION / TYPE";

// A first line: columns 1-60 and the label in columns 61-80.
std::string Declared(const std::string& columns, const char* label = kLabel) {
  return columns + std::string(columns.size() < 60 ? 60 - columns.size() : 0, ' ') + label;
}

// The version field, columns 1-9, read before a file type that RINEX 2 takes
// ("G") and before one that RINEX 3 and 4 take ("N", then "M" in column 41).
TEST(FileDeclaration, TheVersionField) {
  struct Case {
    const char* version;
    Rules withG;
    Rules withNavigationMixed;
  } cases[] = {
      {"     2.11", Rules::kRinex2, Rules::kRefused},
      {"     2.99", Rules::kRinex2, Rules::kRefused},
      {"     3.04", Rules::kRefused, Rules::kRinex3},
      {"      03.", Rules::kRefused, Rules::kRinex3},
      {"        3", Rules::kRefused, Rules::kRinex3},
      {"000000003", Rules::kRefused, Rules::kRinex3},
      {"     3.99", Rules::kRefused, Rules::kRinex3},
      {"     4.00", Rules::kRefused, Rules::kRinex4},
      {"  4.99999", Rules::kRefused, Rules::kRinex4},
      {"     5.00", Rules::kRefused, Rules::kRefused},
      {"    10.00", Rules::kRefused, Rules::kRefused},
      {"999999999", Rules::kRefused, Rules::kRefused},
      // A whole part below 3, or no version at all: the type alone decides.
      {"       .9", Rules::kRinex2, Rules::kRefused},
      {"     3.0.4", Rules::kRinex2, Rules::kRefused},  // two points: no version
      {"3.04     ", Rules::kRinex2, Rules::kRefused},   // blanks after the digits
      {"    +3.00", Rules::kRinex2, Rules::kRefused},
      {"   3,04  ", Rules::kRinex2, Rules::kRefused},
      {"\t    3.04", Rules::kRinex2, Rules::kRefused},
      {"        .", Rules::kRinex2, Rules::kRefused},
      {"         ", Rules::kRinex2, Rules::kRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // Column 21 is "G", or "N" with "M" in column 41, whatever the field's width.
    std::string at21 = c.version;
    at21.resize(20, ' ');
    EXPECT_EQ(DeclaredRules(Declared(at21 + "G: GLONASS NAV DATA").c_str()), c.withG);
    EXPECT_EQ(DeclaredRules(Declared(at21 + "N: GNSS NAV DATA    M: MIXED").c_str()),
              c.withNavigationMixed);
  }
}

TEST(FileDeclaration, FirstLinesOfEveryKind) {
  struct Case {
    const char* name;
    std::string line;
    Rules rules;
  } cases[] = {
      // RINEX 3 and 4 navigation data with GLONASS, as real files declare it.
      {"3.04 mixed", Declared("     3.04           N: GNSS NAV DATA    M: MIXED"), Rules::kRinex3},
      {"3.04 mixed, merged", Declared("     3.04           NAVIGATION DATA     MIXED"),
       Rules::kRinex3},
      {"3.04 mixed, in brackets", Declared("     3.04           N: GNSS NAV DATA    M (MIXED)"),
       Rules::kRinex3},
      {"3.02 GLONASS", Declared("     3.02           N: GNSS NAV DATA    R: GLONASS"),
       Rules::kRinex3},
      {"3.05 GLONASS", Declared("     3.05           N: GNSS NAV DATA    R: GLONASS"),
       Rules::kRinex3},
      {"4.00 mixed", Declared("     4.00           N: GNSS NAV DATA    M: MIXED"), Rules::kRinex4},
      {"4.01 mixed, the letter alone", Declared("     4.01           NAVIGATION DATA     M"),
       Rules::kRinex4},
      // RINEX 2 GLONASS files, and files that declare nothing.
      {"2.11 G", Declared("     2.11           G: GLONASS NAV DATA"), Rules::kRinex2},
      {"2.01", Declared("     2.01           GLONASS NAV DATA"), Rules::kRinex2},
      {"2.10 navmess", Declared("     2.10           GLONASS NAVMESS DATA"), Rules::kRinex2},
      {"2.11 blank type", Declared("     2.11"), Rules::kRinex2},
      {"no label", "     3.04           N: GNSS NAV DATA    M: MIXED", Rules::kRinex2},
      {"a lower-case label",
       Declared("     3.04           N: GNSS NAV DATA    M: MIXED", "rinex version / type"),
       Rules::kRinex2},
      {"the label after a zero byte",
       std::string("     3.04           N: GNSS NAV DATA    M: MIXED\0", 49) + kLabel, Rules::kRinex2},
      {"the label alone: column 21 lies beyond the text", kLabel, Rules::kRinex2},
      {"an empty line", "", Rules::kRinex2},
      // Files of other kinds.
      {"3.04 GPS", Declared("     3.04           N: GNSS NAV DATA    G: GPS"), Rules::kRefused},
      {"3.04 Galileo", Declared("     3.04           N: GNSS NAV DATA    E: GALILEO"),
       Rules::kRefused},
      {"4.00 without a system", Declared("     4.00           N: GNSS NAV DATA"), Rules::kRefused},
      {"3.04 observations, mixed", Declared("     3.04           OBSERVATION DATA    M (MIXED)"),
       Rules::kRefused},
      {"3.00 with the RINEX 2 type G", Declared("     3.00           G: GLONASS NAV DATA"),
       Rules::kRefused},
      {"3.04 column 41 in lower case", Declared("     3.04           N: GNSS NAV DATA    m: MIXED"),
       Rules::kRefused},
      {"3.04 column 41 beyond the text",
       std::string("     3.04           N") + kLabel, Rules::kRefused},
      {"5.00 mixed", Declared("     5.00           N: GNSS NAV DATA    M: MIXED"), Rules::kRefused},
      {"2.10 GPS", Declared("     2.10           N: GPS NAV DATA"), Rules::kRefused},
      {"2.11 SBAS", Declared("     2.11           H: GEO NAV MSG DATA"), Rules::kRefused},
      {"2.11 a lower-case type", Declared("     2.11           g: GLONASS NAV DATA"),
       Rules::kRefused},
      {"Compact RINEX 1.0",
       "1.0                 COMPACT RINEX FORMAT                    CRINEX VERS   / TYPE",
       Rules::kRefused},
      {"Compact RINEX 3.0",
       "3.0                 COMPACT RINEX FORMAT                    CRINEX VERS   / TYPE",
       Rules::kRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DeclaredRules(c.line.c_str()), c.rules);
  }
}

// Files of other formats whose first line is made as RINEX makes its own, with
// a label of their own in columns 61-80: refused, not taken for files that
// declare nothing. Lines that only mention such a format declare nothing.
TEST(FileDeclaration, LabelsOfOtherFormats) {
  struct Case {
    const char* name;
    std::string line;
    Rules rules;
  } cases[] = {
      {"IONEX, GPS maps",
       Declared("     1.0            IONOSPHERE MAPS     GPS", "IONEX VERSION / TYPE"),
       Rules::kRefused},
      {"IONEX, GNSS maps",
       Declared("     1.0            IONOSPHERE MAPS     GNSS", "IONEX VERSION / TYPE"),
       Rules::kRefused},
      {"ANTEX", Declared("     1.4            M", "ANTEX VERSION / SYST"), Rules::kRefused},
      {"any other format's label", Declared("     1.0            X", "ABCDE VERSION / TYPE"),
       Rules::kRefused},
      {"the label's end alone, in the middle of the line",
       "     2.11  VERSION / SYST  G: GLONASS NAV DATA", Rules::kRefused},
      {"a RINEX label in lower case but its end in capitals",
       Declared("     2.11           G: GLONASS NAV DATA", "rinex VERSION / TYPE"),
       Rules::kRefused},
      // Near misses: they declare nothing, or the RINEX label decides.
      {"IONEX's label in lower case",
       Declared("     1.0            IONOSPHERE MAPS     GPS", "ionex version / type"),
       Rules::kRinex2},
      {"a comment that mentions IONEX and ANTEX",
       Declared("IONEX maps and ANTEX files are no navigation data", "COMMENT"), Rules::kRinex2},
      {"IONEX VERSION without its end", Declared("IONEX VERSION 1.0", "COMMENT"), Rules::kRinex2},
      {"VERSION/TYPE without blanks", Declared("     1.0", "IONEX VERSION/TYPE"), Rules::kRinex2},
      {"the label's end after a zero byte",
       std::string("     1.0\0", 9) + Declared("", "IONEX VERSION / TYPE"), Rules::kRinex2},
      {"the end of the RINEX label is no other format's",
       Declared("     2.11           G: GLONASS NAV DATA"), Rules::kRinex2},
      {"the RINEX label decides, whatever else the line holds",
       Declared("     2.11           G: ANTEX VERSION / SYST"), Rules::kRinex2},
      {"Compact RINEX is refused as before",
       Declared("3.0                 COMPACT RINEX FORMAT", "CRINEX VERS   / TYPE"),
       Rules::kRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DeclaredRules(c.line.c_str()), c.rules);
  }
}

// A text that ends exactly at the column read: that column is its last byte,
// and only a column beyond the text reads as a blank.
TEST(FileDeclaration, TheTextEndsAtTheColumnRead) {
  // From column 19 on the label puts its "N" (RI-N-EX) in column 21, so that
  // a version 3 or 4 line can end at column 41.
  const std::string labelAt19 = std::string("         ") + kLabel;
  struct Case {
    const char* name;
    std::string line;
    Rules rules;
  } cases[] = {
      {"21 bytes, column 21 the label's last byte", std::string("x") + kLabel, Rules::kRefused},
      {"21 bytes, column 21 \"N\", no version", std::string(kLabel) + "N", Rules::kRefused},
      {"21 bytes, column 21 \"G\"", std::string(kLabel) + "G", Rules::kRinex2},
      {"20 bytes, column 21 beyond the text", kLabel, Rules::kRinex2},
      {"41 bytes, 3.04, column 41 \"M\"", "     3.04" + labelAt19 + "  M", Rules::kRinex3},
      {"41 bytes, 4.00, column 41 \"R\"", "     4.00" + labelAt19 + "  R", Rules::kRinex4},
      {"41 bytes, 3.04, column 41 a blank", "     3.04" + labelAt19 + "   ", Rules::kRefused},
      {"40 bytes, 3.04, column 41 beyond the text", "     3.04" + labelAt19 + " M",
       Rules::kRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DeclaredRules(c.line.c_str()), c.rules);
  }
}

}  // namespace
