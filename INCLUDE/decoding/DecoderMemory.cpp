/*
 * Decoder allocations ask the installed DecoderMemory first, then use nothrow new, so a refusal
 * and an exhausted heap both give nullptr.
 */
#include "decoding/DecoderMemory.h"

#include <new>

namespace decoding {

namespace {

// Process-wide; nullptr lets the heap alone decide.
DecoderMemory* inUse = nullptr;

}  // namespace

DecoderMemory* UseDecoderMemory(DecoderMemory* memory) {
  DecoderMemory* const replaced = inUse;
  inUse = memory;
  return replaced;
}

void* AllocateDecoderMemory(std::size_t size) {
  if (inUse != nullptr && !inUse->Grants(size)) return nullptr;
  return ::operator new(size, std::nothrow);
}

void FreeDecoderMemory(void* memory) { ::operator delete(memory); }

}  // namespace decoding
