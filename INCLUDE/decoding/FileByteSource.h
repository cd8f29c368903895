#ifndef ROSBA_DECODING_FILEBYTESOURCE_H
#define ROSBA_DECODING_FILEBYTESOURCE_H

#include <cstddef>

#include "decoding/ByteSource.h"

namespace decoding {

// The bytes of a file open on a descriptor of the platform layer (rawfile), as
// they are. A failed read is a read error.
class FileByteSource final : public ByteSource {
 public:
  FileByteSource() = default;

  // Reads the file open on `fd` from where it stands, or nothing for -1 (every
  // read fails). The descriptor stays the caller's.
  void Start(int fd);

  long Read(char* buffer, std::size_t size) override;
  Failure failure() const override { return failure_; }

 private:
  int fd_ = -1;
  Failure failure_ = Failure::kReadError;
};

}  // namespace decoding

#endif
