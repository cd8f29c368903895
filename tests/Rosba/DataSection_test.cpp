/*
 * Checks the three data-section classes against tables of line sequences and the lines they should
 * write. Written replays a section's decisions as the tool's copying loop does. Each line's fate
 * writes it or holds it. The held fate then writes or drops the line held before. End decides a
 * line still held when the input stops. ExpectWritten runs one table case by case, each under its
 * own trace, and compares the lines written with the lines expected.
 */
#include "DataSection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rinex::Decision;
using rinex::HeldFate;
using rinex::LineFate;
using Lines = std::vector<std::string>;

// A sequence of data lines and the lines written, in their order.
struct Sequence {
  // The case's label, shown with any failure through SCOPED_TRACE.
  const char* name;
  Lines lines;
  // The expected output, in order; empty when every line goes.
  Lines written;
};

// Marks what the tool would write were it told to write a held line when none is held.
constexpr char kNothingHeld[] = "(nothing held)";

// The lines a section's decisions write, as the tool acts on them: a held line
// stays where it was read until a later line, or the end of the input, decides
// it. The input ends after the last line; a read that fails ends it alike.
template <typename Section>
Lines Written(const Lines& lines) {
  // A fresh section for each sequence, so no skip count or held line carries over from the case
  // before.
  Section section;
  Lines written;
  // Points into `lines`, which is not changed while the loop runs, so the pointer stays valid
  // until End.
  const std::string* held = nullptr;
  const auto settle = [&](HeldFate fate) {
    // kNone while a line is held is a failure: every held line must be decided by the very next
    // Take or by End.
    if (fate == HeldFate::kNone) {
      if (held != nullptr) ADD_FAILURE() << "the held line \"" << *held << "\" is not decided";
      return;
    }
    // Any fate other than kNone and kWrite drops the held line. A write with nothing held records
    // kNothingHeld, so the case fails with a visible mark.
    if (fate == HeldFate::kWrite) written.push_back(held != nullptr ? *held : kNothingHeld);
    held = nullptr;
  };
  for (const std::string& line : lines) {
    const Decision decision = section.Take(line.c_str());
    // The held line is settled before the current line is written, as the tool acts. In {fdma,
    // epoch00, ...} the frame line comes out before the epoch line that decided it.
    settle(decision.held);
    if (decision.line == LineFate::kWrite) written.push_back(line);
    // A held line is not written now; only its address is kept until the next decision.
    if (decision.line == LineFate::kHold) held = &line;
  }
  // Ends the input. In {gps, fdma} the FDMA line still held is written here.
  settle(section.End());
  return written;
}

template <typename Section>
void ExpectWritten(const Sequence* begin, const Sequence* end) {
  for (const Sequence* s = begin; s != end; ++s) {
    // Names the case in any failure inside the loop, so one failing row is found in a table of
    // many.
    SCOPED_TRACE(s->name);
    EXPECT_EQ(Written<Section>(s->lines), s->written);
  }
}

// RINEX 2 lines: a record's first line with the seconds given, and its three
// orbit lines.
std::string First(const char* seconds) {
  // The seconds text starts at offset 17, after 17 bytes of satellite and date. Every seconds
  // string here keeps its point at offset 20. " 30.0" puts "3" at 18 and "." at 20, and "  5.E-2"
  // puts "5" at 19 and "." at 20.
  return std::string(" 1 19 12 10  0 15") + seconds + "-0.428774093133D-03-0.181898940355D-11";
}
constexpr char kOrbit1[] = "   -0.181828626149D+05 0.273056575462D+01-0.340275852249D-08";
constexpr char kOrbit2[] = "    0.894627865551D+04 0.283853696787D+01 0.185393272500D-08";
constexpr char kOrbit3[] = "   -0.162304559948D+05 0.296207687966D+01 0.300122425645D-08";

TEST(DataSection, Rinex2) {
  const std::string goes = First(" 30.0");
  const std::string stays = First("  0.0");
  // Tracing the fourth case: the first goes, and the three lines after it (stays, goes, stays) go
  // unread. The fifth line then stays, and so does kOrbit1.
  const Sequence cases[] = {
      {"a record whose seconds are 30.0: it goes whole",
       {" 1 19 12 10  0 15 30.0-0.428774093133D-03-0.181898940355D-11 0.000000000000D+00",
        "   -0.181828626149D+05 0.273056575462D+01-0.340275852249D-08 0.000000000000D+00",
        "    0.894627865551D+04 0.283853696787D+01 0.185393272500D-08 0.300000000000D+01",
        "   -0.162304559948D+05 0.296207687966D+01 0.300122425645D-08 0.300000000000D+01"},
       {}},
      {"a record that goes between two that stay",
       {stays, kOrbit1, kOrbit2, kOrbit3, goes, kOrbit1, kOrbit2, kOrbit3, stays, kOrbit1},
       {stays, kOrbit1, kOrbit2, kOrbit3, stays, kOrbit1}},
      {"-0.0, 5.E-2 and no number stay, 0.1 and -1.0 go",
       {First(" -0.0"), First("  5.E-2"), First("   . "), First("  0.1"), "a", "b", "c",
        First(" -1.0"), "d", "e", "f", "kept"},
       {First(" -0.0"), First("  5.E-2"), First("   . "), "kept"}},
      // The three lines after a first line that goes are not looked at: a first
      // line among them neither stays nor starts a record of its own.
      {"the lines after a first line that goes have a first line's layout: they go",
       {goes, stays, goes, stays, stays, kOrbit1},
       {stays, kOrbit1}},
      {"a record that goes, cut by the end of the input", {stays, goes, kOrbit1, kOrbit2}, {stays}},
      {"its first line the last line", {stays, goes}, {stays}},
      {"a record that stays, cut by the end of the input", {stays, kOrbit1}, {stays, kOrbit1}},
      {"lines of another layout stay",
       {"", "comment", " 1 19 12 10  0 15 30", " 1 19 12 10  0 15 30,0"},
       {"", "comment", " 1 19 12 10  0 15 30", " 1 19 12 10  0 15 30,0"}},
      {"nothing", {}, {}},
  };
  // Every row runs through a fresh Rinex2Data.
  ExpectWritten<rinex::Rinex2Data>(std::begin(cases), std::end(cases));
}

TEST(DataSection, Rinex3) {
  // A four-line GLONASS record stamped 00 15 30, so its seconds are 30.
  const char* const glonass30[] = {
      "R05 2021 01 01 00 15 30-6.517861038446E-05-0.000000000000E+00 4.572000000000E+05",
      "     9.920972167969E+03 2.035548210144E+00-9.313225746155E-10 0.000000000000E+00",
      "    -5.180605957031E+03 2.386846542358E+00 1.862645149231E-09-7.000000000000E+00",
      "    -2.292628466797E+04 3.485870361328E-01 1.862645149231E-09 0.000000000000E+00",
  };
  // An SBAS record whose seconds are 44. It stays, since only GLONASS records are judged.
  const std::string sbas =
      "S36 2021 01 01 01 28 44 0.000000000000E+00 0.000000000000E+00 4.372800000000E+05";
  const std::string glonass00 = "R06 2021 01 01 00 15 00-6.517861038446E-05";
  const std::string gps44 = "G09 2021 01 01 00 59 44-3.301920369267E-04";
  const std::string orbit = "     9.920972167969E+03 2.035548210144E+00";
  // In the empty-line case the empty line does not begin with a blank. It ends the record that
  // goes, so it and the orbit line after it are written.
  const Sequence cases[] = {
      {"a GLONASS record at 15 30 goes, an SBAS record stays",
       {glonass30[0], glonass30[1], glonass30[2], glonass30[3], sbas},
       {sbas}},
      {"a GLONASS record at a whole minute stays, other systems stay whatever their seconds",
       {glonass00, orbit, orbit, gps44, orbit},
       {glonass00, orbit, orbit, gps44, orbit}},
      // Records of 4 to 8 lines: the lines are never counted.
      {"a record that goes runs to the next line that does not begin with a blank",
       {glonass30[0], orbit, orbit, orbit, orbit, orbit, orbit, orbit, gps44, orbit},
       {gps44, orbit}},
      {"a record that goes, cut by the end of the input", {gps44, glonass30[0], orbit}, {gps44}},
      {"an empty line begins a record", {glonass30[0], orbit, "", orbit}, {"", orbit}},
      {"lines before the first record stay",
       {" 1 19 12 10  0 15 30.0-0.428774093133D-03", orbit, glonass00},
       {" 1 19 12 10  0 15 30.0-0.428774093133D-03", orbit, glonass00}},
      {"the manual page's run: the record stamped 07 15 30 goes",
       {glonass00, orbit,
        "R10 2021 01 01 07 15 30-6.517861038446e-05-0.000000000000e+00 4.572000000000e+05",
        "     9.920972167969e+03 2.035548210144e+00-9.313225746155e-10 0.000000000000e+00",
        "    -5.180605957031e+03 2.386846542358e+00 1.862645149231e-09-7.000000000000e+00",
        "    -2.292628466797e+04 3.485870361328e-01 1.862645149231e-09 0.000000000000e+00", sbas},
       {glonass00, orbit, sbas}},
      {"lines that only look like an epoch line begin records that stay",
       {glonass30[0], orbit, "r05 2021 01 01 00 15 30", orbit, "R05\t2021 01 01 00 15 30", orbit,
        "R05 2021 01 01 00 15 3", orbit},
       {"r05 2021 01 01 00 15 30", orbit, "R05\t2021 01 01 00 15 30", orbit,
        "R05 2021 01 01 00 15 3", orbit}},
  };
  // Every row runs through a fresh Rinex3Data.
  ExpectWritten<rinex::Rinex3Data>(std::begin(cases), std::end(cases));
}

TEST(DataSection, Rinex4) {
  // A whole FDMA frame: its first line, an epoch line at 09 45 30, and four orbit lines.
  const char* const fdma30[] = {
      "> EPH R05 FDMA",
      "R05 2022 06 08 09 45 30 9.425356984138E-05 9.094947017729E-13 2.934000000000E+05",
      "    -2.280910156250E+03-1.466960906982E-01-1.862645149231E-09 0.000000000000E+00",
      "     2.192944238281E+04-1.759192466736E+00 9.313225746155E-10 1.000000000000E+00",
      "     1.286172119141E+04 2.974964141846E+00-0.000000000000E+00 0.000000000000E+00",
      "     1.830000000000E+02 2.793967723846E-09 3.000000000000E+00 0.000000000000E+00",
  };
  const std::string fdma = "> EPH R06 FDMA";
  const std::string epoch30 = "R06 2022 06 08 09 45 30 9.425356984138E-05";
  const std::string epoch00 = "R06 2022 06 08 09 45 00 9.425356984138E-05";
  const std::string orbit = "    -2.280910156250E+03-1.466960906982E-01";
  // A GLONASS CDMA frame line. It never waits for the next line, whatever seconds follow it.
  const std::string l1oc = "> EPH R05 L1OC";
  const std::string gps = "> EPH G01 LNAV";
  const std::string gpsEpoch = "G01 2022 06 08 09 59 44-3.301920369267E-04";
  // Tracing the first "two FDMA frame lines" case: fdma is held. Then fdma30[0] is no epoch line,
  // so fdma is written and fdma30[0] is held. fdma30[1] has seconds 30, which drops the held line,
  // and fdma30[2] goes with the frame. gps begins another frame and is written.
  const Sequence cases[] = {
      {"an FDMA frame at 45 30 goes whole, the CDMA frame after it stays",
       {fdma30[0], fdma30[1], fdma30[2], fdma30[3], fdma30[4], fdma30[5], "> EPH R05 L1OC"},
       {"> EPH R05 L1OC"}},
      {"an FDMA frame at a whole minute stays, its first line before the rest",
       {fdma, epoch00, orbit, gps, gpsEpoch},
       {fdma, epoch00, orbit, gps, gpsEpoch}},
      {"CDMA frames stay whatever their seconds",
       {l1oc, epoch30, orbit, "> EPH R05 L3OC", epoch30},
       {l1oc, epoch30, orbit, "> EPH R05 L3OC", epoch30}},
      {"frames of other systems and kinds stay",
       {gps, "G01 2022 06 08 09 59 30", "> STO G26 LNAV", epoch30, "> ION E01 IFNV",
        "> EOP G01 LNAV", orbit},
       {gps, "G01 2022 06 08 09 59 30", "> STO G26 LNAV", epoch30, "> ION E01 IFNV",
        "> EOP G01 LNAV", orbit}},
      {"lines before the first frame stay, an epoch line among them",
       {epoch30, orbit, fdma, epoch30, orbit},
       {epoch30, orbit}},
      {"an epoch line later in an FDMA frame than right after its first line stays",
       {fdma, orbit, epoch30, orbit},
       {fdma, orbit, epoch30, orbit}},
      {"an epoch line right after another frame's first line stays",
       {gps, epoch30, orbit},
       {gps, epoch30, orbit}},
      {"two FDMA frame lines in a row: the first is written, the second frame goes",
       {fdma, fdma30[0], fdma30[1], fdma30[2], gps},
       {fdma, gps}},
      {"two FDMA frame lines in a row: both frames stay",
       {fdma30[0], fdma, epoch00, orbit},
       {fdma30[0], fdma, epoch00, orbit}},
      {"an FDMA frame line decided by a frame line of another kind",
       {fdma, gps, gpsEpoch},
       {fdma, gps, gpsEpoch}},
      {"a frame that goes, cut by the end of the input", {gps, fdma, epoch30, orbit}, {gps}},
      // A read that fails ends the input as its end does: the line held is
      // written first (the tool reports the failure after it).
      {"a frame line held at the end of the input, or before a failed read, is written",
       {gps, fdma},
       {gps, fdma}},
      {"the only line, held", {fdma}, {fdma}},
      {"nothing", {}, {}},
  };
  // Every row runs through a fresh Rinex4Data. A frame line left held at the end must come out of
  // End.
  ExpectWritten<rinex::Rinex4Data>(std::begin(cases), std::end(cases));
}

}  // namespace
