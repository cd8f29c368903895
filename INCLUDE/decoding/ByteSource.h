#ifndef ROSBA_DECODING_BYTESOURCE_H
#define ROSBA_DECODING_BYTESOURCE_H

#include <cstddef>

namespace decoding {

// Why a byte source stopped giving bytes before its end.
enum class Failure {
  kNone,
  kReadError,           // the file underneath could not be read
  kCutShort,            // a compressed stream ends within itself
  kCheckFailed,         // a gzip member's CRC or length does not match its data
  kInvalidStream,       // compressed data that break the rules of their format
  kBadHeader,           // a header or flags the format does not allow; bytes
                        // after a gzip member that begin no member
  kNoMemory,            // no memory for a decoder
  kForeignCompression,  // compressed in a form that is not read here
};

// Bytes read in order, as from a file: a read gives bytes, the end, or a
// failure of a named kind, which is kept until asked (as zlib's gzread and
// gzerror do). Once a read has failed, every later read fails too.
class ByteSource {
 public:
  ByteSource() = default;
  virtual ~ByteSource() = default;
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  // Reads up to `size` bytes into `buffer`; 0 at the end, -1 at a failure.
  virtual long Read(char* buffer, std::size_t size) = 0;
  // Why a read failed; kNone before any failure.
  virtual Failure failure() const = 0;
};

}  // namespace decoding

#endif
