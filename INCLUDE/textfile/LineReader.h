#ifndef ROSBA_TEXTFILE_LINEREADER_H
#define ROSBA_TEXTFILE_LINEREADER_H

#include <cstddef>

#include "decoding/ByteSource.h"

namespace textfile {

// Why reading lines stopped before the end of the text.
enum class ReadFailure {
  kNone,
  kSource,          // the byte source failed: its failure() tells why
  kLineTooLong,     // a line longer than the reader's limit
  kDataAfterCtrlZ,  // a Ctrl-Z followed by more than end padding: a damaged file
};

// Reads text-mode lines from any byte source, in blocks of kBlockSize bytes
// read straight into its own block, and by the rules of TextModeBytes.h: the CR
// before an LF (also where a block ends between the two) is dropped, and a
// Ctrl-Z ends the text (the source is read ahead to tell its end marker from a
// damaged file).
//
// The text ends in one of two ways: cleanly, at the end of the source or at a
// Ctrl-Z end marker; or failed, where the source fails or a Ctrl-Z marks a
// damaged file. The text read before a failed end is given out first. A line
// read (ReadLine) fails at a failed end, within a line or before its first
// character, and at a line longer than its limit; the failure is kept, so that
// every later ReadLine fails too and no line after a gap is given out as
// whole. failure() tells why.
//
// The text of the block can also be taken piece by piece (Fill, next, end,
// TakeUpTo), as a stream buffer does.
class LineReader {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{64} * 1024;

  enum class LineRead {
    kLine,    // a whole line: up to an LF, or the last line of the input
    kEnd,     // the end of the input, before any character
    kFailed,  // a line too long, or cut by a failed end; or an earlier failure
  };

  LineReader() = default;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Reads `source` from now on, or nothing (the end at once) for nullptr.
  // `source` stays the caller's.
  void Start(decoding::ByteSource* source);

  // Reads the next line into `line`: at most limit - 1 bytes, then a zero;
  // `length` counts every byte stored, zero bytes included, without the line
  // end, which is consumed. Nothing of a failed line is stored.
  LineRead ReadLine(char* line, std::size_t limit, std::size_t& length);

  // The text read and not yet taken, [next(), end()); when there is none,
  // Fill reads more and returns false at the end of the text, clean or failed.
  bool Fill();
  char* block() { return block_; }
  char* next() const { return next_; }
  char* end() const { return end_; }
  // Takes the text up to `next`, a place within [next(), end()].
  void TakeUpTo(char* next) { next_ = next; }

  // True once the text before a failed end has all been taken.
  bool textFailed() const { return endFailure_ != ReadFailure::kNone && next_ == end_; }
  // Why the last ReadLine failed, or, when none has, why the text ends failed
  // once it has all been taken; kNone otherwise.
  ReadFailure failure() const;
  // The failure kept by ReadLine; the failure of a failed end, taken or not.
  ReadFailure lineFailure() const { return lineFailure_; }
  ReadFailure endFailure() const { return endFailure_; }
  // The failure of the source, for ReadFailure::kSource.
  decoding::Failure sourceFailure() const;

 private:
  enum class End { kNotYet, kClean, kFailed };

  bool CtrlZEndsTheText(const char* rest, std::size_t size);

  decoding::ByteSource* source_ = nullptr;
  End endKind_ = End::kClean;
  ReadFailure endFailure_ = ReadFailure::kNone;
  ReadFailure lineFailure_ = ReadFailure::kNone;
  // A CR that ended the last block read, held back for the next (see
  // textmode::DropCRBeforeLF).
  bool heldCR_ = false;
  char* next_ = block_;
  char* end_ = block_;
  char block_[kBlockSize];
};

}  // namespace textfile

#endif
