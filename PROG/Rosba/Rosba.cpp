// Rosba -- Correct GLONASS broadcast ephemeris.
//
// Writes a copy of a GLONASS navigation file, RINEX 2, or RINEX 3 or 4 with
// GLONASS alone or mixed with other systems, from which every GLONASS record
// whose epoch seconds are not zero is left out: the header is copied line for
// line, every other line unchanged and in its order, with CR LF line ends. The
// first line of the file declares which rules apply (FileDeclaration.h); a file
// of another kind is refused. Which data lines go, version by version, is said
// in DataSection.h; this file reads, writes and reports.
//
//   rosba                  interactive: banner, two prompts, wait for Enter at the end
//   rosba ephIn ephOut     batch: silent, for scripts
//
// Exit status 0 after a completed run, 1 after any fatal error (with its report
// on standard error).

#include <cstring>
#include <initializer_list>
#include <iostream>

#include "DataSection.h"
#include "FileDeclaration.h"
#include "decoding/ByteSource.h"
#include "functions/cfilef.h"
#include "pgminc/ProgramError.h"
#include "pgminc/ProgramUtil.h"
#include "platform/CommandLine.h"
#include "platform/ConsoleInput.h"
#include "textfile/TextFileStream.h"

// The program's name, in its reports and banner, and in the library's run
// start and end lines.
const char prgutil::kProgramName[] = "Rosba";

namespace {

using prgutil::kProgramName;

// A file name array holds a name of at most 511 bytes and its terminating zero.
constexpr std::size_t kNameSize = 512;
// A line has at most 1026 bytes; a longer one cannot be read.
constexpr std::size_t kLongestLine = 1026;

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
constexpr char kNotGlonass[] =
    "Input file is NOT a RINEX 2, 3 or 4 GLONASS broadcast ephemeris file!";
constexpr char kForeignCompression[] =
    "Input file is compressed in a form that cannot be read - only gzip and compress!";

constexpr char kHeaderLabel[] = "END OF HEADER";
using LineRead = textfile::TextFileStream::LineRead;
using Line = textfile::TextFileStream::Line;

// Writes one line and its line end, flushed at once, so the output grows line by
// line and survives a fatal error later on. A failed write ends the run at once.
void WriteLine(textfile::TextFileStream& out, const Line& line, bool wait) {
  if (!out.WriteLine(line.text, line.length)) ProgramError(kProgramName, kOutputUnwritable, wait);
}

bool CopyName(const platform::CommandLine& words, int index, char* name) {
  return words.Word(index, name, kNameSize) < kNameSize;
}

// The lines of the data section, read one at a time and written from where the
// input holds them, as the section of the file's version decides. A RINEX 4
// frame's first line may be held until the next line decides it: the input
// keeps the line before the one read where it is, so that no line is copied.
class DataLines {
 public:
  DataLines(textfile::TextFileStream& in, textfile::TextFileStream& out, bool wait)
      : in_(in), out_(out), wait_(wait) {}

  // Reads the next line; false when the input ends or a read fails.
  bool Read() {
    read_ = in_.ReadLine(kLongestLine);
    return read_ == LineRead::kLine;
  }
  const char* Line() const { return in_.line().text; }

  void Act(rinex::Decision decision) const {
    Settle(decision.held);
    if (decision.line == rinex::LineFate::kWrite) WriteLine(out_, in_.line(), wait_);
  }
  // The held line is the one read before the last read, whether that read gave
  // a line or not.
  void Settle(rinex::HeldFate held) const {
    if (held == rinex::HeldFate::kWrite) WriteLine(out_, in_.previousLine(), wait_);
  }

  // After the last line: a read that failed ends the run with its report.
  void ReportFailedRead() const {
    if (read_ == LineRead::kFailed) ProgramError(kProgramName, kUnreadableLine, wait_);
  }

 private:
  textfile::TextFileStream& in_;
  textfile::TextFileStream& out_;
  bool wait_;
  LineRead read_ = LineRead::kLine;
};

// Copies the data section by the rules of `Section` (DataSection.h). At the end
// of the input, or when a read fails, a held line is dealt with first, as it
// would have been had the input gone on.
template <typename Section>
void CopyData(DataLines& data) {
  Section section;
  while (data.Read()) data.Act(section.Take(data.Line()));
  data.Settle(section.End());
  data.ReportFailedRead();
}

void CorrectFile(const char* eI, const char* eO, bool wait) {
  textfile::TextFileStream ceI(eI, std::ios::in);
  // The caller has found the input readable, but it may have gone since; the
  // output is not touched then.
  if (!ceI.is_open()) ProgramError(kProgramName, kInputMissing, wait);
  // Opening the output empties it: were it the input, the input would be lost.
  // The open input is compared, since a name such as /dev/fd/3 leads to it only
  // once it is open.
  if (ceI.SameFileAs(eO)) ProgramError(kProgramName, kSameFile, wait);
  // The first line is judged before the output is opened, so that a file of
  // another kind leaves an existing output as it was. The line read is the
  // header's first line all the same: the input is read once. A first line that
  // cannot be read declares nothing, but for a file compressed in a form that is
  // not read, which fails at its first bytes: it has a report of its own. Every
  // other failure of a read (a read error, a damaged compressed file, no memory,
  // a line too long, a Ctrl-Z followed by data) has the report of the section it
  // happens in.
  LineRead read = ceI.ReadLine(kLongestLine);
  if (ceI.failure().source == decoding::Failure::kForeignCompression) {
    ProgramError(kProgramName, kForeignCompression, wait);
  }
  const rinex::Rules rules =
      read == LineRead::kLine ? rinex::DeclaredRules(ceI.line().text) : rinex::Rules::kRinex2;
  if (rules == rinex::Rules::kRefused) ProgramError(kProgramName, kNotGlonass, wait);
  textfile::TextFileStream ceO(eO, std::ios::out | std::ios::trunc);
  if (!ceO.is_open()) ProgramError(kProgramName, kOutputUnwritable, wait);

  for (;;) {
    if (read != LineRead::kLine) ProgramError(kProgramName, kHeaderEnd, wait);
    WriteLine(ceO, ceI.line(), wait);
    if (std::strstr(ceI.line().text, kHeaderLabel) != nullptr) break;
    read = ceI.ReadLine(kLongestLine);
  }
  DataLines data(ceI, ceO, wait);
  switch (rules) {
    case rinex::Rules::kRinex3:
      CopyData<rinex::Rinex3Data>(data);
      break;
    case rinex::Rules::kRinex4:
      CopyData<rinex::Rinex4Data>(data);
      break;
    case rinex::Rules::kRinex2:
      CopyData<rinex::Rinex2Data>(data);
      break;
    case rinex::Rules::kRefused:  // reported before the output was opened
      break;
  }

  ceI.close();
  ceO.close();
  if (!ceO) ProgramError(kProgramName, kOutputUnwritable, wait);
}

constexpr std::size_t kBannerWidth = 66;
constexpr char kBannerIndent[] = "       ";
constexpr char kPurpose[] = "Correct GLONASS broadcast ephemeris";
// Under the purpose, the letters of the name marked: coRrect glOnaSs BroAdcast.
constexpr char kPurposeMarks[] = "--=-------=--=--=--=---------------";

// Writes `count` times the character `c`.
void WriteRepeated(char c, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) std::cout << c;
}

// A piece of a banner row: a text, or with `underline` set, that character
// once under every byte of the text (the name's row of "=").
struct BannerPiece {
  const char* text;
  char underline = '\0';
};

// Writes one row of the banner, its pieces in a row, blanks up to its width.
// Nothing is allocated: the rows are written piece by piece.
void BannerRow(std::initializer_list<BannerPiece> pieces) {
  std::size_t width = 0;
  for (const BannerPiece& piece : pieces) {
    const std::size_t length = std::strlen(piece.text);
    if (piece.underline != '\0') {
      WriteRepeated(piece.underline, length);
    } else {
      std::cout << piece.text;
    }
    width += length;
  }
  WriteRepeated(' ', width < kBannerWidth ? kBannerWidth - width : 0);
  std::cout << std::endl;
}

void Title() {
  std::cout << std::endl;
  WriteRepeated('*', kBannerWidth);
  std::cout << std::endl;
  BannerRow({{kBannerIndent}, {kProgramName}, {" -- "}, {kPurpose}});
  BannerRow({{kBannerIndent}, {kProgramName, '='}, {"    "}, {kPurposeMarks}});
  BannerRow(
      {{kBannerIndent}, {"(c) 2019 The "}, {kProgramName}, {" authors, free to use and share"}});
  BannerRow({{kBannerIndent}, {"Release:     OCT 2019                              Ver. 1.0"}});
  WriteRepeated('*', kBannerWidth);
  std::cout << std::endl << std::endl << std::endl;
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
    ProgramError(kProgramName, kNameTooLong, true);
  }
  if (!FileExists(eI)) ProgramError(kProgramName, kInputMissing, true);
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
      ProgramError(kProgramName, kNameTooLong, false);
    }
    if (!FileExists(ephIn)) ProgramError(kProgramName, kInputMissing, false);
  } else {
    ProgramError(kProgramName, kArgumentCount, false);
  }

  CorrectFile(ephIn, ephOut, wait);

  if (wait) {
    std::cout << std::endl << std::endl << "  Done... press [ENTER]..." << std::flush;
    platform::WaitForEnter();
  }
  return 0;
}
