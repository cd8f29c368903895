// The filter, seen from outside: a table of small navigation files, each run
// through the tool in a batch run, with the exact bytes of the corrected copy.

#include <gtest/gtest.h>

#include <string>

#include "NavFixtures.h"
#include "TempDir.h"
#include "ToolRun.h"

namespace {

using testsupport::TempDir;

using nav::Epoch;
using nav::Field;
using nav::First;
using nav::Frame;
using nav::kHeader;
using nav::kHeader3;
using nav::kHeader4;
using nav::Orbit;
using nav::Record;
using nav::Record3;

// The correction of a file that holds `input`.
tool::Correction Correct(const std::string& input) {
  // Each call gets a fresh temporary directory, so no case can find an output that an earlier case
  // left behind.
  TempDir dir;
  // The input is always named in.19g, with no compression suffix, so these rows check the
  // plain-text path. The output is out.19g beside it.
  return tool::Correct(dir.Write("in.19g", input), dir / "out.19g");
}

// One row of a table. `output` is compared only after WithCRLF has turned its LF ends into CR LF.
// A row that gives three values expects a run with no report and an output file that exists.
struct Case {
  const char* name;
  std::string input;
  std::string output;  // with LF line ends; the tool writes CR LF
  // A null report is the expectation of a run that reports nothing, as ExpectBatchRun receives it.
  const char* report = nullptr;
  // Only the `refused` rows below set this to false. Runs that end with the header report or the
  // unreadable-line report still create the output.
  bool outputCreated = true;
};

// Runs the half-open range [begin, end), as std::begin and std::end give it for a Case array. Each
// row gets its own trace and its own directory through Correct.
void RunCases(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->name);
    const tool::Correction outcome = Correct(c->input);
    tool::ExpectBatchRun(outcome.run, c->report);
    // Both checks run for every row, so a refused row expects no file and also an empty `output`
    // string.
    EXPECT_EQ(outcome.outputExists, c->outputCreated);
    EXPECT_EQ(outcome.output, tool::WithCRLF(c->output));
  }
}

TEST(Filter, DropsEveryRecordWhoseSecondsAreNotZero) {
  // The rows show how the seconds decide. They are read as a float, and the number may run past
  // offset 21 into what follows: rows cut the line there and append digits or an exponent. A
  // record stays while its value lies below 0.1 in size. For example, 0.09999999 becomes the float
  // 0.099999994 and stays. 0.09999999999 rounds to the float 0.1, about 0.1000000015, which is
  // above the double 0.1, so it goes. -1.0 goes too. Text that reads as no number stays.
  const Case cases[] = {
      {"0.0 stays", kHeader + Record("  0.0"), kHeader + Record("  0.0")},
      {"30.0 goes", kHeader + Record(" 30.0"), kHeader},
      {"59.9 goes", kHeader + Record(" 59.9"), kHeader},
      {"0.1 goes: as a float it lies above the double 0.1", kHeader + Record("  0.1"), kHeader},
      {"-1.0 goes", kHeader + Record(" -1.0"), kHeader},
      {"-0.0 stays", kHeader + Record(" -0.0"), kHeader + Record(" -0.0")},
      {"no number stays", kHeader + Record("   . "), kHeader + Record("   . ")},
      {"a letter first stays", kHeader + Record("  x.0"), kHeader + Record("  x.0")},
      {"largest float below 0.1 stays",
       kHeader + First("  0.09999999").substr(0, 29) + "\n" + Orbit('a'),
       kHeader + First("  0.09999999").substr(0, 29) + "\n" + Orbit('a')},
      {"rounds to the float 0.1 and goes",
       kHeader + First("  0.09999999999").substr(0, 32) + "\n" + Orbit('a'), kHeader},
      {"beyond the float range goes", kHeader + First("  9.9").substr(0, 22) + "e99\n", kHeader},
      {"underflow to zero stays", kHeader + First("  1.0").substr(0, 22) + "e-60\n",
       kHeader + First("  1.0").substr(0, 22) + "e-60\n"},
      {"hexadecimal is not a number: 0x.8 stays", kHeader + Record(" 0x.8"), kHeader + Record(" 0x.8")},
      {"5.E-2 stays: below 0.1", kHeader + First("  5.E").substr(0, 22) + "-2\n" + Orbit('a'),
       kHeader + First("  5.E").substr(0, 22) + "-2\n" + Orbit('a')},
      {"an exponent counts: 0.0e5 stays, 1.e-1 goes",
       kHeader + First("  0.0").substr(0, 22) + "e5\n" + Orbit('a') + First("  1.e", 2).substr(0, 22) +
           "-1\n" + Orbit('b') + Orbit('c') + Orbit('d'),
       kHeader + First("  0.0").substr(0, 22) + "e5\n" + Orbit('a')},
      {"only the dropped records go",
       kHeader + Record("  0.0", 1) + Record(" 30.0", 2) + Record("  0.0", 3) + Record(" 59.9", 4),
       kHeader + Record("  0.0", 1) + Record("  0.0", 3)},
      {"the three lines after a dropped first line go, whatever they hold",
       kHeader + First(" 30.0") + First("  0.0", 2) + "\n" + Orbit('c') + Record("  0.0", 3),
       kHeader + Record("  0.0", 3)},
      {"a dropped record cut short by the end of the input",
       kHeader + Record("  0.0") + First(" 30.0", 2) + Orbit('a') + Orbit('b'),
       kHeader + Record("  0.0")},
      {"a kept record cut short by the end of the input", kHeader + First("  0.0") + Orbit('a'),
       kHeader + First("  0.0") + Orbit('a')},
  };
  RunCases(std::begin(cases), std::end(cases));
}

TEST(Filter, OnlyTheFirstLineLayoutStartsADrop) {
  // A digit at offset 2, where a first line has white space, means the line is not a first line,
  // so it is kept with its 30 seconds.
  std::string noSeparator = First(" 30.0");
  noSeparator[2] = '9';
  std::string nonAsciiSeparator = First(" 30.0");
  // 0xA0 at offset 11, where a blank stands, must not count as white space.
  nonAsciiSeparator[11] = '\xa0';
  std::string noPoint = First(" 30.0");
  // Offset 20 holds the decimal point of the seconds field, as in "  0.0" at offsets 17 to 21.
  noPoint[20] = ',';
  std::string tabs = First(" 30.0");
  // Tab at offset 5 and vertical tab at offset 14 both count as white space. The line still drops,
  // together with the three lines after it, and only "after" survives.
  tabs[5] = '\t';
  tabs[14] = '\v';
  // Cut after offset 19, so the line ends before the decimal point and has 20 characters.
  const std::string shortLine = First(" 30.0").substr(0, 20) + "\n";
  // Offset 17, the first position of the seconds field, must be white space.
  const std::string secondsFrom17 = First("-10.0");
  // The '1' of 100.0 sits at offset 17, so a three-digit seconds value breaks the layout and the
  // record stays.
  const std::string hundredSeconds = First("100.0");
  // After a kept first line the line array still holds its bytes: a shorter
  // line after it must be judged by its own 20 characters, which would read as
  // a first line with 30 seconds if the old ones showed through.
  const std::string keptFirst = First("  0.0");
  // These 20 bytes end with "30" at offsets 18 and 19. If the kept line's ".0" at offsets 20 and
  // 21 showed through, they would read as 30.0 and the line would drop, together with the "x"
  // after it.
  const std::string shortAfterKept = First("  0.0", 2).substr(0, 18) + "30\n";
  // Cut right after the point at offset 20, so the seconds read " 30.". That is enough: the line
  // and x, y and z go, and "after" stays.
  const std::string exactly21 = First(" 30.0").substr(0, 21) + "\n";
  const Case cases[] = {
      {"no white space at offset 2", kHeader + noSeparator, kHeader + noSeparator},
      {"a byte above 127 is not white space", kHeader + nonAsciiSeparator,
       kHeader + nonAsciiSeparator},
      {"no decimal point at offset 20", kHeader + noPoint, kHeader + noPoint},
      {"tab and vertical tab are white space", kHeader + tabs + Orbit('a') + Orbit('b') +
       Orbit('c') + "after\n", kHeader + "after\n"},
      {"20 characters are too few", kHeader + shortLine + "\n", kHeader + shortLine + "\n"},
      {"no white space at offset 17: -10.0", kHeader + secondsFrom17, kHeader + secondsFrom17},
      {"no white space at offset 17: 100.0", kHeader + hundredSeconds, kHeader + hundredSeconds},
      {"a short line is judged by its own bytes",
       kHeader + keptFirst + shortAfterKept + "x\n", kHeader + keptFirst + shortAfterKept + "x\n"},
      {"21 characters are enough", kHeader + exactly21 + "x\ny\nz\nafter\n", kHeader + "after\n"},
      {"blank lines, comments and damaged lines pass",
       kHeader + "\n  a comment\n" + Orbit('x') + "\n", kHeader + "\n  a comment\n" + Orbit('x') + "\n"},
  };
  RunCases(std::begin(cases), std::end(cases));
}

TEST(Filter, CopiesTheHeaderUpToItsLastLine) {
  // A COMMENT line that holds END OF HEADER ends the header. The rows show that the label is found
  // anywhere in the line, in upper case only, and not after a zero byte. After that line a second
  // header is plain data.
  const std::string comment =
      "The line END OF HEADER ends it here                          COMMENT\n";
  // Without an end of header, the whole input is copied and the header report follows. For empty
  // input, an empty output file is still created.
  const Case cases[] = {
      {"empty input", "", "", tool::kHeaderEnd},
      {"no end of header", "line 1\nline 2\n", "line 1\nline 2\n", tool::kHeaderEnd},
      {"lower case does not end it", "end of header\n", "end of header\n", tool::kHeaderEnd},
      {"ends right after the header", kHeader, kHeader},
      {"ends right after the header, no line end", kHeader.substr(0, kHeader.size() - 1),
       kHeader},
      {"a comment ends the header, the rest is data",
       comment + First(" 30.0") + "a\nb\nc\n" + kHeader + Record(" 30.0"),
       comment + kHeader},
      {"the label after a zero byte does not count",
       std::string("x\0END OF HEADER\n", 16) + "a\n",
       std::string("x\0END OF HEADER\n", 16) + "a\n", tool::kHeaderEnd},
  };
  RunCases(std::begin(cases), std::end(cases));
}

// The first line declares the rules: RINEX 2, 3 or 4. Files of another kind lie
// beside GLONASS files in every archive: a GPS record has the layout of a RINEX 2
// GLONASS first line and eight lines, an SBAS record four lines with odd
// seconds, and a file without GLONASS has nothing to correct. Each would pass as
// corrected; they are refused.
TEST(Filter, TheFirstLineDeclaresTheRulesOrRefusesTheFile) {
  // A declaration: columns 1-60 and the label in columns 61-80.
  const auto declared = [](const std::string& columns, const char* label = "RINEX VERSION / TYPE") {
    // The label starts at offset 60, which is column 61. A declaration with "RINEX VERSION / TYPE"
    // is 80 bytes plus the LF.
    return columns + std::string(60 - columns.size(), ' ') + label + "\n";
  };
  // A record that one set of rules leaves out and the others keep: a RINEX 2
  // record with 44 seconds, a RINEX 3 GLONASS record with 30 seconds (no line of
  // it has the RINEX 2 layout), and a RINEX 4 FDMA frame that holds one.
  const std::string rinex2 = Record(" 44.0", 2);
  const std::string rinex3 = Record3("30");
  const std::string rinex4 = Frame("30", "R06");
  // The header without its first line, then a kept 0.0 record. Each row puts its own first line in
  // front, so only the declaration differs between rows.
  const std::string headerRest = kHeader.substr(kHeader.find('\n') + 1) + Record("  0.0");
  // One record of each kind: whichever rule set a first line selects leaves out exactly one of
  // these three.
  const std::string rest = headerRest + rinex2 + rinex3 + rinex4;
  // RINEX 2 rules drop the 44-second record and keep the RINEX 3 and RINEX 4 lines, whose layout
  // is not that of a RINEX 2 first line.
  const std::string byRinex2 = headerRest + rinex3 + rinex4;
  // RINEX 3 rules: the frame's first line is a record of its own.
  const std::string byRinex3 = headerRest + rinex2 + "> EPH R06 FDMA\n";
  // RINEX 4 rules: lines before the first frame stay.
  const std::string byRinex4 = headerRest + rinex2 + rinex3;
  // A refused row expects no output file, an empty output and the report that the file is not
  // GLONASS.
  const auto refused = [&](const char* name, const std::string& firstLine) {
    return Case{name, firstLine + rest, "", tool::kNotGlonass, false};
  };
  // A corrected row expects the first line as written, then what its rule set keeps.
  const auto corrected = [&](const char* name, const std::string& firstLine,
                             const std::string& kept) {
    return Case{name, firstLine + rest, firstLine + kept};
  };
  // The last two rows fail before any rules are chosen: a first line of 1047 bytes is beyond the
  // 1026 that can be read, and a Ctrl-Z follows the first line with data after it. Both give the
  // header report with an empty output that exists.
  const Case cases[] = {
      refused("GPS", declared("     2.10           N: GPS NAV DATA")),
      refused("SBAS", declared("     2.11           H: GEO NAV MSG DATA")),
      refused("observations", declared("     2.11           OBSERVATION DATA    M (MIXED)")),
      refused("RINEX 3 GPS", declared("     3.04           N: GNSS NAV DATA    G: GPS")),
      refused("RINEX 3.00 with the type of RINEX 2", declared("     3.00           G: GLONASS NAV DATA")),
      refused("RINEX 5", declared("     5.00           N: GNSS NAV DATA    M: MIXED")),
      refused("Compact RINEX",
              declared("1.0                 COMPACT RINEX FORMAT", "CRINEX VERS   / TYPE")),
      refused("version 3 without a point", declared("        3           G")),
      refused("version 10", declared("    10.00           G")),
      refused("a lower-case type", declared("     2.11           g: GLONASS NAV DATA")),
      refused("IONEX", declared("     1.0            IONOSPHERE MAPS     GNSS", "IONEX VERSION / TYPE")),
      refused("ANTEX", declared("     1.4            M", "ANTEX VERSION / SYST")),
      corrected("2.11 G", declared("     2.11           G: GLONASS NAV DATA"), byRinex2),
      corrected("2.01 without a type letter", declared("     2.01           GLONASS NAV DATA"),
                byRinex2),
      corrected("2.10 navmess", declared("     2.10           GLONASS NAVMESS DATA"), byRinex2),
      corrected("2.12 G", declared("     2.12           G: GLONASS NAV DATA"), byRinex2),
      corrected("2.11 blank type", declared("     2.11"), byRinex2),
      corrected("RINEX 3.02 GLONASS", declared("     3.02           N: GNSS NAV DATA    R: GLONASS"),
                byRinex3),
      corrected("RINEX 3.04 mixed", declared("     3.04           NAVIGATION DATA     MIXED"),
                byRinex3),
      corrected("RINEX 4.01 mixed", declared("     4.01           N: GNSS NAV DATA    M: MIXED"),
                byRinex4),
      corrected("a version that is no number: the type alone is judged",
                declared("3.02                G: GLONASS NAV DATA"), byRinex2),
      corrected("two points are no version", declared("     3.0.4          G: GLONASS NAV DATA"),
                byRinex2),
      corrected("a lower-case label declares nothing",
                declared("     2.10           N: GPS NAV DATA", "rinex version / type"), byRinex2),
      corrected("a comment that mentions IONEX declares nothing",
                declared("IONEX maps are no navigation data", "COMMENT"), byRinex2),
      corrected("a declaration on a later line declares nothing",
                "first line\n" + declared("     3.02           N: GNSS NAV DATA    R: GLONASS"),
                byRinex2),
      corrected("the label after a zero byte declares nothing",
                std::string("     3.02\0", 10) + declared("           N"), byRinex2),
      {"a first line too long to read: the output is created, the header report",
       std::string(1027, ' ') + "RINEX VERSION / TYPE\n" + rest, "", tool::kHeaderEnd},
      {"a first line followed by a Ctrl-Z and data: the output is created, the header report",
       declared("     2.10           N: GPS NAV DATA").substr(0, 80) + "\x1a" + rest, "",
       tool::kHeaderEnd},
  };
  RunCases(std::begin(cases), std::end(cases));
}

// RINEX 3: a record runs from a line whose first byte is not a blank to the next
// one; a GLONASS record goes whole when its epoch seconds are not zero.
TEST(Filter, Rinex3LeavesOutTheGlonassRecordsWhoseSecondsAreNotZero) {
  // The SBAS and GPS records have 44 seconds, which would drop a GLONASS record, so they show that
  // the system decides.
  const std::string sbas = Epoch("44", "S36") + Field('s');
  const std::string gps = Epoch("44", "G09") + Field('g') + Field('h');
  // One byte beyond the 1026 characters that a line may hold.
  const std::string tooLong(1027, 't');
  // The rows read the two-character seconds field as a number and drop the record when it is not
  // zero: "05", " 5" and "5 " all go. A field with no leading digit, such as "  ", "a5" or "-5",
  // counts as zero. A line that starts with a blank continues the current record, so a RINEX 2
  // record is only lines of whatever came before.
  const Case cases[] = {
      {"00 stays", kHeader3 + Record3("00"), kHeader3 + Record3("00")},
      {"30 goes", kHeader3 + Record3("30") + Record3("00", "R06"), kHeader3 + Record3("00", "R06")},
      {"05, blank 5 and 5 blank go",
       kHeader3 + Record3("05") + Record3(" 5", "R06") + Record3("5 ", "R07"), kHeader3},
      {"two blanks, a5 and -5 are zero",
       kHeader3 + Record3("  ") + Record3("a5", "R06") + Record3("-5", "R07"),
       kHeader3 + Record3("  ") + Record3("a5", "R06") + Record3("-5", "R07")},
      {"a record of five lines goes whole", kHeader3 + Record3("30") + Field('d') + Record3("00"),
       kHeader3 + Record3("00")},
      {"other systems stay whatever their seconds", kHeader3 + sbas + Record3("30") + gps,
       kHeader3 + sbas + gps},
      {"lines before the first record stay", kHeader3 + Field('x') + Record3("30"),
       kHeader3 + Field('x')},
      {"an empty line begins a record", kHeader3 + Epoch("30") + Field('a') + "\n" + Field('x'),
       kHeader3 + "\n" + Field('x')},
      {"a line that begins with a zero byte begins a record",
       kHeader3 + Epoch("30") + std::string("\0z\n", 3) + Field('x'),
       kHeader3 + std::string("\0z\n", 3) + Field('x')},
      {"a line that begins with a tab begins a record", kHeader3 + Epoch("30") + "\tx\n" + Field('x'),
       kHeader3 + "\tx\n" + Field('x')},
      {"lines that only look like an epoch line are ordinary lines",
       kHeader3 + "r" + Epoch("30").substr(1) + Field('a') + "R05\t" + Epoch("30").substr(4) +
           Field('b') + Epoch("30").substr(0, 22) + "\n" + Field('c') +
           std::string("R05 2021\0", 9) + Epoch("30").substr(9) + Field('d'),
       kHeader3 + "r" + Epoch("30").substr(1) + Field('a') + "R05\t" + Epoch("30").substr(4) +
           Field('b') + Epoch("30").substr(0, 22) + "\n" + Field('c') +
           std::string("R05 2021\0", 9) + Epoch("30").substr(9) + Field('d')},
      {"a RINEX 2 record begins with a blank: it stays", kHeader3 + Record(" 30.0"),
       kHeader3 + Record(" 30.0")},
      {"a record cut short by the end of the input",
       kHeader3 + Record3("00") + Epoch("30") + Field('a'), kHeader3 + Record3("00")},
      {"CR LF in, CR LF out", tool::WithCRLF(kHeader3 + Record3("30") + Record3("00", "R06")),
       kHeader3 + Record3("00", "R06")},
      {"a line too long within a left-out record", kHeader3 + Epoch("30") + tooLong + "\n", kHeader3,
       tool::kUnreadableLine},
  };
  RunCases(std::begin(cases), std::end(cases));
}

// RINEX 4: a frame runs from a line that begins with ">" to the next one; a
// GLONASS FDMA frame goes whole when the line right after its first line is a
// GLONASS epoch line whose seconds are not zero.
TEST(Filter, Rinex4LeavesOutTheGlonassFdmaFramesWhoseSecondsAreNotZero) {
  // The first line of a GLONASS FDMA frame. It is held until the next line shows whether the frame
  // goes.
  const std::string fdma = "> EPH R05 FDMA\n";
  // Frames of other systems, and STO, ION and EOP frames, whose second lines are not GLONASS epoch
  // lines. Every one of them must stay, even before a dropped frame.
  const std::string others = Frame("44", "G09", "LNAV") + Frame("44", "S36", "SBAS") +
                             "> STO G26 LNAV\n    2022 06 10 19 56 48 GPUT\n" +
                             "> ION E01 IFNV\n    2022 06 08 09 59 57 7.850000000000E+01\n" +
                             "> EOP G01 LNAV\n    2022 06 08 09 59 44 1.0\n";
  // The tail rows show when a held frame line is written: at the end of the input with a line end
  // added, and before a too-long line or a damaged end, ahead of the report.
  const Case cases[] = {
      {"00 stays", kHeader4 + Frame("00"), kHeader4 + Frame("00")},
      {"30 goes whole", kHeader4 + Frame("30") + Frame("00", "R06"), kHeader4 + Frame("00", "R06")},
      {"05 goes", kHeader4 + Frame("05"), kHeader4},
      {"frames of other systems and kinds stay", kHeader4 + others + Frame("30"), kHeader4 + others},
      {"GLONASS CDMA frames stay", kHeader4 + Frame("30", "R05", "L1OC") + Frame("30", "R05", "L3OC"),
       kHeader4 + Frame("30", "R05", "L1OC") + Frame("30", "R05", "L3OC")},
      {"lines before the first frame stay", kHeader4 + Record3("30") + Frame("00"),
       kHeader4 + Record3("30") + Frame("00")},
      {"an epoch line not right after the frame's first line stays",
       kHeader4 + fdma + Field('x') + Record3("30"), kHeader4 + fdma + Field('x') + Record3("30")},
      {"the whole frame goes, up to the next frame",
       kHeader4 + Frame("30") + Record3("00", "R06") + "\n" + Frame("00", "G09", "LNAV"),
       kHeader4 + Frame("00", "G09", "LNAV")},
      {"two frame lines in a row: the first stays", kHeader4 + fdma + Frame("30", "R06"),
       kHeader4 + fdma},
      {"a zero byte hides the frame line", kHeader4 + std::string("> EPH R05\0FDMA\n", 15) + Record3("30"),
       kHeader4 + std::string("> EPH R05\0FDMA\n", 15) + Record3("30")},
      {"lines that only look like an epoch line are ordinary lines",
       kHeader4 + fdma + "r" + Epoch("30").substr(1) + fdma + Epoch("30").substr(0, 22) + "\n",
       kHeader4 + fdma + "r" + Epoch("30").substr(1) + fdma + Epoch("30").substr(0, 22) + "\n"},
      {"a waiting line is written at the end of the input",
       kHeader4 + Frame("00") + "> EPH R06 FDMA", kHeader4 + Frame("00") + "> EPH R06 FDMA\n"},
      {"a waiting line is written before a line too long",
       kHeader4 + fdma + std::string(1027, 't') + "\n", kHeader4 + fdma, tool::kUnreadableLine},
      {"a waiting line is written before a damaged end", kHeader4 + fdma + "\x1a" + Epoch("30"),
       kHeader4 + fdma, tool::kUnreadableLine},
      {"CR LF in, CR LF out", tool::WithCRLF(kHeader4 + Frame("30") + Frame("00", "R06")),
       kHeader4 + Frame("00", "R06")},
  };
  RunCases(std::begin(cases), std::end(cases));
}

TEST(Filter, WritesCRLFAndEndsAtAFinalCtrlZ) {
  // It ends with "last" and no line end. The output still ends that line with CR LF.
  const std::string lfFile = kHeader + Record("  0.0") + Record(" 30.0", 2) + "last";
  // A trailing Ctrl-Z ends the input only when nothing but CR, LF and further Ctrl-Z bytes follow
  // it. Any other byte after it is damage. That byte is reported after the whole lines before the
  // Ctrl-Z, and a line the Ctrl-Z cuts is not written. In the 70000-newline rows, the Ctrl-Z or
  // the data that follows it lies beyond the first block read.
  const Case cases[] = {
      {"LF in, CR LF out", lfFile, kHeader + Record("  0.0") + "last\n"},
      {"CR LF in, the same bytes out", tool::WithCRLF(lfFile + "\n"), kHeader + Record("  0.0") + "last\n"},
      {"a CR not before an LF is data", kHeader + "a\rb\r\r\n", kHeader + "a\rb\r\n"},
      {"Ctrl-Z ends the input", kHeader + Record("  0.0") + "\x1a", kHeader + Record("  0.0")},
      {"Ctrl-Z padded with CR, LF and Ctrl-Z", kHeader + Record("  0.0") + "last\x1a\r\n\x1a\x1a\n",
       kHeader + Record("  0.0") + "last\n"},
      {"Ctrl-Z before data: a damaged file", kHeader + Record("  0.0") + "\x1a" + Record("  0.0", 2),
       kHeader + Record("  0.0"), tool::kUnreadableLine},
      {"Ctrl-Z in the middle of a line: the line is not written", kHeader + "abc\x1a" "def\n",
       kHeader, tool::kUnreadableLine},
      {"Ctrl-Z before data, in the header", "     2.01\n\x1a" + kHeader, "     2.01\n",
       tool::kHeaderEnd},
      {"Ctrl-Z before data, within a dropped record", kHeader + First(" 30.0") + "\x1a" + Orbit('a'),
       kHeader, tool::kUnreadableLine},
      // Every fixture above fits into the first block the tool reads.
      {"Ctrl-Z before data, blocks into the file", kHeader + std::string(70000, '\n') + "a\x1a" "b",
       kHeader + std::string(70000, '\n'), tool::kUnreadableLine},
      {"Ctrl-Z, then data blocks later", kHeader + "a\x1a" + std::string(70000, '\n') + "b",
       kHeader, tool::kUnreadableLine},
      {"Ctrl-Z, then padding for blocks", kHeader + "a\x1a" + std::string(70000, '\n'),
       kHeader + "a\n"},
      {"zero bytes are copied with their line",
       kHeader + std::string("a\0b\n", 4) + First("  0.0").substr(0, 30) + std::string("\0z\n", 3),
       kHeader + std::string("a\0b\n", 4) + First("  0.0").substr(0, 30) + std::string("\0z\n", 3)},
      {"a zero byte before offset 21 hides the layout",
       kHeader + std::string(" 1 19 12\0 10  0 15 30.0\n", 24),
       kHeader + std::string(" 1 19 12\0 10  0 15 30.0\n", 24)},
  };
  RunCases(std::begin(cases), std::end(cases));
}

TEST(Filter, LinesOfMoreThan1026CharactersCannotBeRead) {
  // 1026 characters is the most a line may hold. The CR of a CR LF end does not count toward it,
  // as the second row shows.
  const std::string fits(1026, 'f');
  const std::string tooLong(1027, 't');
  // The third copy of `fits` has no line end and still passes; it gets CR LF in the output. In the
  // header, a line that is too long gives the header report after the lines before it.
  const Case cases[] = {
      {"1026 characters pass", kHeader + fits + "\n" + fits + "\r\n" + fits,
       kHeader + fits + "\n" + fits + "\n" + fits + "\n"},
      {"1027 in the data section", kHeader + "before\n" + tooLong + "\nafter\n",
       kHeader + "before\n", tool::kUnreadableLine},
      {"1027 at the very end", kHeader + "before\n" + tooLong, kHeader + "before\n",
       tool::kUnreadableLine},
      {"1027 within a dropped record", kHeader + First(" 30.0") + tooLong + "\nafter\n", kHeader,
       tool::kUnreadableLine},
      {"1027 in the header", "first\n" + tooLong + "\n" + kHeader, "first\n", tool::kHeaderEnd},
  };
  RunCases(std::begin(cases), std::end(cases));
}

// The corrected copy written out: the example less its five records whose
// seconds are 30.0, 30.0, 59.9, 10.0 and 1.0.
TEST(Filter, KeepsTheBundledExampleApartFromItsBadRecords) {
  const std::string example = tool::Example();
  // If tool::Example() gives an empty string, the test stops here instead of running the tool on
  // empty input.
  ASSERT_FALSE(example.empty());
  const tool::Correction outcome = Correct(example);
  // The example is expected to run with no report, and the output must match
  // tool::ExampleCorrected() byte for byte.
  tool::ExpectSilentSuccess(outcome.run);
  EXPECT_EQ(outcome.output, tool::ExampleCorrected());
}

}  // namespace
