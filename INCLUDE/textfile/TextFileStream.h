#ifndef ROSBA_TEXTFILE_TEXTFILESTREAM_H
#define ROSBA_TEXTFILE_TEXTFILESTREAM_H

#include <cstddef>
#include <istream>
#include <streambuf>

#include "decoding/DecodedInput.h"

namespace textfile {

// Text-mode files that behave the same on every system. The file is opened in
// binary underneath; a compressed file is read as the text it holds
// (DecodedInput.h), and the bytes are translated by the rules of
// TextModeBytes.h: on reading, the CR before an LF (also where a block read
// ends between the two) and the Ctrl-Z that ends the text (the file is read
// ahead to tell its end marker from a damaged file); on writing, LF to CR LF.
// Output is buffered until a flush (std::endl, flush()) or a full buffer; a flush
// of less than kOutputSize bytes is one write call to the system.
//
// How reading fails. The input ends in one of two ways (End): cleanly, at the
// end of the file or at its Ctrl-Z end marker; or failed (End::kFailed), where a
// read of the decoded input fails (DecodedInput.h says when) or a Ctrl-Z marks
// a damaged file. The text read before a failed end is given out first. Then:
//  - the stream-buffer interface gives end-of-file, as at a clean end, and
//    readFailed() tells the two apart;
//  - the line interface (ReadLine) fails (LineRead::kFailed) at a failed end,
//    within a line or before its first character, and so it does at a line
//    longer than its limit; either failure is kept (lineFailed_), so that every
//    later ReadLine fails too and no line after a gap is given out as whole.
class TextFileBuf : public std::streambuf {
 public:
  static constexpr std::size_t kInputSize = std::size_t{64} * 1024;
  static constexpr std::size_t kOutputSize = std::size_t{4} * 1024;

  enum class LineRead {
    kLine,    // a whole line: up to an LF, or the last line of the input
    kEnd,     // the end of the input, before any character
    kFailed,  // a line too long, or cut by a failed end; or an earlier failure
  };

  TextFileBuf() = default;
  ~TextFileBuf() override;
  TextFileBuf(const TextFileBuf&) = delete;
  TextFileBuf& operator=(const TextFileBuf&) = delete;

  // Modes: in; out, out|trunc (the file is emptied); out|app and app (written at
  // its end). Every other mode is refused. False when the file cannot be opened,
  // or is a directory.
  bool open(const char* name, std::ios_base::openmode mode);
  bool is_open() const { return fd_ >= 0; }
  // Writes what is buffered and closes; false when either failed.
  bool close();
  // True once the text before a failed end has all been taken (see above).
  bool readFailed() const { return endKind_ == End::kFailed && gptr() == egptr(); }
  // True when `name` leads to the open file, by whatever path.
  bool SameFileAs(const char* name) const;

  // Reads the next line into `line`: at most limit - 1 bytes, then a zero;
  // `length` counts every byte stored, zero bytes included, without the line
  // end, which is consumed. A longer line fails, and so does a line that a
  // failed end cuts short: nothing of it is stored. Once a read has failed,
  // every later read fails too.
  LineRead ReadLine(char* line, std::size_t limit, std::size_t& length);
  // Writes `length` bytes of `line` and a line end, and flushes them with what
  // was buffered before: one write call for a line of up to kOutputSize bytes.
  // False when the write fails.
  bool WriteLine(const char* line, std::size_t length);

 protected:
  int_type underflow() override;
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // How the input ends once the text already read has been taken.
  enum class End { kNotYet, kClean, kFailed };

  bool FillInput();
  bool FlushOutput();
  bool WriteTranslated(const char* text, std::size_t size, bool lineEnd);

  int fd_ = -1;
  // The bytes of the file, decoded.
  decoding::DecodedInput source_;
  bool reading_ = false;
  bool writing_ = false;
  // How the input ends once what the get area holds has been read.
  End endKind_ = End::kNotYet;
  // A ReadLine has failed: every later one fails too.
  bool lineFailed_ = false;
  // A CR that ended the last block read, held back for the next (see
  // textmode::DropCRBeforeLF).
  bool heldCR_ = false;
  char input_[kInputSize];
  char output_[kOutputSize];
  char wire_[2 * kOutputSize + 2];
};

// A std::iostream over TextFileBuf, used like std::fstream.
class TextFileStream : public std::iostream {
 public:
  using LineRead = TextFileBuf::LineRead;

  TextFileStream();
  TextFileStream(const char* name, std::ios_base::openmode mode);

  // Sets failbit when the file cannot be opened.
  void open(const char* name, std::ios_base::openmode mode);
  bool is_open() const { return buf_.is_open(); }
  // Sets failbit when the buffered output cannot be written or the close fails.
  void close();
  bool readFailed() const { return buf_.readFailed(); }
  bool SameFileAs(const char* name) const { return buf_.SameFileAs(name); }

  // Line by line, straight on the buffer (see TextFileBuf): no stream state is
  // read or changed.
  LineRead ReadLine(char* line, std::size_t limit, std::size_t& length) {
    return buf_.ReadLine(line, limit, length);
  }
  bool WriteLine(const char* line, std::size_t length) { return buf_.WriteLine(line, length); }

 private:
  TextFileBuf buf_;
};

}  // namespace textfile

#endif
