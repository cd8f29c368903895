#ifndef ROSBA_TEXTFILE_TEXTFILESTREAM_H
#define ROSBA_TEXTFILE_TEXTFILESTREAM_H

#include <cstddef>
#include <istream>
#include <streambuf>

#include "decoding/ByteSource.h"
#include "decoding/DecodedInput.h"
#include "decoding/FileByteSource.h"
#include "textfile/LineReader.h"
#include "textfile/LineWriter.h"

namespace textfile {

// Text-mode files that behave the same on every system. The file is opened in
// binary underneath; a compressed file is read as the text it holds
// (decoding/DecodedInput.h), and its lines by the rules of LineReader.h (the CR
// before an LF, the Ctrl-Z that ends the text); on writing, LF becomes CR LF
// (LineWriter.h). Output is buffered until a flush (std::endl, flush()) or a
// full buffer; a flush of less than kOutputSize bytes is one write call to the
// system.
//
// How reading fails (LineReader.h): the text ends cleanly or failed, and the
// text before a failed end is given out first. Then:
//  - the stream-buffer interface gives end-of-file, as at a clean end, and
//    readFailed() tells the two apart;
//  - the line interface (ReadLine) fails (LineRead::kFailed) at a failed end,
//    within a line or before its first character, and so it does at a line
//    longer than its limit; either failure is kept, so that every later
//    ReadLine fails too and no line after a gap is given out as whole.
//    readFailure() and inputFailure() tell why.
class TextFileBuf : public std::streambuf {
 public:
  static constexpr std::size_t kInputSize = LineReader::kBlockSize;
  static constexpr std::size_t kOutputSize = LineWriter::kBufferSize;

  using LineRead = LineReader::LineRead;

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
  bool readFailed() const {
    return reader_.endFailure() != ReadFailure::kNone && gptr() == egptr();
  }
  // Why a ReadLine failed, or why the text ends failed once it has all been
  // read; kNone otherwise.
  ReadFailure readFailure() const;
  // The failure of the decoded input, for ReadFailure::kSource.
  decoding::Failure inputFailure() const { return input_.failure(); }
  // True when `name` leads to the open file, by whatever path.
  bool SameFileAs(const char* name) const;

  // Reads the next line (LineReader::ReadLine); fails on a file open for
  // writing.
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
  // The get area is the text of the reader's block not yet taken.
  void ShowReaderText() { setg(reader_.block(), reader_.next(), reader_.end()); }
  bool FlushOutput();

  int fd_ = -1;
  // The bytes of the file, as they are and decoded, and its lines.
  decoding::FileByteSource file_;
  decoding::DecodedInput input_;
  LineReader reader_;
  bool reading_ = false;
  bool writing_ = false;
  LineWriter writer_;
};

// Once a line: defined here, so that a caller's loop takes them in.
inline TextFileBuf::LineRead TextFileBuf::ReadLine(char* line, std::size_t limit,
                                                   std::size_t& length) {
  length = 0;
  if (!reading_) {
    line[0] = '\0';
    return LineRead::kFailed;
  }
  reader_.TakeUpTo(gptr());
  const LineRead read = reader_.ReadLine(line, limit, length);
  ShowReaderText();
  return read;
}

inline bool TextFileBuf::WriteLine(const char* line, std::size_t length) {
  return writing_ && FlushOutput() && writer_.WriteLine(line, length);
}

inline bool TextFileBuf::FlushOutput() {
  const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
  setp(writer_.buffer(), writer_.buffer() + kOutputSize);
  return writer_.Flush(size);
}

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
  ReadFailure readFailure() const { return buf_.readFailure(); }
  decoding::Failure inputFailure() const { return buf_.inputFailure(); }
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
