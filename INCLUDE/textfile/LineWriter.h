#ifndef ROSBA_TEXTFILE_LINEWRITER_H
#define ROSBA_TEXTFILE_LINEWRITER_H

#include <cstddef>

namespace textfile {

// Writes text to a file open on the platform layer (rawfile), in text mode:
// every LF becomes CR LF (TextModeBytes.h). Text is gathered in its buffer (a
// stream buffer's put area) until a flush; a flush of up to kBufferSize bytes,
// and a line of up to kBufferSize bytes with its line end, is one write call
// to the system.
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
  bool Flush(std::size_t buffered) {
    return buffered == 0 || WriteTranslated(buffer_, buffered, false);
  }
  // Writes `length` bytes of `line` and a line end; false when the write fails.
  bool WriteLine(const char* line, std::size_t length) {
    return WriteTranslated(line, length, true);
  }

 private:
  bool WriteTranslated(const char* text, std::size_t size, bool lineEnd);

  int fd_ = -1;
  char buffer_[kBufferSize];
  char wire_[2 * kBufferSize + 2];
};

}  // namespace textfile

#endif
