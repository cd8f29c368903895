/*
 * Checks isGlonassFdmaFrameLine, which matches "> EPH R", any two bytes, then " FDMA" at offsets 9
 * to 13, with anything allowed after that. It also checks BeginsFrame, which is true exactly when
 * the line's first byte is '>'.
 */
#include "Rinex4Frame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rinex::BeginsFrame;
using rinex::isGlonassFdmaFrameLine;

// First lines of frames in real files, and lines that only look like the one
// of a GLONASS FDMA frame.
TEST(Rinex4Frame, FirstLinesOfFrames) {
  struct Case {
    const char* name;
    std::string line;
    bool fdma;
  } cases[] = {
      {"GLONASS FDMA", "> EPH R05 FDMA", true},
      {"GLONASS FDMA, text after it", "> EPH R21 FDMA  comment", true},
      {"any two bytes for the number", "> EPH Rxy FDMA", true},
      {"GLONASS CDMA L1", "> EPH R05 L1OC", false},
      {"GLONASS CDMA L3", "> EPH R05 L3OC", false},
      {"GPS", "> EPH G02 LNAV", false},
      {"Galileo", "> EPH E25 INAV", false},
      {"SBAS", "> EPH S48 SBAS", false},
      {"time offsets", "> STO G26 LNAV", false},
      {"ionosphere", "> ION E01 IFNV", false},
      {"earth orientation", "> EOP G01 LNAV", false},
      {"lower-case fdma", "> EPH R05 fdma", false},
      {"FDMA one byte late", "> EPH R05  FDMA", false},
      {"a tab after the marker", ">\tEPH R05 FDMA", false},
      {"cut short", "> EPH R05 FDM", false},
      {"a zero byte before FDMA", std::string("> EPH R05\0FDMA", 14), false},
      {"a GLONASS epoch line", "R05 2022 06 08 09 45 00", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isGlonassFdmaFrameLine(c.line.c_str()), c.fdma);
    // For the empty row, c.line[0] is the string's terminating zero, so BeginsFrame is expected to
    // be false.
    EXPECT_EQ(BeginsFrame(c.line.c_str()), c.line[0] == '>');
  }
}

}  // namespace
