#ifndef ROSBA_PLATFORM_LZWDECODER_H
#define ROSBA_PLATFORM_LZWDECODER_H

#include <cstddef>
#include <cstdint>

#include "platform/DecodeResult.h"

namespace platform {

// Decodes the LZW streams of Unix compress (.Z files), as `compress` of the
// ncompress package writes them, piece by piece as their bytes arrive: no
// system call, no allocation, the same memory whatever the stream.
//
// The stream: the bytes 1F 9D; a flags byte (bits 0-4 the largest code width,
// 9 to 16; bit 7 block mode; bits 5 and 6 zero); then codes, least significant
// bit first, from 9 bits wide up to the largest width, in groups of eight codes
// (a group of n-bit codes takes n bytes). Codes below 256 are bytes; each later
// code names a string of the table, which grows by one entry with every code
// after the first: the string of the code before, followed by the first byte of
// this one. When the next entry no longer fits the width, the width grows by a
// bit; in block mode the code 256 empties the table, and the width goes back to
// 9 bits. Either way the rest of the current group is skipped, as compress
// writes it. At the end, bits too few for a code are ignored.
//
// Damaged: a flags byte outside those rules; a first code (at the start, or
// after a clear) of 256 or more; a code beyond the next free entry. No stream
// makes the decoder write past its output or read past its input.
class LzwDecoder {
 public:
  using Result = DecodeResult;

  LzwDecoder() { Reset(); }

  // Ready for a new stream, from its first byte.
  void Reset();

  // Decodes bytes from [in, inEnd) into [out, outEnd), and moves both pointers
  // past what it took and gave.
  Result Decode(const unsigned char*& in, const unsigned char* inEnd, char*& out, char* outEnd);

  // At the end of the stream's bytes, after Decode has asked for input: true
  // when they made a whole stream (the header, then codes; the bits left over
  // fewer than a code).
  bool EndsWell() const { return !damaged_ && headerBytes_ == kHeaderSize; }

  // The width of the codes, in bits, as far as the stream has been read.
  int width() const { return width_; }

 private:
  static constexpr int kHeaderSize = 3;
  static constexpr unsigned kClear = 256;
  static constexpr unsigned kNone = 0xFFFFFFFFu;  // no code before: the start, or a clear
  static constexpr int kFirstWidth = 9;
  static constexpr std::size_t kEntries = std::size_t{1} << 16;

  bool ReadHeader(const unsigned char*& in, const unsigned char* inEnd);
  // Skips what is left of the current group of codes, then sets `width`.
  void NewWidth(int width);
  // The largest code of `width`; once the next free entry lies beyond it, the
  // width grows.
  unsigned LargestCode(int width) const;
  // Takes the string of `code` into the output; false when it does not fit (it
  // is then kept in pending_, to be given out by GivePending).
  bool Emit(unsigned code, char*& out, char* outEnd);
  bool GivePending(char*& out, char* outEnd);

  bool damaged_;
  int headerBytes_;
  int maxWidth_;
  bool blockMode_;
  std::uint64_t bits_;  // bits taken from the input, not yet used, lowest first
  int bitCount_;
  std::uint64_t skipBits_;  // the rest of a group, still to skip
  int width_;
  unsigned maxCode_;   // the largest code of the width; past it the width grows
  unsigned nextFree_;  // the table's next free entry
  unsigned codesInGroup_;
  unsigned previous_;  // the code before, or kNone
  // The table: for each entry above 255, the entry of its string less the last
  // byte, that byte, its first byte, and the string's length.
  std::uint16_t prefix_[kEntries];
  unsigned char last_[kEntries];
  unsigned char first_[kEntries];
  std::uint16_t length_[kEntries];
  // A string that did not fit the output: pending_[pendingBegin_, kEntries).
  char pending_[kEntries];
  std::size_t pendingBegin_;
};

}  // namespace platform

#endif
