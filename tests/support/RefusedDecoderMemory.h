#ifndef ROSBA_TESTS_SUPPORT_REFUSEDDECODERMEMORY_H
#define ROSBA_TESTS_SUPPORT_REFUSEDDECODERMEMORY_H

#include <cstddef>

#include "decoding/DecoderMemory.h"

namespace testsupport {

// While an object of this class lives, the decoders get the memory of their
// first `granted` requests (decoding/DecoderMemory.h) and none after; its
// destruction puts back what was in use before (the heap alone).
//
//   testsupport::RefusedDecoderMemory none;        // no layer can be made
//   testsupport::RefusedDecoderMemory first(1);    // the outer layer only
class RefusedDecoderMemory final : public decoding::DecoderMemory {
 public:
  explicit RefusedDecoderMemory(int granted = 0)
      : granted_(granted), replaced_(decoding::UseDecoderMemory(this)) {}
  ~RefusedDecoderMemory() { decoding::UseDecoderMemory(replaced_); }
  RefusedDecoderMemory(const RefusedDecoderMemory&) = delete;
  RefusedDecoderMemory& operator=(const RefusedDecoderMemory&) = delete;

  bool Grants(std::size_t /*size*/) override { return requests_++ < granted_; }
  // How many requests have been made.
  int requests() const { return requests_; }

 private:
  int granted_;
  int requests_ = 0;
  decoding::DecoderMemory* replaced_;
};

}  // namespace testsupport

#endif
