#ifndef ROSBA_TEXTFILE_LINEREADER_H
#define ROSBA_TEXTFILE_LINEREADER_H

#include <cstddef>

#include "decoding/ByteSource.h"
#include "textfile/TextModeBytes.h"

namespace textfile {

// Why reading stopped before the end of the text.
struct ReadFailure {
  enum Kind {
    kNone,
    kSource,          // the byte source failed: `source` tells why
    kLineTooLong,     // a line longer than the caller's limit
    kDataAfterCtrlZ,  // a Ctrl-Z followed by more than end padding: a damaged file
  };

  Kind kind = kNone;
  decoding::Failure source = decoding::Failure::kNone;

  friend bool operator==(const ReadFailure& a, const ReadFailure& b) {
    return a.kind == b.kind && a.source == b.source;
  }
  friend bool operator!=(const ReadFailure& a, const ReadFailure& b) { return !(a == b); }
};

// Reads text-mode lines (TextModeBytes.h) from any byte source. The source is
// read in blocks of up to kBlockSize bytes, straight into the reader's own
// buffer, and a line is given where it lies there: one search finds its end (an
// LF, or a Ctrl-Z that ends the text), a CR before the LF is seen by the byte
// before it, and the line end is overwritten by the zero that ends the line.
// Only a line that runs past the end of what has been read is moved, with the
// line before it, to make room for the next block.
//
// The text ends in one of two ways: cleanly, at the end of the source or at a
// Ctrl-Z end marker; or failed, where the source fails or a Ctrl-Z marks a
// damaged file (the source is read ahead after a Ctrl-Z to tell which). The
// text before a failed end is given out first: a failure is told only by the
// read that meets it, never before. A line cut short by a failed end, or longer
// than the caller's limit, is no line: that read fails, and so does every later
// one, so that no line after a gap is given out as whole.
class LineReader {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{64} * 1024;
  // The longest line a caller may ask for.
  static constexpr std::size_t kLongestLine = std::size_t{4} * 1024;

  enum class LineRead {
    kLine,    // a whole line: up to an LF, or the last line of the text
    kEnd,     // the clean end of the text, before any character
    kFailed,  // a line too long, or cut by a failed end; or an earlier failure
  };

  // A line in the reader's buffer: `length` bytes, zero bytes among them, and
  // a terminating zero after them. Its line end is not part of it.
  struct Line {
    const char* text;
    std::size_t length;
  };

  LineReader() = default;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Reads `source` from now on, or nothing (the end at once) for nullptr.
  // `source` stays the caller's.
  void Start(decoding::ByteSource* source);

  // Takes the next line, of at most `longest` bytes (kLongestLine at most).
  LineRead ReadLine(std::size_t longest);
  // The line the last ReadLine took: empty when it took none.
  const Line& line() const { return line_; }
  // The line before it, which stays where it is until the next ReadLine: a
  // caller may keep one line back without copying it.
  const Line& previous() const { return previous_; }
  // Why reading stopped, once a read has stopped at a failure; kNone before,
  // and at a clean end.
  ReadFailure failure() const { return failure_; }

  // For a stream buffer, the text as it comes, without a limit on lines: the
  // next piece of it, [begin, end), in the reader's buffer. A piece ends after
  // an LF or before a CR LF, whose LF is then the next piece. False at the end
  // of the text, clean or failed (failure() tells).
  bool ReadText(char*& begin, char*& end);
  // Gives back the text of the last piece from `from` on: the next read begins
  // there.
  void GiveBack(char* from) { next_ = scan_ = from; }

 private:
  // The buffer: room for a line and the one before it that are moved in front
  // of the next block, the block, and the sentinel LF behind the text with the
  // bytes that the search may read beyond it.
  static constexpr std::size_t kKeptSize = 2 * (kLongestLine + 2);
  static constexpr std::size_t kMinimumRead = std::size_t{4} * 1024;
  // No line, which lies nowhere in the buffer: every other line lies in it.
  static constexpr Line kNoLine{"", 0};

  LineRead Stop(ReadFailure failure);
  // ReadLine beyond its common case, from `found`, where the search from
  // scan_ stopped.
  LineRead ReadLineFrom(std::size_t longest, char* found);
  // The next LF after the text taken, or end_ when there is none yet: a Ctrl-Z
  // on the way ends the text there. From `found`, where a search from scan_
  // stopped.
  char* LineEndAt(char* found);
  // A Ctrl-Z at `ctrlZ` ends the text: tells a clean end from a damaged file
  // by what follows it in the buffer and in the source.
  void EndTextAtCtrlZ(char* ctrlZ);
  // Reads more of the source behind the text, first moving the text not yet
  // taken and the line before it to the front when room runs short.
  void ReadMore();
  void SourceFailed();
  // The LF at end_ that stops every search, and defined bytes after it.
  void PlaceSentinel();
  // Takes [next_, end) as the line and `after` as where the text goes on.
  void TakeLine(char* end, char* after);

  char* readStart() { return block_ + kKeptSize; }
  char* readEnd() { return readStart() + kBlockSize; }

  decoding::ByteSource* source_ = nullptr;
  bool sourceEnded_ = true;  // the text ends at end_
  ReadFailure endFailure_;   // the text ends failed
  bool stopped_ = false;     // a read has stopped, at the end or a failure
  ReadFailure failure_;
  Line line_ = kNoLine;
  Line previous_ = kNoLine;
  // The text read and not taken is [next_, end_); up to scan_ it holds no LF
  // and no Ctrl-Z. *end_ is the sentinel LF.
  char* next_ = readStart();
  char* scan_ = next_;
  char* end_ = next_;
  // Not cleared as a whole: a run on a small file would pay for all of it. The
  // bytes the search reads beyond the sentinel are set with it.
  char block_[kKeptSize + kBlockSize + 1 + textmode::kScanOverrun];
};

// Once a line: defined here, so that a caller's loop takes it in.
inline LineReader::LineRead LineReader::ReadLine(std::size_t longest) {
  if (longest > kLongestLine) longest = kLongestLine;
  previous_ = line_;
  if (stopped_) return ReadLineFrom(longest, nullptr);
  // Most lines lie whole in what has been read.
  char* const found = textmode::FindLineEnd(scan_, end_);
  if (found != end_ && *found == '\n') {
    char* const end = textmode::LineTextEnd(next_, found);
    if (static_cast<std::size_t>(end - next_) <= longest) {
      TakeLine(end, found + 1);
      return LineRead::kLine;
    }
  }
  return ReadLineFrom(longest, found);
}

inline void LineReader::TakeLine(char* end, char* after) {
  *end = '\0';
  line_ = Line{next_, static_cast<std::size_t>(end - next_)};
  next_ = scan_ = after;
}

}  // namespace textfile

#endif
