// Rosba -- Correct GLONASS broadcast ephemeris.
//
// Writes a copy of a RINEX 2 GLONASS navigation file from which every four-line
// ephemeris record whose epoch seconds are not zero is left out: the header is
// copied line for line, every other line unchanged and in its order, with CR LF
// line ends.
//
//   rosba                  interactive: banner, two prompts, wait for Enter at the end
//   rosba ephIn ephOut     batch: silent, for scripts
//
// Exit status 0 after a completed run, 1 after any fatal error (with its report
// on standard error).

#include <cstring>
#include <iostream>

#include "functions/cfilef.h"
#include "pgminc/ProgramError.h"
#include "platform/CommandLine.h"
#include "platform/ConsoleInput.h"
#include "platform/TextFileStream.h"

#include "Rinex2Record.h"

namespace {

constexpr char kProg[] = "Rosba";

// A file name array holds at most 511 characters and the terminating zero.
constexpr std::size_t kNameSize = 512;
// A line has at most 1026 characters; a longer one cannot be read.
constexpr std::size_t kLongestLine = 1026;
// A read's limit counts the terminating zero.
constexpr std::size_t kReadLimit = kLongestLine + 1;
// The line array has one spare byte that no read reaches: a read that stored
// one byte beyond its limit would still stay inside the array.
constexpr std::size_t kLineSize = kReadLimit + 1;

constexpr char kArgumentCount[] =
    "Incorrect number of INPUT parameters - 2 mandatory (ephIn and ephOut)!";
constexpr char kInputMissing[] = "Input file with GLONASS broadcast ephemeris DOES NOT EXISTS!";
constexpr char kNameTooLong[] = "File name too long - at most 511 characters!";
constexpr char kSameFile[] = "Input and output GLONASS broadcast ephemeris are the SAME FILE!";
constexpr char kHeaderEnd[] =
    "Unexpected end of GLONASS broadcast ephemeris file - within header section!";
constexpr char kUnreadableLine[] =
    "Unreadable line in GLONASS broadcast ephemeris file - within data section!";
constexpr char kOutputUnwritable[] =
    "Output file for corrected GLONASS broadcast ephemeris CANNOT BE WRITTEN!";
constexpr char kNotGlonass2[] = "Input file is NOT a RINEX 2 GLONASS broadcast ephemeris file!";

constexpr char kHeaderLabel[] = "END OF HEADER";
// The label of the line that declares the format version and the file type; the
// standard makes it the first line of every RINEX file.
constexpr char kDeclarationLabel[] = "RINEX VERSION / TYPE";
using LineRead = platform::TextFileStream::LineRead;

// Writes one line and its line end, flushed at once, so the output grows line by
// line and survives a fatal error later on. A failed write ends the run at once.
void WriteLine(platform::TextFileStream& out, const char* line, std::size_t length, bool wait) {
  if (!out.WriteLine(line, length)) ProgramError(kProg, kOutputUnwritable, wait);
}

// True when the format version of a declaration, columns 1-9, reads as a number
// of 3 or more: blanks, then digits with at most one decimal point, to the end
// of the field. A field of another form is no version and refuses nothing.
bool VersionAtLeast3(const char* line) {
  constexpr int kVersionColumns = 9;
  int column = 0;
  while (column < kVersionColumns && line[column] == ' ') ++column;
  int digits = 0;
  int units = 0;  // the whole part, read only as far as telling whether it reaches 3
  bool point = false;
  for (; column < kVersionColumns; ++column) {
    const char c = line[column];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      ++digits;
      if (!point && units < 10) units = units * 10 + (c - '0');
    } else {
      return false;
    }
  }
  return digits > 0 && units >= 3;
}

// False when the first line of the input declares a file that is not RINEX 2
// GLONASS navigation data: its version is 3 or more, or its file type in
// column 21 is neither blank nor "G". Such files lie beside GLONASS files in
// every archive, and none of them can be corrected: a GPS record has the layout
// of a GLONASS first line but eight lines, an SBAS record four lines with
// seconds that are seldom zero, and a RINEX 3 record never has the layout, so
// that its records would all stay. A first line without the label declares
// nothing and is not judged.
bool DeclaresGlonass2(const char* line) {
  if (std::strstr(line, kDeclarationLabel) == nullptr) return true;
  // The label takes 20 columns: a line that holds it has the 9 of the version.
  // Column 21 lies beyond the text only when the label begins the line.
  constexpr std::size_t kTypeOffset = 20;
  const char type = std::strlen(line) > kTypeOffset ? line[kTypeOffset] : ' ';
  return (type == ' ' || type == 'G') && !VersionAtLeast3(line);
}

bool CopyName(const platform::CommandLine& words, int index, char* name) {
  return words.Word(index, name, kNameSize) < kNameSize;
}

// The data section: every line copied, but for the records whose seconds are
// not zero. `line` is the caller's line array, reused for every line.
void CopyDataSection(platform::TextFileStream& ceI, platform::TextFileStream& ceO, char* line,
                     bool wait) {
  std::size_t length = 0;
  for (;;) {
    LineRead read = ceI.ReadLine(line, kReadLimit, length);
    if (read == LineRead::kEnd) return;
    if (read == LineRead::kFailed) ProgramError(kProg, kUnreadableLine, wait);

    if (rinex::isFirstLine(line) && rinex::SecondsNotZero(line)) {
      // The record is dropped whole; a record cut short by the end of the input
      // loses the lines it has.
      for (int i = 0; i < rinex::kOrbitLines && read == LineRead::kLine; ++i) {
        read = ceI.ReadLine(line, kReadLimit, length);
      }
      if (read == LineRead::kFailed) ProgramError(kProg, kUnreadableLine, wait);
      if (read == LineRead::kEnd) return;
      continue;
    }
    WriteLine(ceO, line, length, wait);
  }
}

void CorrectFile(const char* eI, const char* eO, bool wait) {
  char line[kLineSize];
  std::size_t length = 0;

  platform::TextFileStream ceI(eI, std::ios::in);
  // The caller has found the input readable, but it may have gone since; the
  // output is not touched then.
  if (!ceI.is_open()) ProgramError(kProg, kInputMissing, wait);
  // Opening the output empties it: were it the input, the input would be lost.
  // The open input is compared, since a name such as /dev/fd/3 leads to it only
  // once it is open.
  if (ceI.SameFileAs(eO)) ProgramError(kProg, kSameFile, wait);
  // The first line is judged before the output is opened, so that a file of
  // another kind leaves an existing output as it was. The line read is the
  // header's first line all the same: the input is read once.
  LineRead read = ceI.ReadLine(line, kReadLimit, length);
  if (read == LineRead::kLine && !DeclaresGlonass2(line)) ProgramError(kProg, kNotGlonass2, wait);
  platform::TextFileStream ceO(eO, std::ios::out | std::ios::trunc);
  if (!ceO.is_open()) ProgramError(kProg, kOutputUnwritable, wait);

  for (;;) {
    if (read != LineRead::kLine) ProgramError(kProg, kHeaderEnd, wait);
    WriteLine(ceO, line, length, wait);
    if (std::strstr(line, kHeaderLabel) != nullptr) break;
    read = ceI.ReadLine(line, kReadLimit, length);
  }
  CopyDataSection(ceI, ceO, line, wait);

  ceI.close();
  ceO.close();
  if (!ceO) ProgramError(kProg, kOutputUnwritable, wait);
}

void Title() {
  static const char* const kRows[] = {
      "******************************************************************",
      "       Rosba -- Correct GLONASS broadcast ephemeris               ",
      "       =====    --=-------=--=--=--=---------------               ",
      "       (c) 2019 The Rosba authors, free to use and share          ",
      "       Release:     OCT 2019                              Ver. 1.0",
      "******************************************************************",
  };
  std::cout << std::endl;
  for (const char* row : kRows) std::cout << row << std::endl;
  std::cout << std::endl << std::endl;
}

// Writes the prompt and reads the answer into `name`; returns the length of the
// whole answer (kNameSize or more when it does not fit).
std::size_t Ask(const char* prompt, char* name) {
  std::cout << prompt << std::flush;
  bool endOfInput = false;
  const std::size_t length = platform::ReadAnswer(name, kNameSize, endOfInput);
  // Without the Enter that the user would have typed, what comes next would
  // follow on the prompt's line.
  if (endOfInput) std::cout << std::endl;
  // A zero byte would cut the name short, and a file other than the one typed
  // could be opened: such an answer names no file, as an empty one names none.
  if (length < kNameSize && std::strlen(name) != length) name[0] = '\0';
  return length;
}

void GetFileNames(char* eI, char* eO) {
  const std::size_t inputLength = Ask(" Input  GLONASS ephemeris: ", eI);
  const std::size_t outputLength = Ask(" Output GLONASS ephemeris: ", eO);

  if (inputLength >= kNameSize || outputLength >= kNameSize) {
    ProgramError(kProg, kNameTooLong, true);
  }
  if (!FileExists(eI)) ProgramError(kProg, kInputMissing, true);
}

}  // namespace

int main(int argc, char* argv[]) {
  // The words as the system holds them, names in any script whole (argv may hold
  // them in a code page that lacks most of the world's letters).
  const platform::CommandLine words(argc, argv);
  char ephIn[kNameSize];
  char ephOut[kNameSize];
  bool wait = false;

  if (words.Count() == 1) {
    wait = true;
    Title();
    GetFileNames(ephIn, ephOut);
  } else if (words.Count() == 3) {
    if (!CopyName(words, 1, ephIn) || !CopyName(words, 2, ephOut)) {
      ProgramError(kProg, kNameTooLong, false);
    }
    if (!FileExists(ephIn)) ProgramError(kProg, kInputMissing, false);
  } else {
    ProgramError(kProg, kArgumentCount, false);
  }

  CorrectFile(ephIn, ephOut, wait);

  if (wait) {
    std::cout << std::endl << std::endl << "  Done... press [ENTER]..." << std::flush;
    platform::WaitForEnter();
  }
  return 0;
}
