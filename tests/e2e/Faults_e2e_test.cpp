// Faults of the system around the tool: closed pipes, file-size limits, full
// disks that fail at once or only when the output is closed, and disks that
// fail to read at any byte. Whatever
// happens, the input stays whole, the run ends with status 0 or 1, and a failure
// is reported. (Names that lead to the open input: FileNames_e2e_test.)

#include <gtest/gtest.h>

#include <string>

#include "Compression.h"
#include "NavFixtures.h"
#include "TempDir.h"
#include "ToolRun.h"

namespace {

using testsupport::ProcessOptions;
using testsupport::ProcessResult;
using testsupport::ReadFile;
using testsupport::TempDir;

using nav::kHeader;
const std::string kKept = nav::Record("  0.0", 1);
const std::string kInput = nav::kInput;

class Faults : public testing::Test {
 protected:
  void SetUp() override {
    if (tool::IsWindowsBuild()) GTEST_SKIP() << "descriptors, signals and preloading are Linux matters";
  }
  TempDir dir_;
};

TEST_F(Faults, AClosedPipeIsAFailedWrite) {
  const std::string in = dir_.Write("in.19g", kInput);
  ProcessOptions options;
  options.closedOutput = true;
  tool::ExpectReport(tool::Run({in, "/dev/stdout"}, options), tool::kOutputUnwritable);
}

TEST_F(Faults, AFileSizeLimitIsAFailedWrite) {
  const std::string in = dir_.Write("in.19g", kInput);
  ProcessOptions options;
  options.fileSizeLimit = 200;
  tool::ExpectReport(tool::Run({in, dir_ / "out.19g"}, options), tool::kOutputUnwritable);
  const std::string written = ReadFile(dir_ / "out.19g");
  EXPECT_EQ(written, nav::kCorrectedFile.substr(0, 200)) << "as much as the limit allows";
}

// A system may tell only at the close that it could not keep what was written
// (a disk quota, a network file system): a failed write all the same.
TEST_F(Faults, AFailedCloseOfTheOutputIsAFailedWrite) {
  const std::string in = dir_.Write("in.19g", kInput);
  const std::string out = dir_.Write("out.19g", "old\n");  // the fault finds it by its identity
  ProcessOptions options;
  options.environment = tool::CloseFails(out);
  tool::ExpectReport(tool::Run({in, out}, options), tool::kOutputUnwritable);
  EXPECT_EQ(ReadFile(out), nav::kCorrectedFile) << "the lines were written before the close";
}

TEST_F(Faults, AFailedWriteEndsTheRunAtOnce) {
  // The input is a pipe that stays open after the first lines: a tool that
  // noticed the failed write only at the end of the input would wait.
  ProcessOptions options;
  options.input = kHeader + kKept;
  options.closeInput = false;
  options.timeoutSeconds = 30;
  const ProcessResult run = tool::Run({"/dev/stdin", "/dev/full"}, options);
  tool::ExpectReport(run, tool::kOutputUnwritable);
  EXPECT_LT(run.seconds, 10.0);
}

// The tool tests that the input can be read before it asks for anything else,
// then opens it again to correct it. A file removed in between must be
// reported as the missing file it is, and leave the output alone, not be taken
// for an empty one.
TEST_F(Faults, AnInputRemovedBeforeAnyOpenIsReportedAndTheOutputLeftAlone) {
  using testsupport::PathExists;
  for (const int open : {1, 2}) {
    for (const bool typed : {false, true}) {
      SCOPED_TRACE(std::string(typed ? "typed names" : "arguments") + ", removed at open " +
                   std::to_string(open));
      const std::string in = dir_.Write("in.19g", kInput);
      const std::string out = dir_.Write("out.19g", "keep me\n");
      ProcessOptions options;
      options.environment = tool::RemovedAtOpen(in, open);
      options.input = in + "\n" + out + "\n";
      const ProcessResult run = typed ? tool::Run({}, options) : tool::Run({in, out}, options);
      tool::ExpectReport(run, tool::kInputMissing, typed ? tool::BannerAndPrompts() : "");
      EXPECT_FALSE(PathExists(in)) << "removed as asked";
      EXPECT_EQ(ReadFile(out), "keep me\n");
    }
  }
}

// A disk that fails to read at byte `offset` of the input, for every line of
// the input that was whole before it.
TEST_F(Faults, AReadErrorIsReportedAfterTheLastWholeLine) {
  const std::size_t line = kHeader.find('\n') + 1;  // the length of the first line
  const std::size_t data = kHeader.size();
  const std::size_t dropped = data + kKept.size();
  const std::size_t first = kKept.find('\n') + 1;  // the length of a record's first line
  const std::string crlf = tool::WithCRLF(kInput);
  const std::size_t crlfData = tool::WithCRLF(kHeader).size();
  struct Case {
    const char* name;
    std::string input;
    std::size_t offset;
    std::string output;  // LF line ends
    const char* report;
  } cases[] = {
      {"at the first byte", kInput, 0, "", tool::kHeaderEnd},
      {"in the middle of a header line", kInput, line + 10, kHeader.substr(0, line),
       tool::kHeaderEnd},
      {"at the start of a header line", kInput, line, kHeader.substr(0, line), tool::kHeaderEnd},
      {"at the start of the data", kInput, data, kHeader, tool::kUnreadableLine},
      {"in the middle of a data line", kInput, data + 100, kHeader + kKept.substr(0, first),
       tool::kUnreadableLine},
      {"between the CR and the LF of a data line", crlf, crlfData + first, kHeader,
       tool::kUnreadableLine},
      {"in the first line of a dropped record", kInput, dropped + 30, kHeader + kKept,
       tool::kUnreadableLine},
      {"in a line after a dropped first line", kInput, dropped + 100, kHeader + kKept,
       tool::kUnreadableLine},
      {"at the end of the input", kInput, kInput.size(), nav::kCorrected, tool::kUnreadableLine},
      {"beyond the end: no fault", kInput, kInput.size() + 1, nav::kCorrected, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string in = dir_.Write("in.19g", c.input);
    ProcessOptions options;
    options.environment = tool::ReadFaultAt(in, c.offset);
    tool::ExpectBatchRun(tool::Run({in, dir_ / "out.19g"}, options), c.report);
    EXPECT_EQ(ReadFile(dir_ / "out.19g"), tool::WithCRLF(c.output));
  }
}

// A disk that fails under a compressed file: the bytes read before the fault
// are decoded, and the whole lines among them written.
TEST_F(Faults, AReadErrorInACompressedFileIsReportedAfterTheLinesDecodedBeforeIt) {
  const std::string example = tool::Example();
  const std::string corrected = tool::ExampleCorrected();
  for (const std::string& file : {testsupport::Gzip(example), testsupport::Compress(example)}) {
    for (const std::size_t offset : {std::size_t{0}, std::size_t{1}, std::size_t{2},
                                     file.size() / 2, file.size() - 1, file.size()}) {
      SCOPED_TRACE(file.substr(0, 2) == "\x1f\x8b" ? "gzip" : "compress");
      SCOPED_TRACE("read error at " + std::to_string(offset));
      const std::string in = dir_.Write("in.19g.gz", file);
      ProcessOptions options;
      options.environment = tool::ReadFaultAt(in, offset);
      const tool::Correction c = tool::Correct(in, dir_ / "out.19g", options);
      tool::ExpectLinesBefore(c, corrected, offset < 3 ? tool::kHeaderEnd : tool::kUnreadableLine);
      if (offset >= file.size() - 1) {
        EXPECT_GT(c.output.size(), corrected.size() / 2);
      }
    }
  }
}

}  // namespace
