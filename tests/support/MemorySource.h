#ifndef ROSBA_TESTS_MEMORYSOURCE_H
#define ROSBA_TESTS_MEMORYSOURCE_H

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "decoding/ByteSource.h"

namespace testsupport {

// Bytes from memory as a byte source: each read gives at most `piece` bytes
// and never runs past a cut, so that a test chooses where the reads end. After
// the bytes comes the end, or a failure of the kind given (a read error as a
// disk would give it at that byte).
class MemorySource final : public decoding::ByteSource {
 public:
  explicit MemorySource(std::string bytes, std::size_t piece = 65536,
                        std::vector<std::size_t> cuts = {},
                        decoding::Failure atEnd = decoding::Failure::kNone)
      : bytes_(std::move(bytes)), piece_(piece), cuts_(std::move(cuts)), atEnd_(atEnd) {}

  long Read(char* buffer, std::size_t size) override {
    if (failure_ != decoding::Failure::kNone) return -1;
    std::size_t n = bytes_.size() - at_;
    if (n == 0 && atEnd_ != decoding::Failure::kNone) {
      failure_ = atEnd_;
      return -1;
    }
    if (n > size) n = size;
    if (n > piece_) n = piece_;
    for (const std::size_t cut : cuts_) {
      if (cut > at_ && cut - at_ < n) n = cut - at_;
    }
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return static_cast<long>(n);
  }
  decoding::Failure failure() const override { return failure_; }

 private:
  std::string bytes_;
  std::size_t piece_;
  std::vector<std::size_t> cuts_;
  decoding::Failure atEnd_;
  std::size_t at_ = 0;
  decoding::Failure failure_ = decoding::Failure::kNone;
};

}  // namespace testsupport

#endif
