/*
 * Tests the title writers, the title block and ProgramCerrPrint by running each call in a separate
 * process and comparing its output byte for byte. After each call a probe writes to the same
 * stream, and its text shows the stream state left behind. "x  y" means a blank fill with right
 * alignment; "xy00" or "xy**" means the caller's fill and left alignment were kept.
 * ProbeStreamNotation also writes a number and a count, so a leftover floating-point notation and
 * precision show too. The title-block cases set the identity texts through POut and fix both the
 * clock and the time zone.
 */
#include "pgminc/ProgramOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "FixedCalendarClock.h"
#include "Process.h"
#include "StreamState.h"
#include "Texts.h"
#include "TimeZone.h"

namespace {

using testsupport::kEquals110;
using testsupport::kPageWidth;

std::string Rule(char chr, std::size_t n) { return std::string(n, chr); }

void NoSetup() {}
// A fill and an alignment of the caller's own.
void FillZeroLeft() {
  std::cout.fill('0');
  std::cout << std::left;
}

// Adapts both TableLabelLine forms to the function type the title cases share. The form without an
// indent ignores the int.
void TableLabelLineWithoutIndent(const char* subtitle, int) { TableLabelLine(subtitle); }
void TableLabelLineWithIndent(const char* subtitle, int nblak) { TableLabelLine(subtitle, nblak); }

struct TitleCase {
  const char* name;
  void (*function)(const char*, int);
  const char* subtitle;
  int nblak;
  void (*setup)();
  std::string expected;  // the call's output followed by the probe
};

TEST(ProgramOutput, SubTitlesAndTableLabelLines) {
  // Sub-titles put a blank line after their lower rule, while table label lines do not. A negative
  // indent writes no indent. The caller's fill is reset to blank but a left alignment is kept,
  // which is why "xy  " appears. With an empty subtitle and no indent, nothing but line ends is
  // written and the zero fill survives.
  const TitleCase cases[] = {
      {"sub-title", ProgramSubTitle, "abc", 2, NoSetup,
       "  " + kEquals110 + "\n  abc\n  " + kEquals110 + "\n\nx  y"},
      {"sub-title, empty subtitle keeps both rules", ProgramSubTitle, "", 2, NoSetup,
       "  " + kEquals110 + "\n  \n  " + kEquals110 + "\n\nx  y"},
      {"sub-title, negative indent is none", ProgramSubTitle, "ab", -3, NoSetup,
       kEquals110 + "\nab\n" + kEquals110 + "\n\nx  y"},
      {"sub-title, caller's fill and alignment", ProgramSubTitle, "ab", 1, FillZeroLeft,
       " " + kEquals110 + "\n ab\n " + kEquals110 + "\n\nxy  "},
      {"sub-sub-title", ProgramSubSubTitle, "abc", 2, NoSetup, "  abc\n  ===\n\nx  y"},
      {"sub-sub-title, indent in blanks whatever the fill", ProgramSubSubTitle, "ab", 2,
       FillZeroLeft, "  ab\n  ==\n\nxy  "},
      {"sub-sub-title, empty subtitle with indent", ProgramSubSubTitle, "", 2, NoSetup,
       "  \n  \nx  y"},
      {"sub-sub-title, empty subtitle, nothing but line ends leaves the fill", ProgramSubSubTitle,
       "", 0, FillZeroLeft, "\n\nxy00"},
      {"sub-sub-title over", ProgramSubSubTitleOver, "abcd", 1, NoSetup,
       " ====\n abcd\n ====\n\nx  y"},
      {"sub-sub-title over, empty subtitle", ProgramSubSubTitleOver, "", 2, NoSetup,
       "    \n  \nx  y"},
      {"sub-sub-title over, negative indent", ProgramSubSubTitleOver, "a", -1, NoSetup,
       "=\na\n=\n\nx  y"},
      {"sub-sub-sub-title", ProgramSubSubSubTitle, "abc", 3, NoSetup, "   abc\n   ---\n\nx  y"},
      {"sub-sub-sub-title, caller's fill", ProgramSubSubSubTitle, "ab", 0, FillZeroLeft,
       "ab\n--\n\nxy  "},
      {"sub-sub-sub-title, empty subtitle", ProgramSubSubSubTitle, "", 1, NoSetup, " \n \nx  y"},
      {"table label line", TableLabelLineWithoutIndent, "abc", 0, NoSetup, "abc\n---\nx  y"},
      {"table label line, caller's fill", TableLabelLineWithoutIndent, "ab", 0, FillZeroLeft,
       "ab\n--\nxy  "},
      {"table label line, empty subtitle leaves the fill", TableLabelLineWithoutIndent, "", 0,
       FillZeroLeft, "\nxy00"},
      {"indented table label line", TableLabelLineWithIndent, "abc", 2, NoSetup,
       "  abc\n  ---\nx  y"},
      {"indented table label line, empty subtitle leaves the line open", TableLabelLineWithIndent,
       "", 2, NoSetup, "  \n  x  y"},
      {"indented table label line, negative indent", TableLabelLineWithIndent, "ab", -2,
       FillZeroLeft, "ab\n--\nxy  "},
  };
  for (const TitleCase& row : cases) {
    SCOPED_TRACE(row.name);
    const auto result = testsupport::RunFunction([&] {
      row.setup();
      row.function(row.subtitle, row.nblak);
      testsupport::ProbeStreamState(std::cout);
    });
    testsupport::ExpectRun(result, 0, row.expected, "");
  }
}

// 2024-01-07 09:05:03 UTC, shown in a zone one hour ahead.
constexpr platform::CalendarTime kTitleTime = 1704618303;
// kTitleTime, 09:05:03 UTC, as shown in the CET-1 zone, one hour ahead.
const char kTitleDate[] = "DATE: 2024-01-07  10:05:03";

std::string Blanks(std::size_t n) { return std::string(n, ' '); }
std::string Framed(const std::string& rows) {
  // The expected frame is a rule of '_' and a rule of '*', each kPageWidth wide, before and after
  // the rows, and then two blank lines.
  const std::string frame = Rule('_', kPageWidth) + "\n" + Rule('*', kPageWidth) + "\n";
  return frame + rows + frame + "\n\n";
}

// snprintf cuts the text to the field's size and always ends it with a zero, so a case cannot
// overrun an identity field.
void CopyText(char* field, std::size_t size, const char* text) {
  std::snprintf(field, size, "%s", text);
}

struct TitleBlockCase {
  const char* name;
  void (*setup)();
  std::string expected;  // the block followed by the probe
};

void NameAndDescription() {
  CopyText(POut::ProgramName, sizeof POut::ProgramName, "Rosba");
  CopyText(POut::ProgramDescription, sizeof POut::ProgramDescription, "Correct ephemeris");
  CopyText(POut::Author, sizeof POut::Author, "The Rosba authors");
  CopyText(POut::ValidationDate, sizeof POut::ValidationDate, "2019-10-01");
  CopyText(POut::Release, sizeof POut::Release, "1.0");
}
void LongName() {
  CopyText(POut::ProgramName, sizeof POut::ProgramName, "A program name of forty characters......");
  CopyText(POut::ProgramDescription, sizeof POut::ProgramDescription, "desc");
}
// Fill, alignment and a floating-point notation of the caller's own.
void CallerState() {
  std::cout.fill('0');
  std::cout << std::left << std::scientific;
}

TEST(ProgramOutput, TitleBlock) {
  // Each row has a 30-column label and then 80 columns: the first text is left-aligned in 35 and
  // the second right-aligned in 45. For example, "Rosba" (5) plus 30 blanks, then 28 blanks plus
  // "Correct ephemeris" (17). The RELEASE row with empty texts is 35 + 19 blanks + the 26-column
  // date.
  const std::string emptyRows = "          PROGRAM:            " + Blanks(80) + "\n" +
                                "          COPYRIGHT:          " + Blanks(80) + "\n" +
                                "          RELEASE:            " + Blanks(54) + kTitleDate + "\n";
  // The forty-character name fills more than its 35 columns and is written whole. The description
  // still takes its 45 columns, 41 blanks and "desc", so the row ends 5 columns further right.
  const TitleBlockCase cases[] = {
      {"empty identity texts", NoSetup, Framed(emptyRows) + "x  y 2.500000 7"},
      {"identity texts in their fields", NameAndDescription,
       Framed("          PROGRAM:            Rosba" + Blanks(30) + Blanks(28) +
              "Correct ephemeris\n" + "          COPYRIGHT:          The Rosba authors" +
              Blanks(18) + Blanks(35) + "2019-10-01\n" + "          RELEASE:            1.0" +
              Blanks(32) + Blanks(19) + kTitleDate + "\n") +
           "x  y 2.500000 7"},
      {"a long name is written whole and moves its row right", LongName,
       Framed("          PROGRAM:            A program name of forty characters......" +
              Blanks(41) + "desc\n" + emptyRows.substr(emptyRows.find("          COPYRIGHT"))) +
           "x  y 2.500000 7"},
      {"blanks, right alignment and fixed notation whatever the caller had", CallerState,
       Framed(emptyRows) + "x  y 2.500000 7"},
  };
  for (const TitleBlockCase& row : cases) {
    SCOPED_TRACE(row.name);
    const auto result = testsupport::RunFunction([&] {
      // The zone and the clock are set inside the child process so that the title's date is the
      // one read there.
      testsupport::ScopedTimeZone zone("CET-1");
      testsupport::FixedCalendarClock clock(kTitleTime);
      row.setup();
      ProgramTitle();
      testsupport::ProbeStreamNotation(std::cout);
    });
    testsupport::ExpectRun(result, 0, row.expected, "");
  }
}

void ErrFillStar() { std::cerr.fill('*'); }
void ErrLeft() { std::cerr << std::left; }

struct CerrCase {
  const char* name;
  const char* pgm;
  const char* fun;
  const char* prt;
  char dlm;
  void (*setup)();
  const char* expected;  // the line followed by the probe on standard error
};

TEST(ProgramOutput, CerrPrintLine) {
  // ProgramCerrPrint left-aligns the name in 10 columns using standard error's own fill, then
  // writes the delimiter twice, the function, the delimiter and the part. A longer name gets no
  // padding. Afterwards the alignment is right and the fill is left as the caller set it.
  const CerrCase cases[] = {
      {"name filled to 10", "abc", "fun", "prt", ':', NoSetup, "abc       ::fun:prt\nx  y"},
      {"long name whole, delimiters at once", "ProgramNameX", "f", "p", '|', NoSetup,
       "ProgramNameX||f|p\nx  y"},
      {"empty texts", "", "", "", '-', NoSetup, "          ---\nx  y"},
      {"fill of standard error is used and kept", "abc", "f", "p", ':', ErrFillStar,
       "abc*******::f:p\nx**y"},
      {"right alignment left behind", "abc", "f", "p", ':', ErrLeft, "abc       ::f:p\nx  y"},
  };
  for (const CerrCase& row : cases) {
    SCOPED_TRACE(row.name);
    const auto result = testsupport::RunFunction([&] {
      row.setup();
      ProgramCerrPrint(row.pgm, row.fun, row.prt, row.dlm);
      testsupport::ProbeStreamState(std::cerr);
    });
    testsupport::ExpectRun(result, 0, "", row.expected);
  }
}

// The pending text comes out before the line, which shows that standard output is flushed before
// the line is written on standard error.
TEST(ProgramOutput, CerrPrintFlushesStandardOutputFirst) {
  const auto result = testsupport::RunAfterPendingOutput([] { ProgramCerrPrint("abc", "f", "p", ':'); });
  EXPECT_EQ(result.out, std::string(testsupport::kPending) + "abc       ::f:p\n");
}

}  // namespace
