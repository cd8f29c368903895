#ifndef ROSBA_TESTS_E2E_TOOLRUN_H
#define ROSBA_TESTS_E2E_TOOLRUN_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Process.h"
#include "TempDir.h"
#include "Texts.h"

// Running the built tool as a user would.
//
// ROSBA_TOOL in the environment names another executable to run in place of the
// tool built here (for instance a launcher of the Windows build). With
// ROSBA_TOOL_WINDOWS=1 the tool is taken to be the Windows build: its console
// streams are text streams, so every LF it prints arrives as CR LF, and tests of
// what only Linux has (a pseudo-terminal, file modes) skip themselves.
namespace tool {

std::string Path();
bool IsWindowsBuild();

// The command that runs the tool with these arguments: its path, then them.
std::vector<std::string> Command(const std::vector<std::string>& arguments);
// Runs the tool with these arguments.
testsupport::ProcessResult Run(const std::vector<std::string>& arguments,
                               const testsupport::ProcessOptions& options = {});

// A batch run that corrects `in` into `out` (which is removed first), and the
// output file it leaves.
struct Correction {
  testsupport::ProcessResult run;
  std::string output;
  bool outputExists = false;
};
Correction Correct(const std::string& in, const std::string& out,
                   const testsupport::ProcessOptions& options = {});

// The environment under which every read of `file` at byte `offset` or beyond
// fails with an I/O error, for a run of the Linux build (see ReadFault.cpp).
std::vector<std::string> ReadFaultAt(const std::string& file, std::size_t offset);
// The environment under which `file` is removed just before the tool opens it
// for the `open`-th time (1 for the first), for a run of the Linux build.
std::vector<std::string> RemovedAtOpen(const std::string& file, int open);
// The environment under which every close of the existing `file` fails with an
// I/O error, for a run of the Linux build.
std::vector<std::string> CloseFails(const std::string& file);

// `text` with every LF turned into CR LF, as the tool writes its files.
using testsupport::WithCRLF;
// What the tool prints to a console for `text`: LF becomes CR LF on Windows.
std::string Console(const std::string& text);

// A relative name of exactly `bytes` bytes for a file inside `dir`: `letter` (one
// character, of one byte or more in UTF-8) over and over, through folders of at
// most 200 bytes each (a file system takes no longer name for one folder), and
// `last` up to the length; the folders are created.
std::string LongName(const testsupport::TempDir& dir, std::size_t bytes, char last = 'f',
                     const std::string& letter = "d");

// The bundled example file, and the corrected copy the tool must write of it.
std::string Example();
std::string ExampleCorrected();

// Tests of the real navigation files in the shared data folder beside the
// project: they skip where it is absent, as in a user's clone.
class RealFilesTest : public testing::Test {
 protected:
  void SetUp() override;
  // The path of `name` (a file or folder) in the shared data folder.
  static std::string Data(const std::string& name);
};

// The prompts. With answers from a pipe the console shows them one after the
// other, as the answers are not echoed; where an answer ended at the end of the
// input, the tool ends its line itself.
inline const std::string kInputPrompt = " Input  GLONASS ephemeris: ";
inline const std::string kOutputPrompt = " Output GLONASS ephemeris: ";
inline const std::string kPrompts = kInputPrompt + kOutputPrompt;
inline const std::string kClosingPrompt = "  Done... press [ENTER]...";
inline const std::string kClosing = "\n\n" + kClosingPrompt;  // after the correction
// A run that ended with the tool's report of `message` on standard error and
// exit status 1, `out` on standard output, by no signal and in time.
void ExpectReport(const testsupport::ProcessResult& run, const char* message,
                  const std::string& out = "");
// A run that ended with exit status 0 and printed nothing.
void ExpectSilentSuccess(const testsupport::ProcessResult& run);
// A batch run that ended with the report of `message`, or, without one
// (nullptr), in silence with exit status 0.
void ExpectBatchRun(const testsupport::ProcessResult& run, const char* message);
// A batch run that failed with the report of `message` after it had written
// whole lines of `whole`, the output of a run without the failure: those
// decoded before the failure.
void ExpectLinesBefore(const Correction& correction, const std::string& whole, const char* message);
// An interactive run that completed: the banner, `prompts` and the closing
// prompt on standard output, nothing on standard error, exit status 0.
void ExpectInteractiveSuccess(const testsupport::ProcessResult& run,
                              const std::string& prompts = kPrompts);

// The texts the tool prints.
std::string Banner();
std::string Report(const std::string& message);  // an error report of the tool
// The banner and then `prompts`, as an interactive run shows them.
std::string BannerAndPrompts(const std::string& prompts = kPrompts);

extern const char kArgumentCount[];
extern const char kInputMissing[];
extern const char kNameTooLong[];
extern const char kSameFile[];
extern const char kHeaderEnd[];
extern const char kUnreadableLine[];
extern const char kOutputUnwritable[];
extern const char kNotGlonass[];
extern const char kForeignCompression[];

}  // namespace tool

#endif
