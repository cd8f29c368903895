/*
 * Helpers that end-to-end tests use to run the tool as a user would: they find the executable,
 * build its command line, run a batch correction and rebuild, byte for byte, the texts the tool
 * prints. Two environment variables choose which executable runs and whether console text is
 * expected with CR LF. The fault environments preload a library chosen when the tests are built.
 * The Expect helpers compare a finished run's exit status, standard output and standard error with
 * texts from Report, Banner and Console, so a change to a message here changes what every test
 * expects.
 */
#include "ToolRun.h"

#include <cstdlib>
#include <filesystem>

namespace tool {

// Each message must equal the tool's own wording exactly, since Report wraps it and the tests
// compare whole streams.
const char kArgumentCount[] = "Incorrect number of INPUT parameters - 2 mandatory (ephIn and ephOut)!";
const char kInputMissing[] = "Input file with GLONASS broadcast ephemeris DOES NOT EXISTS!";
const char kNameTooLong[] = "File name too long - at most 511 characters!";
const char kSameFile[] = "Input and output GLONASS broadcast ephemeris are the SAME FILE!";
const char kHeaderEnd[] =
    "Unexpected end of GLONASS broadcast ephemeris file - within header section!";
const char kUnreadableLine[] =
    "Unreadable line in GLONASS broadcast ephemeris file - within data section!";
const char kOutputUnwritable[] =
    "Output file for corrected GLONASS broadcast ephemeris CANNOT BE WRITTEN!";
const char kNotGlonass[] =
    "Input file is NOT a RINEX 2, 3 or 4 GLONASS broadcast ephemeris file!";
const char kForeignCompression[] =
    "Input file is compressed in a form that cannot be read - only gzip and compress!";

std::string Path() {
  const char* overridden = std::getenv("ROSBA_TOOL");
  // An empty ROSBA_TOOL counts as unset, so the path fixed at build time is used.
  return overridden != nullptr && *overridden != '\0' ? overridden : ROSBA_TOOL_PATH;
}

bool IsWindowsBuild() {
  const char* windows = std::getenv("ROSBA_TOOL_WINDOWS");
  // Only the exact value "1" selects the Windows build; any other value, "true" included, means
  // the Linux build.
  return windows != nullptr && std::string(windows) == "1";
}

std::vector<std::string> Command(const std::vector<std::string>& arguments) {
  std::vector<std::string> command{Path()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

testsupport::ProcessResult Run(const std::vector<std::string>& arguments,
                               const testsupport::ProcessOptions& options) {
  return testsupport::RunProgram(Command(arguments), options);
}

Correction Correct(const std::string& in, const std::string& out,
                   const testsupport::ProcessOptions& options) {
  std::error_code ignored;
  // Removing `out` first makes outputExists describe this run alone; a failure to remove, such as
  // for a file that does not exist, is ignored.
  std::filesystem::remove(out, ignored);
  Correction correction{Run({in, out}, options), "", false};
  correction.output = testsupport::ReadFile(out, &correction.outputExists);
  return correction;
}

std::vector<std::string> ReadFaultAt(const std::string& file, std::size_t offset) {
  return {"LD_PRELOAD=" ROSBA_READ_FAULT_LIBRARY, "ROSBA_READ_FAULT_FILE=" + file,
          "ROSBA_READ_FAULT_AT=" + std::to_string(offset),
          // A tool built with AddressSanitizer wants its runtime loaded first.
          "ASAN_OPTIONS=verify_asan_link_order=0"};
}

std::vector<std::string> RemovedAtOpen(const std::string& file, int open) {
  return {"LD_PRELOAD=" ROSBA_READ_FAULT_LIBRARY, "ROSBA_READ_FAULT_FILE=" + file,
          "ROSBA_REMOVE_AT_OPEN=" + std::to_string(open), "ASAN_OPTIONS=verify_asan_link_order=0"};
}

std::vector<std::string> CloseFails(const std::string& file) {
  return {"LD_PRELOAD=" ROSBA_READ_FAULT_LIBRARY, "ROSBA_READ_FAULT_FILE=" + file,
          "ROSBA_FAIL_CLOSE=1", "ASAN_OPTIONS=verify_asan_link_order=0"};
}

std::string LongName(const testsupport::TempDir& dir, std::size_t bytes, char last,
                     const std::string& letter) {
  std::string folder;
  while (folder.size() + letter.size() <= 200) folder += letter;
  std::string name;
  // Only the last component may stay longer than 200 bytes. For 450 bytes with "d": two passes
  // give 402 bytes of "d…d/" (two folders of 200 d's, each with its slash), since 450 − 402 = 48
  // is not over 201.
  while (bytes - name.size() > 201) {
    name += folder + "/";
    std::filesystem::create_directories(dir / name);
  }
  while (name.size() + letter.size() < bytes) name += letter;
  // Continuing the example, d's take the name to 449 bytes and one `last` makes it 450. A
  // multi-byte letter that no longer fits leaves a gap of one or more bytes, and `last` fills it
  // so that the length is exact.
  return name + std::string(bytes - name.size(), last);
}

std::string Example() { return testsupport::ReadFile(ROSBA_EXAMPLES_DIR "/brdc3440.19g"); }

std::string ExampleCorrected() {
  return testsupport::ReadFile(ROSBA_E2E_DIR "/brdc3440-corrected.19g");
}

void RealFilesTest::SetUp() {
  // Every test of the fixture is skipped, rather than failed, when the shared data folder is
  // absent.
  if (!std::filesystem::is_directory(ROSBA_SHARED_DATA_DIR)) {
    GTEST_SKIP() << "no shared data beside the project";
  }
}

std::string RealFilesTest::Data(const std::string& name) {
  return ROSBA_SHARED_DATA_DIR "/" + name;
}

void ExpectReport(const testsupport::ProcessResult& run, const char* message,
                  const std::string& out) {
  // The expected run has exit status 1, `out` on standard output and the wrapped report on
  // standard error.
  testsupport::ExpectRun(run, 1, out, Report(message));
}

void ExpectSilentSuccess(const testsupport::ProcessResult& run) {
  testsupport::ExpectRun(run, 0, "", "");
}

void ExpectBatchRun(const testsupport::ProcessResult& run, const char* message) {
  if (message != nullptr) {
    ExpectReport(run, message);
  } else {
    ExpectSilentSuccess(run);
  }
}

void ExpectLinesBefore(const Correction& correction, const std::string& whole, const char* message) {
  ExpectReport(correction.run, message);
  const std::string& output = correction.output;
  // The output must be a prefix of `whole`; an empty output passes.
  EXPECT_TRUE(whole.compare(0, output.size(), output) == 0) << "a part of the output";
  // A partial line at the end would mean the tool wrote part of a line before the failure.
  EXPECT_TRUE(output.empty() || output.back() == '\n') << "of whole lines";
}

void ExpectInteractiveSuccess(const testsupport::ProcessResult& run, const std::string& prompts) {
  // The closing prompt ends without a line feed, because the tool then waits for Enter on that
  // same line.
  testsupport::ExpectRun(run, 0, BannerAndPrompts(prompts) + Console(kClosing), "");
}

std::string Console(const std::string& text) { return IsWindowsBuild() ? WithCRLF(text) : text; }

std::string Banner() {
  const std::string stars(66, '*');
  return Console("\n" + stars + "\n" +
                 "       Rosba -- Correct GLONASS broadcast ephemeris               \n"
                 "       =====    --=-------=--=--=--=---------------               \n"
                 "       (c) 2019 The Rosba authors, free to use and share          \n"
                 "       Release:     OCT 2019                              Ver. 1.0\n" +
                 stars + "\n\n\n");
}

std::string BannerAndPrompts(const std::string& prompts) { return Banner() + Console(prompts); }

std::string Report(const std::string& message) {
  // The message sits between a blank line and the exiting notice, and Console adds CR LF for the
  // Windows build.
  return Console("\n**** Rosba: Error -> " + message + " ****\n     Exiting Rosba ... \n\n");
}

}  // namespace tool
