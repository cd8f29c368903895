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
// before an LF, the Ctrl-Z that ends the text); on writing, every line end is
// CR LF (LineWriter.h). Output is buffered until a flush (std::endl, flush())
// or a full buffer; a flush of less than kOutputSize bytes is one write call to
// the system.
//
// A file is read line by line (ReadLine, line(), previousLine()), or as the
// stream buffer's characters, or both by turns. How reading fails
// (LineReader.h): the text ends cleanly or failed, and the text before a failed
// end is given out first. Then the stream buffer gives end-of-file, as at a
// clean end, and ReadLine fails (LineRead::kFailed), as it does at a line
// longer than its limit; a failure is kept, so that every later ReadLine fails
// too and no line after a gap is given out as whole. failure() tells why.
class TextFileBuf : public std::streambuf {
 public:
  static constexpr std::size_t kInputSize = LineReader::kBlockSize;
  static constexpr std::size_t kOutputSize = LineWriter::kBufferSize;
  static constexpr std::size_t kLongestLine = LineReader::kLongestLine;

  using LineRead = LineReader::LineRead;
  using Line = LineReader::Line;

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
  // Why reading stopped at a failure, once it has; kNone before and at a clean
  // end.
  ReadFailure failure() const { return reader_.failure(); }
  // True when `name` leads to the open file, by whatever path.
  bool SameFileAs(const char* name) const;

  // Reads the next line, of at most `longest` bytes (kLongestLine at most),
  // from where the stream stands; fails on a file open for writing.
  LineRead ReadLine(std::size_t longest);
  // The line read, zero-terminated, and the line before it (LineReader.h).
  const Line& line() const { return reader_.line(); }
  const Line& previousLine() const { return reader_.previous(); }
  // Writes `length` bytes of `line`, which holds no LF, and a line end, and
  // flushes them with what was buffered before: one write call for a line of up
  // to kOutputSize bytes when nothing was. False when the write fails.
  bool WriteLine(const char* line, std::size_t length);

 protected:
  int_type underflow() override;
  int_type overflow(int_type c) override;
  int sync() override;

 private:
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
inline TextFileBuf::LineRead TextFileBuf::ReadLine(std::size_t longest) {
  if (!reading_) return LineRead::kFailed;
  // The characters of the stream buffer not yet taken begin the line.
  if (gptr() != egptr()) {
    reader_.GiveBack(gptr());
    setg(nullptr, nullptr, nullptr);
  }
  return reader_.ReadLine(longest);
}

inline bool TextFileBuf::WriteLine(const char* line, std::size_t length) {
  return writing_ && FlushOutput() && writer_.WriteLine(line, length);
}

inline bool TextFileBuf::FlushOutput() {
  const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
  if (size == 0) return true;
  setp(writer_.buffer(), writer_.buffer() + kOutputSize);
  return writer_.Flush(size);
}

// A std::iostream over TextFileBuf, used like std::fstream.
class TextFileStream : public std::iostream {
 public:
  using LineRead = TextFileBuf::LineRead;
  using Line = TextFileBuf::Line;

  TextFileStream();
  TextFileStream(const char* name, std::ios_base::openmode mode);

  // Sets failbit when the file cannot be opened.
  void open(const char* name, std::ios_base::openmode mode);
  bool is_open() const { return buf_.is_open(); }
  // Sets failbit when the buffered output cannot be written or the close fails.
  void close();
  ReadFailure failure() const { return buf_.failure(); }
  bool SameFileAs(const char* name) const { return buf_.SameFileAs(name); }

  // Line by line, straight on the buffer (see TextFileBuf): no stream state is
  // read or changed.
  LineRead ReadLine(std::size_t longest) { return buf_.ReadLine(longest); }
  const Line& line() const { return buf_.line(); }
  const Line& previousLine() const { return buf_.previousLine(); }
  bool WriteLine(const char* line, std::size_t length) { return buf_.WriteLine(line, length); }

 private:
  TextFileBuf buf_;
};

}  // namespace textfile

#endif
