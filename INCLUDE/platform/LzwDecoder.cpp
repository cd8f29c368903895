/*
 * Decodes compress streams as a resumable state machine: every piece of progress lives in members,
 * so a call can stop at any input or output byte and the next call goes on from there. Decode
 * first completes the header, then loops code by code: give out a pending string, widen the code
 * width when the next entry passes the largest code, skip the rest of a group, refill the bit
 * buffer, take one code, and then output a literal, clear the table, or add an entry and emit its
 * string. Emit rebuilds strings backwards along the prefix chain, and spills into pending_ when
 * the output is short.
 */
#include "platform/LzwDecoder.h"

#include <cstring>

namespace platform {

namespace {

constexpr unsigned char kMagic[] = {0x1F, 0x9D};
constexpr unsigned kWidthBits = 0x1F;
constexpr unsigned kBlockModeBit = 0x80;
constexpr unsigned kReservedBits = 0x60;
constexpr int kLargestWidth = 16;
constexpr int kGroupCodes = 8;

}  // namespace

// Entries below 256 stand for themselves as one-byte strings; entries above are written before
// they can be read.
void LzwDecoder::Reset() {
  damaged_ = false;
  headerBytes_ = 0;
  maxWidth_ = kFirstWidth;
  blockMode_ = false;
  bits_ = 0;
  bitCount_ = 0;
  skipBits_ = 0;
  width_ = kFirstWidth;
  maxCode_ = (1u << kFirstWidth) - 1;
  nextFree_ = kClear;
  codesInGroup_ = 0;
  previous_ = kNone;
  // kEntries means nothing is pending.
  pendingBegin_ = kEntries;
  for (unsigned byte = 0; byte < kClear; ++byte) {
    first_[byte] = static_cast<unsigned char>(byte);
    length_[byte] = 1;
  }
}

// Header bytes may arrive across several calls; headerBytes_ counts those taken.
bool LzwDecoder::ReadHeader(const unsigned char*& in, const unsigned char* inEnd) {
  while (headerBytes_ < kHeaderSize && in < inEnd) {
    const unsigned byte = *in++;
    if (headerBytes_ < 2) {
      if (byte != kMagic[headerBytes_]) return false;
    } else {
      maxWidth_ = static_cast<int>(byte & kWidthBits);
      blockMode_ = (byte & kBlockModeBit) != 0;
      // The flags byte 0x8C gives width 12 in block mode; reserved bits, or a width below 9 or
      // above 16, are rejected.
      if ((byte & kReservedBits) != 0 || maxWidth_ < kFirstWidth || maxWidth_ > kLargestWidth) {
        return false;
      }
      // In block mode 256 is the clear code, so the first new entry is 257.
      nextFree_ = blockMode_ ? kClear + 1 : kClear;
      // Recomputed because maxWidth_ has changed: with a largest width of 9, no widening ever
      // happens.
      maxCode_ = LargestCode(kFirstWidth);
    }
    ++headerBytes_;
  }
  return true;
}

void LzwDecoder::NewWidth(int width) {
  // compress writes its codes a group at a time, and a group whole even when
  // the width changes within it.
  if (codesInGroup_ != 0) skipBits_ = std::uint64_t{kGroupCodes - codesInGroup_} * width_;
  codesInGroup_ = 0;
  width_ = width;
  maxCode_ = LargestCode(width);
}

// Width 9 below the largest gives 511; nextFree_ never exceeds 1 << 16, so the width never grows
// past maxWidth_.
unsigned LzwDecoder::LargestCode(int width) const {
  // At the largest width the table fills up and the width stays: no entry
  // lies beyond this.
  return width == maxWidth_ ? 1u << kLargestWidth : (1u << width) - 1;
}

// Gives out as much as fits; true once the pending string is all out.
bool LzwDecoder::GivePending(char*& out, char* outEnd) {
  const std::size_t room = static_cast<std::size_t>(outEnd - out);
  const std::size_t left = kEntries - pendingBegin_;
  const std::size_t take = left < room ? left : room;
  std::memcpy(out, pending_ + pendingBegin_, take);
  out += take;
  pendingBegin_ += take;
  return pendingBegin_ == kEntries;
}

// Since length_ is known in advance, the string's end is known, and the prefix chain yields its
// bytes last first.
bool LzwDecoder::Emit(unsigned code, char*& out, char* outEnd) {
  const std::size_t length = length_[code];
  const bool fits = length <= static_cast<std::size_t>(outEnd - out);
  // The string is found from its end: written backwards, where it goes.
  char* const end = fits ? out + length : pending_ + kEntries;
  char* p = end;
  // The chain ends at a code below 256, which is the first byte itself.
  while (code >= kClear) {
    *--p = static_cast<char>(last_[code]);
    code = prefix_[code];
  }
  *--p = static_cast<char>(code);
  if (fits) {
    out = end;
    return true;
  }
  pendingBegin_ = static_cast<std::size_t>(p - pending_);
  return GivePending(out, outEnd);
}

LzwDecoder::Result LzwDecoder::Decode(const unsigned char*& in, const unsigned char* inEnd,
                                      char*& out, char* outEnd) {
  if (damaged_) return Result::kDamaged;
  if (headerBytes_ < kHeaderSize) {
    if (!ReadHeader(in, inEnd)) {
      damaged_ = true;
      return Result::kDamaged;
    }
    if (headerBytes_ < kHeaderSize) return Result::kNeedInput;
  }
  for (;;) {
    // An earlier string must be out whole before any new code, to keep the order of the bytes.
    if (pendingBegin_ < kEntries && !GivePending(out, outEnd)) return Result::kOutputFull;
    // Guarantees the byte that a literal writes without a further check.
    if (out == outEnd) return Result::kOutputFull;
    // Width 9: once entry 511 is added, nextFree_ is 512, above 511, and the width becomes 10.
    if (nextFree_ > maxCode_) NewWidth(width_ + 1);

    while (skipBits_ > 0) {
      // Whole bytes are jumped over only when no bits are buffered; otherwise bits are dropped
      // from the buffer. Skipping 45 bits jumps 5 bytes, then drops 5 bits of the next.
      if (bitCount_ == 0) {
        const std::size_t bytes = static_cast<std::size_t>(skipBits_ / 8);
        const std::size_t available = static_cast<std::size_t>(inEnd - in);
        const std::size_t skipped = bytes < available ? bytes : available;
        in += skipped;
        skipBits_ -= std::uint64_t{8} * skipped;
        if (skipBits_ == 0) break;
        if (in == inEnd) return Result::kNeedInput;
        bits_ = *in++;
        bitCount_ = 8;
      }
      const int drop = skipBits_ < static_cast<std::uint64_t>(bitCount_)
                           ? static_cast<int>(skipBits_)
                           : bitCount_;
      bits_ >>= drop;
      bitCount_ -= drop;
      skipBits_ -= static_cast<std::uint64_t>(drop);
    }

    // Whole bytes while they fit: fewer returns to the input for the codes
    // that follow. At most 63 bits are held, so no shift reaches 64.
    while (bitCount_ <= 55 && in < inEnd) {
      bits_ |= std::uint64_t{*in++} << bitCount_;
      bitCount_ += 8;
    }
    // Bits too few for a code wait for more input; at the stream's end EndsWell ignores them.
    if (bitCount_ < width_) return Result::kNeedInput;
    const unsigned code = static_cast<unsigned>(bits_) & ((1u << width_) - 1);
    bits_ >>= width_;
    bitCount_ -= width_;
    // Codes taken in the current group, modulo 8, for NewWidth.
    codesInGroup_ = (codesInGroup_ + 1) % kGroupCodes;

    // The first code after the start or a clear must be a byte and adds no entry.
    if (previous_ == kNone) {
      if (code >= kClear) {
        damaged_ = true;
        return Result::kDamaged;
      }
      *out++ = static_cast<char>(code);
      previous_ = code;
      continue;
    }
    if (blockMode_ && code == kClear) {
      nextFree_ = kClear + 1;
      previous_ = kNone;
      NewWidth(kFirstWidth);
      continue;
    }
    // With a largest width of 12, nextFree_ reaching 4096 stops new entries, but codes are still
    // decoded.
    const bool tableFull = nextFree_ >= kEntries || nextFree_ >= (1u << maxWidth_);
    // A code equal to nextFree_ is valid only while that very entry is about to be made.
    if (code > nextFree_ || (code == nextFree_ && tableFull)) {
      damaged_ = true;
      return Result::kDamaged;
    }
    // The entry is made before Emit, since a code equal to it reads its own prefix, last byte and
    // length.
    if (!tableFull) {
      // The string of the code before and the first byte of this one; when
      // this code is that very entry, its first byte is that of the code before.
      const unsigned entry = nextFree_++;
      prefix_[entry] = static_cast<std::uint16_t>(previous_);
      last_[entry] = first_[code < entry ? code : previous_];
      first_[entry] = first_[previous_];
      length_[entry] = static_cast<std::uint16_t>(length_[previous_] + 1);
    }
    previous_ = code;
    if (code < kClear) {
      *out++ = static_cast<char>(code);
    } else if (!Emit(code, out, outEnd)) {
      // Part of the string went out; the rest waits in pending_ for the next call.
      return Result::kOutputFull;
    }
  }
}

}  // namespace platform
