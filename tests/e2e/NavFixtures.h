#ifndef ROSBA_TESTS_E2E_NAVFIXTURES_H
#define ROSBA_TESTS_E2E_NAVFIXTURES_H

#include <string>

#include "Texts.h"

// Builders of small navigation files, with LF line ends (testsupport::WithCRLF
// gives the bytes the tool writes for them).
namespace nav {

// A RINEX 2.01 GLONASS header of three lines.
inline const std::string kHeader =
    "     2.01           GLONASS NAV DATA                        RINEX VERSION / TYPE\n"
    "rnxmerge 2.3        Rosba tests         10-DEC-19 23:55     PGM / RUN BY / DATE\n"
    "                                                            END OF HEADER\n";

// The first line of a record of satellite `slot` with this seconds field
// (five characters, columns 18-22): 79 characters and its LF.
inline std::string First(const std::string& seconds, int slot = 1) {
  return (slot < 10 ? " " : "") + std::to_string(slot) + " 19 12 10  0 15" + seconds +
         "-0.428774093133D-03-0.181898940355D-11 0.000000000000D+00\n";
}

// An orbit line, told apart from the others by `tag`.
inline std::string Orbit(char tag) {
  return "   -0.181828626149D+05 0.273056575462D+01-0.340275852249D-08 0.00000000000" +
         std::string(1, tag) + "D+00\n";
}

// A whole record: its first line and three orbit lines.
inline std::string Record(const std::string& seconds, int slot = 1) {
  return First(seconds, slot) + Orbit('a') + Orbit('b') + Orbit('c');
}

// RINEX 3 and 4 navigation files, mixed: headers of three lines.
inline const std::string kHeader3 =
    "     3.04           N: GNSS NAV DATA    M: MIXED            RINEX VERSION / TYPE\n"
    "gfzrnx-1.13-7761    FILE MERGE          20210102 001930 UTC PGM / RUN BY / DATE\n"
    "                                                            END OF HEADER\n";
inline const std::string kHeader4 =
    "     4.00           N: GNSS NAV DATA    M: MIXED            RINEX VERSION / TYPE\n"
    "sbf2rin-15.4.0                          20220727 122451 UTC PGM / RUN BY / DATE\n"
    "                                                            END OF HEADER\n";

// The epoch line of a record of satellite `sat` (R for GLONASS) with these
// seconds (offsets 21-22), and its LF.
inline std::string Epoch(const std::string& seconds, const std::string& sat = "R05") {
  return sat + " 2021 01 01 00 15 " + seconds + "-6.517861038446e-05-0.000000000000e+00\n";
}

// A line of a record after its epoch line, told apart from the others by `tag`.
inline std::string Field(char tag) {
  return "     9.920972167969e+03 2.035548210144e+00-9.313225746155e-10 0.00000000000" +
         std::string(1, tag) + "e+00\n";
}

// A RINEX 3 record: its epoch line and three more lines.
inline std::string Record3(const std::string& seconds, const std::string& sat = "R05") {
  return Epoch(seconds, sat) + Field('a') + Field('b') + Field('c');
}

// A RINEX 4 frame: its first line, of this kind ("FDMA", "LNAV", ...), then a
// record.
inline std::string Frame(const std::string& seconds, const std::string& sat = "R05",
                         const std::string& kind = "FDMA") {
  return "> EPH " + sat + " " + kind + "\n" + Record3(seconds, sat);
}

// A file with a record that stays and one that goes, and its correction.
inline const std::string kInput = kHeader + Record("  0.0", 1) + Record(" 30.0", 2) + Record("  0.0", 3);
inline const std::string kCorrected = kHeader + Record("  0.0", 1) + Record("  0.0", 3);
// The corrected copy as the tool writes it, with CR LF line ends.
inline const std::string kCorrectedFile = testsupport::WithCRLF(kCorrected);

}  // namespace nav

#endif
