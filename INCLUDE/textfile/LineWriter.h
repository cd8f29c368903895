#ifndef ROSBA_TEXTFILE_LINEWRITER_H
#define ROSBA_TEXTFILE_LINEWRITER_H

#include <cstddef>
#include <cstring>

#include "platform/RawFile.h"

namespace textfile {

// Writes text to a file open on the platform layer (rawfile), in text mode:
// every line end is CR LF (TextModeBytes.h).
//  - Text as it comes is gathered in its buffer (a stream buffer's put area)
//    until a flush, which turns every LF into CR LF; a flush of up to
//    kBufferSize bytes is one write call to the system.
//  - A line (WriteLine) is copied once, with its CR LF, and written at once: one
//    write call for a line of up to kBufferSize bytes.
class LineWriter {
 public:
  static constexpr std::size_t kBufferSize = std::size_t{4} * 1024;

  LineWriter() = default;
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  // Writes to the file open on `fd` from now on. The descriptor stays the
  // caller's.
  void Start(int fd) { fd_ = fd; }

  // Where text is gathered: kBufferSize bytes.
  char* buffer() { return buffer_; }
  // Writes the first `buffered` bytes of the buffer; false when the write fails.
  bool Flush(std::size_t buffered) { return buffered == 0 || WriteTranslated(buffered); }
  // Writes `length` bytes of `line` and a line end; false when the write fails.
  // A line holds no LF (none that LineReader gives does): its bytes are
  // written as they are.
  bool WriteLine(const char* line, std::size_t length);

 private:
  bool WriteTranslated(std::size_t buffered);

  int fd_ = -1;
  char buffer_[kBufferSize];
  char wire_[2 * kBufferSize + 2];
};

// Once a line: defined here, so that a caller's loop takes it in.
inline bool LineWriter::WriteLine(const char* line, std::size_t length) {
  if (length + 2 <= sizeof wire_) {
    std::memcpy(wire_, line, length);
    wire_[length] = '\r';
    wire_[length + 1] = '\n';
    return platform::rawfile::WriteAll(fd_, wire_, length + 2);
  }
  return platform::rawfile::WriteAll(fd_, line, length) &&
         platform::rawfile::WriteAll(fd_, "\r\n", 2);
}

}  // namespace textfile

#endif
