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

constexpr std::size_t kLongest = 15;

std::string Text(const LineReader::Line& line) { return {line.text, line.length}; }

// The reads of a reader on `source`: "line:<text>" for each line, then "end"
// or "failed", and the failure told.
struct Reads {
  std::vector<std::string> reads;
  ReadFailure failure;
};

Reads ReadAll(decoding::ByteSource& source) {
  static const auto reader = std::make_unique<LineReader>();
  reader->Start(&source);
  Reads r;
  for (;;) {
    const LineRead read = reader->ReadLine(kLongest);
    if (read == LineRead::kLine) {
      const LineReader::Line& line = reader->line();
      EXPECT_EQ(line.text[line.length], '\0') << "a line is zero-terminated";
      r.reads.push_back("line:" + Text(line));
      EXPECT_EQ(reader->failure(), ReadFailure{}) << "no failure is told before a read meets it";
      continue;
    }
    r.reads.push_back(read == LineRead::kEnd ? "end" : "failed");
    EXPECT_EQ(reader->line().length, 0u) << "nothing of a line that was not read is given";
    EXPECT_EQ(reader->ReadLine(kLongest), read) << "and so does every later read";
    break;
  }
  r.failure = reader->failure();
  return r;
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<std::string> reads;
  ReadFailure::Kind failure;
};

const Case kCases[] = {
    {"LF lines", "ab\ncd\n", {"line:ab", "line:cd", "end"}, ReadFailure::kNone},
    {"CR LF lines", "ab\r\ncd\r\n", {"line:ab", "line:cd", "end"}, ReadFailure::kNone},
    {"a last line without its end", "ab\r\ncd", {"line:ab", "line:cd", "end"}, ReadFailure::kNone},
    {"a lone CR is data", "a\rb\r\n\r", {"line:a\rb", "line:\r", "end"}, ReadFailure::kNone},
    {"CRs before a CR LF are data",
     "a\r\r\n\r\r",
     {"line:a\r", "line:\r\r", "end"},
     ReadFailure::kNone},
    {"empty lines", "\n\r\n", {"line:", "line:", "end"}, ReadFailure::kNone},
    {"zero bytes belong to the line",
     std::string("a\0b\n\0", 5),
     {"line:" + std::string("a\0b", 3), "line:" + std::string(1, '\0'), "end"},
     ReadFailure::kNone},
    {"a line of 15 bytes",
     "123456789012345\n",
     {"line:123456789012345", "end"},
     ReadFailure::kNone},
    {"a line of 15 bytes and a CR LF",
     "123456789012345\r\n",
     {"line:123456789012345", "end"},
     ReadFailure::kNone},
    {"a last line of 15 bytes",
     "123456789012345",
     {"line:123456789012345", "end"},
     ReadFailure::kNone},
    {"a line of 16 bytes",
     "ok\n1234567890123456\nnext\n",
     {"line:ok", "failed"},
     ReadFailure::kLineTooLong},
    {"a last line of 15 bytes and a CR: the CR is data",
     "123456789012345\r",
     {"failed"},
     ReadFailure::kLineTooLong},
    {"a line of 15 bytes and a CR before a Ctrl-Z",
     "123456789012345\r\x1a",
     {"failed"},
     ReadFailure::kLineTooLong},
    {"a line too long before data after a Ctrl-Z",
     "1234567890123456\x1a"
     "x",
     {"failed"},
     ReadFailure::kLineTooLong},
    {"a Ctrl-Z ends the text", "ab\r\ncd\x1a", {"line:ab", "line:cd", "end"}, ReadFailure::kNone},
    {"a Ctrl-Z and padding", "ab\n\x1a\r\n\x1a\n", {"line:ab", "end"}, ReadFailure::kNone},
    {"a Ctrl-Z after a CR keeps the CR", "ab\r\x1a", {"line:ab\r", "end"}, ReadFailure::kNone},
    {"a Ctrl-Z, then data", "ab\n\x1a\ncd\n", {"line:ab", "failed"}, ReadFailure::kDataAfterCtrlZ},
    {"a Ctrl-Z within a line, then data",
     "ab\ncd\x1ax",
     {"line:ab", "failed"},
     ReadFailure::kDataAfterCtrlZ},
    {"the lines before a damaged end",
     "abc\ndef\n\x1aX",
     {"line:abc", "line:def", "failed"},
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
      EXPECT_EQ(r.failure.kind, c.failure);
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
      EXPECT_EQ(r.failure, (ReadFailure{ReadFailure::kSource, c.failure}));
    }
  }
}

// The buffer is read straight from the source and its lines are given where
// they lie: a line, or a CR LF, that runs across the end of a block is moved to
// make room, and so is the line before it, which the caller may still hold.
TEST(LineReader, LinesAcrossBlocksAndTheLineBeforeStayWhole) {
  auto reader = std::make_unique<LineReader>();
  for (const std::size_t offset : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{9},
                                   std::size_t{10}, std::size_t{11}, std::size_t{3000}}) {
    SCOPED_TRACE("the first block ends " + std::to_string(offset) + " bytes into the last lines");
    // Lines of 100 bytes up to where the last two lines begin, then the two of
    // 10 and 20 bytes, each with a CR LF.
    std::string bytes;
    std::vector<std::string> lines;
    while (bytes.size() + 102 <= LineReader::kBlockSize - offset) {
      lines.push_back(std::string(100, static_cast<char>('a' + lines.size() % 26)));
      bytes += lines.back() + "\r\n";
    }
    lines.push_back(std::string(LineReader::kBlockSize - offset - bytes.size(), 'x'));
    bytes += lines.back();
    lines.back() += "0123456789";
    bytes += "0123456789\r\n";
    lines.push_back("the last line, of 30 bytes ...");
    bytes += lines.back() + "\r\n";
    MemorySource source(bytes);
    reader->Start(&source);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      ASSERT_EQ(reader->ReadLine(LineReader::kLongestLine), LineRead::kLine);
      ASSERT_EQ(Text(reader->line()), lines[i]);
      if (i > 0) {
        ASSERT_EQ(Text(reader->previous()), lines[i - 1]) << "line " << i;
      }
    }
    EXPECT_EQ(reader->ReadLine(LineReader::kLongestLine), LineRead::kEnd);
    EXPECT_EQ(Text(reader->previous()), lines.back()) << "the last line, after the end";
  }
}

// A stream buffer reads the text in pieces: the text before a failed end comes
// first, and only then is the failure told, wherever the source's reads end.
TEST(LineReader, TextInPiecesBeforeAFailedEnd) {
  const std::string bytes = "abc\r\ndef\x1aX";
  auto reader = std::make_unique<LineReader>();
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    SCOPED_TRACE("cut at " + std::to_string(cut));
    MemorySource source(bytes, 65536, {cut});
    reader->Start(&source);
    std::string text;
    char* begin = nullptr;
    char* end = nullptr;
    while (reader->ReadText(begin, end)) {
      text.append(begin, end);
      EXPECT_EQ(reader->failure(), ReadFailure{}) << "after " << testing::PrintToString(text);
    }
    EXPECT_EQ(text, "abc\ndef");
    EXPECT_EQ(reader->failure().kind, ReadFailure::kDataAfterCtrlZ);
  }
}

// A stream buffer reads the text in pieces, without a limit on lines, and may
// give back the end of the last piece to read lines from there.
TEST(LineReader, TextInPiecesAndLinesByTurns) {
  const std::string longLine(3 * LineReader::kLongestLine, 'L');
  MemorySource source("ab\r\ncd\n" + longLine + "\r\nlast", 5000);
  auto reader = std::make_unique<LineReader>();
  reader->Start(&source);
  std::string text;
  char* begin = nullptr;
  char* end = nullptr;
  while (reader->ReadText(begin, end)) {
    ASSERT_LT(begin, end) << "a piece is never empty";
    text.append(begin, end);
  }
  EXPECT_EQ(text, "ab\ncd\n" + longLine + "\nlast");
  EXPECT_EQ(reader->failure(), ReadFailure{});

  MemorySource lines("ab\r\ncd\r\nef\n", 65536);
  reader->Start(&lines);
  ASSERT_TRUE(reader->ReadText(begin, end));
  EXPECT_EQ(std::string(begin, end), "ab");
  reader->GiveBack(begin + 1);
  ASSERT_EQ(reader->ReadLine(kLongest), LineRead::kLine);
  EXPECT_EQ(Text(reader->line()), "b");
  ASSERT_TRUE(reader->ReadText(begin, end));
  EXPECT_EQ(std::string(begin, end), "cd");
  ASSERT_TRUE(reader->ReadText(begin, end));
  EXPECT_EQ(std::string(begin, end), "\n");
  reader->GiveBack(begin);
  ASSERT_EQ(reader->ReadLine(kLongest), LineRead::kLine);
  EXPECT_EQ(Text(reader->line()), "") << "the rest of the line cd, after its text was taken";
  ASSERT_EQ(reader->ReadLine(kLongest), LineRead::kLine);
  EXPECT_EQ(Text(reader->line()), "ef");
  EXPECT_FALSE(reader->ReadText(begin, end));
}

}  // namespace
