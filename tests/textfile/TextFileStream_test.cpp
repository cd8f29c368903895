/*
 * Tests TextFileStream, which reads files in text mode and writes text with CR LF line ends. On
 * input it turns CR LF into LF, ends the text at a Ctrl-Z, reports data after that Ctrl-Z as
 * damage, and decodes gzip and compress files before applying the same rules. Each test writes
 * bytes into a fresh TempDir, opens a stream on them, and checks what comes out, either character
 * by character with get (ExpectReads) or line by line with ReadLine (ReadLines). Inputs are sized
 * from TextFileBuf::kInputSize, kOutputSize and kLongestLine so that a CR, a Ctrl-Z or a long line
 * falls on the edge of a buffer. Write tests read the file back with ReadFile, some while the
 * stream is still open, to check when bytes reach the file; /proc/self/mem and /dev/full supply
 * real read and write errors, and those tests are skipped where the devices cannot be opened.
 */
#include "textfile/TextFileStream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "Compression.h"
#include "TempDir.h"
#include "Texts.h"

namespace {

using testsupport::ReadFile;
using testsupport::TempDir;
using textfile::TextFileBuf;
using textfile::TextFileStream;

// A file holding `bytes`, and what a text-mode read yields from it: `text`,
// then an end of the input as a damaged file's (`damaged`) or a whole one's.
struct ReadCase {
  const char* name;
  std::string bytes;
  std::string text;
  // Compared with failure().kind != kNone, so any kind of failure counts as damage.
  bool damaged;
};

void ExpectReads(const std::vector<ReadCase>& cases) {
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // Each case gets its own TempDir, so no file is left over from an earlier case; the path
    // string returned by Write lives until the constructor returns.
    TextFileStream in(dir.Write("in", c.bytes).c_str(), std::ios::in);
    EXPECT_TRUE(in.is_open());
    std::string text;
    // The loop stops when get fails, at the end or at damage, and the text read before that point
    // is still compared.
    for (char ch; in.get(ch);) text += ch;
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(in.failure().kind != textfile::ReadFailure::kNone, c.damaged);
  }
}

// The byte rules themselves are TextModeBytes_test's; these are the reads of a
// file in blocks, with the read-ahead after a Ctrl-Z.
TEST(TextFileStreamRead, TranslatesLineEndsAndEndsAtCtrlZ) {
  // With kInputSize N, block fills bytes 0 to N-2, so the first byte appended after it is byte
  // N-1, the last of the first block.
  const std::string block(TextFileBuf::kInputSize - 1, 'x');
  // Longer than a whole block, so the look past a Ctrl-Z at byte 1 must read beyond the first
  // block to find out whether anything but padding follows.
  const std::string padding(TextFileBuf::kInputSize + 10, '\n');
  ExpectReads({
      {"CR LF line ends", "a\r\nb\r\n", "a\nb\n", false},
      {"empty file", "", "", false},
      // The CR is the last byte of the first block read; the LF opens the next one.
      {"CR LF across blocks", block + "\r\nz", block + "\nz", false},
      {"CR at a block end, no LF after it", block + "\rz", block + "\rz", false},
      {"CR at a block end, then Ctrl-Z", block + "\r\x1a", block + "\r", false},
      {"Ctrl-Z ends the input", "a\r\nb\x1a", "a\nb", false},
      {"Ctrl-Z padded with CR, LF and Ctrl-Z", "a\r\nb\x1a\r\n\x1a\x1a\n", "a\nb", false},
      {"Ctrl-Z padded beyond the block", "a\x1a" + padding, "a", false},
      {"Ctrl-Z right after a CR keeps the CR", "a\r\x1a\n", "a\r", false},
      {"data after Ctrl-Z", "a\r\nb\x1a\r\nc\n", "a\nb", true},
      {"data right after Ctrl-Z",
       "\x1a"
       "abc",
       "", true},
      {"data after Ctrl-Z in the next block", "a\x1a" + padding + "z", "a", true},
      {"Ctrl-Z in a later block",
       block + "abc\x1a"
               "def",
       block + "abc", true},
  });
}

// A compressed file is read as the text it holds, by the same rules: the
// read-ahead after a Ctrl-Z reads on in the decoded text, and damage is a
// failed end.
TEST(TextFileStreamRead, ACompressedFileIsReadAsTheTextItHolds) {
  using testsupport::Compress;
  using testsupport::GzipMember;
  const std::string block(TextFileBuf::kInputSize - 1, 'x');
  const std::string padding(TextFileBuf::kInputSize + 10, '\n');
  // Kept whole so that dropping its last byte gives a truncated member whose decoded text still
  // comes out before the failure.
  const std::string gz = GzipMember("a\r\nb\r\n");
  ExpectReads({
      {"gzip, CR LF across blocks", GzipMember(block + "\r\nz"), block + "\nz", false},
      {"compress, CR LF across blocks", Compress(block + "\r\nz"), block + "\nz", false},
      {"Ctrl-Z padded beyond the block", GzipMember("a\x1a" + padding), "a", false},
      {"data after Ctrl-Z in the next block", Compress("a\x1a" + padding + "z"), "a", true},
      {"a member cut short", gz.substr(0, gz.size() - 1), "a\nb\n", true},
      {"1F 8B, then text: a damaged gzip file", "\x1f\x8b text", "", true},
  });
}

// The reads of a whole file, line by line, as "line:<text>", "end" or "failed",
// and one read more after the first that is not a line.
std::vector<std::string> ReadLines(const std::string& bytes, std::size_t longest) {
  TempDir dir;
  TextFileStream in(dir.Write("in", bytes).c_str(), std::ios::in);
  std::vector<std::string> reads;
  // Built from length rather than from the terminator, so zero bytes inside a line are kept.
  const auto text = [&in] { return std::string(in.line().text, in.line().length); };
  // The cap stops a stream that never leaves kLine from hanging the test.
  for (int i = 0; i < 1000; ++i) {
    const auto read = in.ReadLine(longest);
    if (read == TextFileStream::LineRead::kLine) {
      EXPECT_EQ(in.line().text[in.line().length], '\0') << "a line is zero-terminated";
      reads.push_back("line:" + text());
      continue;
    }
    EXPECT_EQ(in.line().length, 0u) << "nothing of a line that was not read is given";
    reads.push_back(read == TextFileStream::LineRead::kEnd ? "end" : "failed");
    // The extra read shows whether the state holds: the cases expect "end" twice or "failed"
    // twice, so a line after a failure would show up as "line:".
    const auto again = in.ReadLine(longest);
    if (again == TextFileStream::LineRead::kLine) {
      reads.push_back("line:" + text());
    } else {
      reads.push_back(again == TextFileStream::LineRead::kEnd ? "end" : "failed");
    }
    break;
  }
  return reads;
}

TEST(TextFileStreamReadLine, GivesWholeLinesOrFails) {
  using Reads = std::vector<std::string>;
  // Lines up to near the end of the first block read, and a line of the
  // longest length that runs across it.
  std::string filler;
  Reads fillerLines;
  // With R the bytes of the first block still free, the loop runs while R > 1000 and each pass
  // takes 100, so it stops with 900 < R <= 1000, and the line that follows starts in the last 1000
  // bytes of the block.
  while (filler.size() + 1000 < TextFileBuf::kInputSize) {
    filler += std::string(99, 'x') + "\n";
    fillerLines.push_back("line:" + std::string(99, 'x'));
  }
  const std::string longest(TextFileBuf::kLongestLine, 'y');
  // Puts the reads of the filler lines in front of the expected reads of what comes after them.
  const auto then = [&fillerLines](Reads reads) {
    reads.insert(reads.begin(), fillerLines.begin(), fillerLines.end());
    return reads;
  };
  struct Case {
    const char* name;
    std::string bytes;
    // The length limit passed to ReadLine: with 7, "1234567" (7 bytes) is a line, "12345678" (8
    // bytes) fails, and the "ok" after it is never given.
    std::size_t longest;
    Reads reads;
  } cases[] = {
      {"lines and a last line without line end",
       "a\r\n\nb",
       7,
       {"line:a", "line:", "line:b", "end", "end"}},
      {"an empty file", "", 7, {"end", "end"}},
      {"zero bytes belong to the line",
       std::string("a\0b\n", 4),
       7,
       {"line:" + std::string("a\0b", 3), "end", "end"}},
      {"the longest line fits, one byte more fails for good",
       "1234567\n12345678\nok\n",
       7,
       {"line:1234567", "failed", "failed"}},
      {"the longest line at the very end fits", "1234567", 7, {"line:1234567", "end", "end"}},
      {"a line across two blocks", filler + longest + "\r\nab\n", TextFileBuf::kLongestLine,
       then({"line:" + longest, "line:ab", "end", "end"})},
      // The part of the line in the first block is taken before the rest shows
      // it too long: what follows of it must not come out as a line of its own.
      {"a line too long across two blocks fails for good", filler + longest + "y\nok\n",
       TextFileBuf::kLongestLine, then({"failed", "failed"})},
      {"a Ctrl-Z that ends the file ends the last line",
       "a\nb\x1a\r\n",
       7,
       {"line:a", "line:b", "end", "end"}},
      {"a Ctrl-Z before data fails the line it cuts",
       "a\nb\x1a"
       "c\n",
       7,
       {"line:a", "failed", "failed"}},
      {"a Ctrl-Z before data at a line start",
       "a\n\x1a"
       "c\n",
       7,
       {"line:a", "failed", "failed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadLines(c.bytes, c.longest), c.reads);
  }
}

// Characters taken from the stream begin no line of their own: a line read
// after them is the rest of theirs.
TEST(TextFileStreamReadLine, ReadsOnFromWhereTheStreamStands) {
  TempDir dir;
  TextFileStream in(dir.Write("in", "abc\r\ndef\r\nghi").c_str(), std::ios::in);
  char c = 0;
  // Takes the 'a', so the next line read starts in the middle of the first line.
  ASSERT_TRUE(in.get(c));
  ASSERT_EQ(in.ReadLine(7), TextFileStream::LineRead::kLine);
  EXPECT_EQ(std::string(in.line().text, in.line().length), "bc");
  std::string word;
  // Reading a word stops before the LF that the CR LF became, so the following ReadLine gives the
  // empty rest of that line.
  ASSERT_TRUE(in >> word);
  EXPECT_EQ(word, "def");
  ASSERT_EQ(in.ReadLine(7), TextFileStream::LineRead::kLine);
  EXPECT_EQ(std::string(in.line().text, in.line().length), "");
  // "ghi" has no line end and is still a whole line.
  ASSERT_EQ(in.ReadLine(7), TextFileStream::LineRead::kLine);
  EXPECT_EQ(std::string(in.line().text, in.line().length), "ghi");
  EXPECT_EQ(in.ReadLine(7), TextFileStream::LineRead::kEnd);
}

TEST(TextFileStream, DirectoriesAndMissingNamesDoNotOpen) {
  TempDir dir;
  // The directory itself, a name that does not exist, and the empty name; for output, the missing
  // name is a file in a folder that does not exist.
  for (const std::string& name : {dir.path(), dir / "missing", std::string()}) {
    SCOPED_TRACE(name);
    TextFileStream in(name.c_str(), std::ios::in);
    EXPECT_FALSE(in.is_open());
    EXPECT_TRUE(in.fail());
  }
  for (const std::string& name : {dir.path(), dir / "no-such-folder/out", std::string()}) {
    SCOPED_TRACE(name);
    TextFileStream out(name.c_str(), std::ios::out);
    EXPECT_FALSE(out.is_open());
    EXPECT_TRUE(out.fail());
  }
}

TEST(TextFileStreamRead, AReadErrorIsToldApartFromTheEnd) {
  // Reading /proc/self/mem at offset 0 fails with an I/O error.
  TextFileStream in("/proc/self/mem", std::ios::in);
  if (!in.is_open()) GTEST_SKIP() << "/proc/self/mem cannot be opened here";
  char line[64];
  // The 64-byte buffer is ample; the call fails only because the read of the source itself fails.
  EXPECT_FALSE(in.getline(line, sizeof line));
  EXPECT_EQ(in.failure(),
            (textfile::ReadFailure{textfile::ReadFailure::kSource, decoding::Failure::kReadError}));

  // A second stream, because the first is already in the failed state.
  TextFileStream lines("/proc/self/mem", std::ios::in);
  EXPECT_EQ(lines.ReadLine(sizeof line), TextFileStream::LineRead::kFailed)
      << "a read error is not the end of the input";
}

TEST(TextFileStream, OpensOnlyTheModesItCanHonour) {
  using std::ios;
  struct Case {
    const char* name;
    ios::openmode mode;
    bool opens;
  } cases[] = {
      {"in", ios::in, true},
      {"out", ios::out, true},
      {"out|trunc", ios::out | ios::trunc, true},
      {"out|app", ios::out | ios::app, true},
      {"app", ios::app, true},
      // Reading and writing one text-mode file would not mean what the modes say.
      {"in|out", ios::in | ios::out, false},
      {"in|out|trunc", ios::in | ios::out | ios::trunc, false},
      {"in|app", ios::in | ios::app, false},
      {"in|trunc", ios::in | ios::trunc, false},
      {"trunc", ios::trunc, false},
      {"out|binary: not a text mode", ios::out | ios::binary, false},
      {"in|binary: not a text mode", ios::in | ios::binary, false},
      {"out|ate", ios::out | ios::ate, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh directory for each case, so a "missing" file created under an earlier mode cannot
    // hide a mode that creates one.
    TempDir dir;
    const std::string existing = dir.Write("existing", "old\n");
    TextFileStream file(existing.c_str(), c.mode);
    EXPECT_EQ(file.is_open(), c.opens);
    if (!c.opens) {
      EXPECT_TRUE(file.fail());
      EXPECT_EQ(ReadFile(existing), "old\n") << "a refused mode leaves the file alone";
      TextFileStream missing((dir / "missing").c_str(), c.mode);
      EXPECT_FALSE(testsupport::PathExists(dir / "missing")) << "and creates none";
    }
  }
}

TEST(TextFileStreamWrite, WriteLineAddsTheLineEndAndKeepsTheOrder) {
  TempDir dir;
  const std::string path = dir / "out";
  // More than three output buffers long, so the line cannot be written in a single piece.
  const std::string longLine(3 * TextFileBuf::kOutputSize + 5, 'L');
  {
    TextFileStream out(path.c_str(), std::ios::out);
    ASSERT_TRUE(out.WriteLine("first", 5));
    EXPECT_EQ(ReadFile(path), "first\r\n") << "a written line is in the file at once";
    // Held in the buffer; the next WriteLine must write it first, so the file reads "pending" then
    // "a\0b\rc\r\n".
    out << "pending";
    // The length counts the zero byte, and the CR is kept as data; only CR LF is added after it.
    ASSERT_TRUE(out.WriteLine(std::string("a\0b\rc", 5).c_str(), 5));
    ASSERT_TRUE(out.WriteLine("", 0));
    ASSERT_TRUE(out.WriteLine(longLine.c_str(), longLine.size()));
    // 2*kOutputSize-2 bytes plus CR LF come to exactly 2*kOutputSize bytes.
    ASSERT_TRUE(out.WriteLine(longLine.c_str(), 2 * TextFileBuf::kOutputSize - 2))
        << "a line that fills the writer's buffer with its line end";
    // Written through the stream, so the LF becomes CR LF and the "y" joins the next line as "yz".
    out << "x\ny";
    ASSERT_TRUE(out.WriteLine("z", 1)) << "after text that holds an LF";
  }
  EXPECT_EQ(ReadFile(path), "first\r\npending" + std::string("a\0b\rc\r\n", 7) + "\r\n" + longLine +
                                "\r\n" + longLine.substr(0, 2 * TextFileBuf::kOutputSize - 2) +
                                "\r\nx\r\nyz\r\n");

  TextFileStream full("/dev/full", std::ios::out);
  if (full.is_open()) {
    EXPECT_FALSE(full.WriteLine("line", 4)) << "a failed write is told at once";
  }
  TextFileStream in(dir.Write("in", "x\n").c_str(), std::ios::in);
  // Opened for input only.
  EXPECT_FALSE(in.WriteLine("line", 4)) << "a file open for reading takes no line";
}

TEST(TextFileStreamWrite, EveryLineEndBecomesCRLF) {
  TempDir dir;
  const std::string path = dir / "out";
  {
    TextFileStream out(path.c_str(), std::ios::out | std::ios::trunc);
    ASSERT_TRUE(out.is_open());
    // "b\r" followed by endl gives "b\r\r\n": the CR that is already there is not merged into the
    // line end.
    out << "a" << std::endl << "b\r" << std::endl;
    out.write("c\0d", 3);
    // "last" has no line end and reaches the file only when close flushes it.
    out << "\n\nlast";
    out.close();
    EXPECT_TRUE(out.good());
  }
  // 3 + 4 + 3 + 4 + 4 bytes make the 18 of the expected text.
  EXPECT_EQ(ReadFile(path), std::string("a\r\nb\r\r\nc\0d\r\n\r\nlast", 18));
}

TEST(TextFileStreamWrite, AFlushedLineIsInTheFileAtOnce) {
  TempDir dir;
  const std::string path = dir / "out";
  TextFileStream out(path.c_str(), std::ios::out);
  out << "first" << std::endl;
  EXPECT_EQ(ReadFile(path), "first\r\n");
  out << "second";
  // "second" waits in the buffer until a flush.
  EXPECT_EQ(ReadFile(path), "first\r\n");
}

TEST(TextFileStreamWrite, OpeningEmptiesAnExistingFileAndAppendKeepsIt) {
  TempDir dir;
  const std::string path = dir.Write("out", "old content\n");
  // The temporary stream is destroyed at the end of the statement, which writes "more\r\n"; the
  // old "\n" is kept exactly as it was.
  TextFileStream(path.c_str(), std::ios::out | std::ios::app) << "more" << std::endl;
  EXPECT_EQ(ReadFile(path), "old content\nmore\r\n");
  TextFileStream(path.c_str(), std::ios::out | std::ios::trunc) << "new" << std::endl;
  EXPECT_EQ(ReadFile(path), "new\r\n");
}

// As every Unix tool creates its output: readable and writable by all, less
// what the user's umask takes away.
TEST(TextFileStreamWrite, CreatesFilesWithMode0666LessTheUmask) {
  // 0666 & ~0027 = 0640, which takes write from the group and everything from others.
  for (const mode_t umask : {0000, 0027}) {
    SCOPED_TRACE(umask);
    TempDir dir;
    const std::string path = dir / "out";
    const mode_t before = ::umask(umask);
    // The temporary stream closes at the end of this statement, while the chosen umask is still in
    // force.
    const bool opened = TextFileStream(path.c_str(), std::ios::out).is_open();
    ::umask(before);
    ASSERT_TRUE(opened);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~umask);
  }
}

TEST(TextFileStreamWrite, LongTextIsWrittenWhole) {
  TempDir dir;
  const std::string path = dir / "out";
  std::string text;
  // 5000 lines of 7 to 10 bytes each, every one ending in an LF that must become CR LF.
  for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i) + "\n";
  {
    TextFileStream out(path.c_str(), std::ios::out);
    out << text;
  }
  EXPECT_EQ(ReadFile(path), testsupport::WithCRLF(text));
}

TEST(TextFileStreamWrite, AFailedWriteShowsInTheStreamState) {
  TextFileStream out("/dev/full", std::ios::out);
  if (!out.is_open()) GTEST_SKIP() << "/dev/full cannot be opened here";
  // endl flushes, the write to /dev/full fails, and the stream sets badbit.
  out << "line" << std::endl;
  EXPECT_TRUE(out.bad());
}

TEST(TextFileStream, KnowsTheFileItHoldsOpenByAnyName) {
  TempDir dir;
  const std::string path = dir.Write("in", "x\n");
  const std::string other = dir.Write("other", "x\n");
  // A second name for the same file, so SameFileAs cannot be comparing names.
  ASSERT_EQ(::symlink(path.c_str(), (dir / "link").c_str()), 0);
  TextFileStream in(path.c_str(), std::ios::in);
  EXPECT_TRUE(in.SameFileAs(path.c_str()));
  EXPECT_TRUE(in.SameFileAs((dir / "link").c_str()));
  EXPECT_FALSE(in.SameFileAs(other.c_str()));
  EXPECT_FALSE(in.SameFileAs((dir / "missing").c_str()));
  // A default-constructed stream holds no file, so it matches no path.
  EXPECT_FALSE(TextFileStream().SameFileAs(path.c_str())) << "a stream holding no file";
}

TEST(TextFileStreamWrite, AFailedFinalWriteShowsInClose) {
  TextFileStream out("/dev/full", std::ios::out);
  if (!out.is_open()) GTEST_SKIP() << "/dev/full cannot be opened here";
  // Nothing is written yet, so the stream stays good until close writes the buffer and fails.
  out << "pending, not flushed";
  EXPECT_TRUE(out.good());
  out.close();
  EXPECT_TRUE(out.fail());
}

}  // namespace
