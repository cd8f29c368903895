#include "textfile/LineReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MemorySource.h"

namespace {

using decoding::Failure;
using testsupport::MemorySource;
using textfile::LineReader;
using textfile::ReadFailure;
using LineRead = LineReader::LineRead;

constexpr std::size_t kLimit = 16;  // lines of up to 15 bytes

// The reads of a reader on `source`: "line:<text>" for each line, then "end"
// or "failed", and the failure kept.
struct Reads {
  std::vector<std::string> reads;
  ReadFailure failure = ReadFailure::kNone;
  Failure sourceFailure = Failure::kNone;
};

Reads ReadAll(decoding::ByteSource& source) {
  static const auto reader = std::make_unique<LineReader>();
  reader->Start(&source);
  Reads r;
  char line[kLimit + 1];
  for (;;) {
    std::size_t length = 0;
    const LineRead read = reader->ReadLine(line, kLimit, length);
    if (read == LineRead::kLine) {
      r.reads.push_back("line:" + std::string(line, length));
      continue;
    }
    r.reads.push_back(read == LineRead::kEnd ? "end" : "failed");
    const LineRead again = reader->ReadLine(line, kLimit, length);
    EXPECT_EQ(again, read) << "and so does every later read";
    break;
  }
  r.failure = reader->failure();
  r.sourceFailure = reader->sourceFailure();
  return r;
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<std::string> reads;
  ReadFailure failure;
};

const Case kCases[] = {
    {"LF lines", "ab\ncd\n", {"line:ab", "line:cd", "end"}, ReadFailure::kNone},
    {"CR LF lines", "ab\r\ncd\r\n", {"line:ab", "line:cd", "end"}, ReadFailure::kNone},
    {"a last line without its end", "ab\r\ncd", {"line:ab", "line:cd", "end"}, ReadFailure::kNone},
    {"a lone CR is data", "a\rb\r\n\r", {"line:a\rb", "line:\r", "end"}, ReadFailure::kNone},
    {"empty lines", "\n\r\n", {"line:", "line:", "end"}, ReadFailure::kNone},
    {"a line of 15 bytes",
     "123456789012345\n",
     {"line:123456789012345", "end"},
     ReadFailure::kNone},
    {"a line of 16 bytes",
     "ok\n1234567890123456\nnext\n",
     {"line:ok", "failed"},
     ReadFailure::kLineTooLong},
    {"a Ctrl-Z ends the text", "ab\r\ncd\x1a", {"line:ab", "line:cd", "end"}, ReadFailure::kNone},
    {"a Ctrl-Z and padding", "ab\n\x1a\r\n\x1a\n", {"line:ab", "end"}, ReadFailure::kNone},
    {"a Ctrl-Z after a CR keeps the CR", "ab\r\x1a", {"line:ab\r", "end"}, ReadFailure::kNone},
    {"a Ctrl-Z, then data", "ab\n\x1a\ncd\n", {"line:ab", "failed"}, ReadFailure::kDataAfterCtrlZ},
    {"a Ctrl-Z within a line, then data",
     "ab\ncd\x1ax",
     {"line:ab", "failed"},
     ReadFailure::kDataAfterCtrlZ},
};

// Every split point of each text, and reads of a byte at a time: the reads do
// not depend on where the source's reads end (a CR and its LF apart too).
TEST(LineReader, ReadsTheSameLinesWhereverTheReadsEnd) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
      SCOPED_TRACE("cut at " + std::to_string(cut));
      MemorySource source(c.bytes, 65536, {cut});
      const Reads r = ReadAll(source);
      EXPECT_EQ(r.reads, c.reads);
      EXPECT_EQ(r.failure, c.failure);
    }
    MemorySource bytewise(c.bytes, 1);
    EXPECT_EQ(ReadAll(bytewise).reads, c.reads) << "a byte at a time";
  }
}

// A failure of the source: the whole lines before it, then a failed read that
// keeps the source's own kind; a line that it cuts short is no line.
TEST(LineReader, ASourceFailureIsKeptWithItsKind) {
  const struct {
    const char* name;
    std::string bytes;
    Failure failure;
    std::vector<std::string> reads;
  } cases[] = {
      {"a read error after a whole line", "ab\n", Failure::kReadError, {"line:ab", "failed"}},
      {"a read error within a line", "ab\ncd", Failure::kReadError, {"line:ab", "failed"}},
      {"a read error between CR and LF", "ab\r", Failure::kReadError, {"failed"}},
      {"damage", "ab\ncd", Failure::kCheckFailed, {"line:ab", "failed"}},
      {"no memory, at once", "", Failure::kNoMemory, {"failed"}},
      {"a read error behind a Ctrl-Z", "ab\n\x1a\r\n", Failure::kReadError, {"line:ab", "failed"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{65536}}) {
      MemorySource source(c.bytes, piece, {}, c.failure);
      const Reads r = ReadAll(source);
      EXPECT_EQ(r.reads, c.reads);
      EXPECT_EQ(r.failure, ReadFailure::kSource);
      EXPECT_EQ(r.sourceFailure, c.failure);
    }
  }
}

// The reader's block is read straight from the source: a line across two
// blocks, and a CR LF across them.
TEST(LineReader, LinesAcrossBlocks) {
  const std::string nearEnd(LineReader::kBlockSize - 1, 'x');
  MemorySource source(nearEnd + "\r\nab\n", 65536);
  const auto reader = std::make_unique<LineReader>();
  reader->Start(&source);
  std::vector<char> line(LineReader::kBlockSize + 1);
  std::size_t length = 0;
  ASSERT_EQ(reader->ReadLine(line.data(), line.size(), length), LineRead::kLine);
  EXPECT_EQ(std::string(line.data(), length), nearEnd);
  ASSERT_EQ(reader->ReadLine(line.data(), line.size(), length), LineRead::kLine);
  EXPECT_EQ(std::string(line.data(), length), "ab");
  EXPECT_EQ(reader->ReadLine(line.data(), line.size(), length), LineRead::kEnd);
}

}  // namespace
