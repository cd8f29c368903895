#ifndef ROSBA_DECODING_DECODERMEMORY_H
#define ROSBA_DECODING_DECODERMEMORY_H

#include <cstddef>

namespace decoding {

// Where the memory of the decoders comes from (each layer of a compressed file,
// zlib's state within it): the heap, unless a test refuses some of it through
// this seam (tests/support/RefusedDecoderMemory.h), as tests set the clocks
// through theirs. A decoder without its memory is a failure of its own
// (Failure::kNoMemory), never a crash and never text.
class DecoderMemory {
 public:
  // True when `size` bytes may be taken from the heap.
  virtual bool Grants(std::size_t size) = 0;

 protected:
  ~DecoderMemory() = default;
};

// From now on the decoders ask `memory` before they take any, or take it from
// the heap alone for nullptr. Gives back the one that was in use, so that the
// caller can put it back.
DecoderMemory* UseDecoderMemory(DecoderMemory* memory);

// `size` bytes for a decoder, aligned for any object, or nullptr when there are
// none.
void* AllocateDecoderMemory(std::size_t size);
// Gives back what AllocateDecoderMemory gave; nullptr is nothing.
void FreeDecoderMemory(void* memory);

}  // namespace decoding

#endif
