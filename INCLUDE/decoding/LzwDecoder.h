#ifndef ROSBA_DECODING_LZWDECODER_H
#define ROSBA_DECODING_LZWDECODER_H

#include <cstddef>
#include <cstdint>

#include "decoding/ByteSource.h"
#include "decoding/DecodeResult.h"

namespace decoding {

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
// after a clear) of 256 or more; a code beyond the next free entry; in a stream
// of 9-bit codes, any code once the table is full (see UnreadableAfterFull). No stream
// makes the decoder write past its output or read past its input.
class LzwDecoder {
 public:
  using Result = DecodeResult;

  LzwDecoder();

  // The first two bytes of the stream.
  static constexpr unsigned char kMagic[] = {0x1F, 0x9D};

  // Ready for a new stream, from its first byte.
  void Reset();

  // Decodes bytes from [in, inEnd) into [out, outEnd), and moves both pointers
  // past what it took and gave. A few bytes after the new `out`, before
  // outEnd, may have been written over too.
  Result Decode(const unsigned char*& in, const unsigned char* inEnd, char*& out, char* outEnd);

  // At the end of the stream's bytes, after Decode has asked for input: true
  // when they made a whole stream (the header, then codes; the bits left over
  // fewer than a code).
  bool EndsWell() const { return !damaged_ && headerBytes_ == kHeaderSize; }

  // Which damage Decode found: a header outside the rules (kBadHeader), or a
  // code (kInvalidStream); kNone before any.
  Failure damage() const;

  // The width of the codes, in bits, as far as the stream has been read.
  unsigned width() const { return width_; }

 private:
  static constexpr int kHeaderSize = 3;
  static constexpr unsigned kClear = 256;
  static constexpr unsigned kNone = 0xFFFFFFFFU;  // no code before: the start, or a clear
  static constexpr unsigned kFirstWidth = 9;
  static constexpr std::size_t kEntries = std::size_t{1} << 16;
  // A string is kept as chunks of this many bytes, and written a chunk at a time.
  static constexpr std::size_t kChunk = 4;

  bool ReadHeader(const unsigned char*& in, const unsigned char* inEnd);
  // Empties the table: its entries from kClear up to the next free one get
  // no string.
  void ForgetEntries();
  // Sets `width` for the codes after the current group, whose rest is skipped.
  void NewWidth(unsigned width);
  // True in a stream whose largest width is 9 bits once its table is full.
  // compress writes the codes after that point in a way that no reader, compress
  // itself included, reads back as the text: any code there is damage, so that
  // such a file gives its text up to that point and a read error, never wrong
  // text.
  bool UnreadableAfterFull() const;
  // The last table entry that DecodeRun may add before it leaves the codes to
  // the steps one code at a time.
  unsigned LastEntryOfARun() const;
  // The largest code of `width`; once the next free entry lies beyond it, the
  // width grows.
  unsigned LargestCode(unsigned width) const;
  // Skips the rest of a group as far as the input goes; false when it needs more.
  bool SkipGroupRest(const unsigned char*& in, const unsigned char* inEnd);
  // Reads the next code; false when the input holds too few bits for it.
  bool ReadCode(const unsigned char*& in, const unsigned char* inEnd, unsigned& code);
  // Takes a code into the table and its string into the output, where there is
  // room for one byte at least; false when the code is damaged.
  bool Take(unsigned code, char*& out, const char* outEnd);
  // Makes `entry` the string of `previous` followed by `last`.
  void AddEntry(unsigned entry, unsigned previous, unsigned char last);
  // The first byte of the string of `code`.
  unsigned char FirstByte(unsigned code) const;
  // Writes the string of `code`, `length` bytes, from `at` on; the bytes up to
  // kChunk - 1 past its end get junk, to be written over by what follows.
  void WriteString(unsigned code, std::size_t length, char* at) const;
  // Takes the string of `code` into the output; what does not fit is kept in
  // pending_, to be given out by GivePending.
  void Emit(unsigned code, char*& out, const char* outEnd);
  // Decodes the codes of the common case, while there are any: codes of one
  // width, no clear, codes of entries already in the table, strings that fit
  // the output with kChunk - 1 bytes to spare. Leaves every other code, and
  // the state for it, to the steps above.
  void DecodeRun(const unsigned char*& in, const unsigned char* inEnd, char*& out,
                 const char* outEnd);
  // False while some of the pending string is left.
  bool GivePending(char*& out, const char* outEnd);

  bool damaged_;
  int headerBytes_;
  unsigned maxWidth_;
  bool blockMode_;
  std::uint64_t bits_;  // bits taken from the input, not yet used, lowest first
  unsigned bitCount_;
  std::uint64_t skipBits_;  // the rest of a group, still to skip
  unsigned width_;
  unsigned maxCode_;   // the largest code of the width; past it the width grows
  unsigned nextFree_;  // the table's next free entry
  unsigned codesInGroup_;
  unsigned previous_;  // the code before, or kNone
  // An entry of the table. Its string, of `length` bytes, ends with a chunk
  // of the last (length - 1) % kChunk + 1 of them (`tail`; the rest of the
  // chunk is junk); the bytes before, a whole number of chunks, are the string
  // of the entry `head` (none, for a string of one chunk). One struct, so that
  // a step back along a string reads from one place in memory. An entry
  // without a string, from the next free one on and the clear code's in block
  // mode, has the length 0: DecodeRun tells a code whose string it may write
  // by its length alone.
  struct alignas(8) Entry {
    unsigned char tail[kChunk];
    std::uint16_t head;
    std::uint16_t length;
  };
  Entry table_[kEntries];
  // A string that did not fit the output: pending_[pendingBegin_, kEntries);
  // after it, room for the junk of WriteString.
  char pending_[kEntries + kChunk - 1];
  std::size_t pendingBegin_;
};

}  // namespace decoding

#endif
