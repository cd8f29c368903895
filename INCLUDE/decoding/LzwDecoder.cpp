#include "decoding/LzwDecoder.h"

#include <cstring>

namespace decoding {

namespace {

constexpr unsigned kLargestWidth = 16;
constexpr unsigned kGroupCodes = 8;
// Whole bytes are taken while they fit: at most 63 bits are held, so that no
// shift reaches 64.
constexpr unsigned kMostBitsBeforeAByte = 55;

}  // namespace

void LzwDecoder::Reset() {
  damaged_ = false;
  headerBytes_ = 0;
  maxWidth_ = kFirstWidth;
  blockMode_ = false;
  bits_ = 0;
  bitCount_ = 0;
  skipBits_ = 0;
  width_ = kFirstWidth;
  maxCode_ = (1U << kFirstWidth) - 1;
  nextFree_ = kClear;
  codesInGroup_ = 0;
  previous_ = kNone;
  pendingBegin_ = kEntries;
  for (unsigned byte = 0; byte < kClear; ++byte) {
    first_[byte] = static_cast<unsigned char>(byte);
    length_[byte] = 1;
  }
}

bool LzwDecoder::ReadHeader(const unsigned char*& in, const unsigned char* inEnd) {
  // The flags byte after the magic bytes.
  constexpr unsigned kWidthBits = 0x1F;
  constexpr unsigned kBlockModeBit = 0x80;
  constexpr unsigned kReservedBits = 0x60;
  while (headerBytes_ < kHeaderSize && in < inEnd) {
    const unsigned byte = *in++;
    if (headerBytes_ < static_cast<int>(sizeof kMagic)) {
      if (byte != kMagic[headerBytes_]) return false;
    } else {
      maxWidth_ = byte & kWidthBits;
      blockMode_ = (byte & kBlockModeBit) != 0;
      if ((byte & kReservedBits) != 0 || maxWidth_ < kFirstWidth || maxWidth_ > kLargestWidth) {
        return false;
      }
      nextFree_ = blockMode_ ? kClear + 1 : kClear;
      maxCode_ = LargestCode(kFirstWidth);
    }
    ++headerBytes_;
  }
  return true;
}

void LzwDecoder::NewWidth(unsigned width) {
  // compress writes its codes a group at a time, and a group whole even when
  // the width changes within it.
  if (codesInGroup_ != 0) skipBits_ = std::uint64_t{kGroupCodes - codesInGroup_} * width_;
  codesInGroup_ = 0;
  width_ = width;
  maxCode_ = LargestCode(width);
}

bool LzwDecoder::UnreadableAfterFull() const {
  return maxWidth_ == kFirstWidth && nextFree_ >= (1U << kFirstWidth);
}

unsigned LzwDecoder::LastEntryOfARun() const {
  // A stream of 9-bit codes is left to the steps one code at a time once its
  // table is full.
  return maxWidth_ == kFirstWidth ? (1U << kFirstWidth) - 1 : maxCode_;
}

unsigned LzwDecoder::LargestCode(unsigned width) const {
  // At the largest width the table fills up and the width stays: no entry
  // lies beyond this.
  return width == maxWidth_ ? 1U << kLargestWidth : (1U << width) - 1;
}

bool LzwDecoder::SkipGroupRest(const unsigned char*& in, const unsigned char* inEnd) {
  if (skipBits_ == 0) return true;
  const std::uint64_t fromBits = skipBits_ < bitCount_ ? skipBits_ : bitCount_;
  bits_ >>= fromBits;
  bitCount_ -= static_cast<unsigned>(fromBits);
  skipBits_ -= fromBits;
  if (skipBits_ == 0) return true;
  // The bits held are all skipped: whole bytes of the input next, then bits
  // of one more.
  const std::size_t available = static_cast<std::size_t>(inEnd - in);
  const std::uint64_t bytes = skipBits_ / 8;
  const std::size_t skipped = bytes < available ? static_cast<std::size_t>(bytes) : available;
  in += skipped;
  skipBits_ -= std::uint64_t{8} * skipped;
  if (skipBits_ == 0) return true;
  if (in == inEnd) return false;
  bits_ = *in++ >> skipBits_;
  bitCount_ = 8 - static_cast<unsigned>(skipBits_);
  skipBits_ = 0;
  return true;
}

bool LzwDecoder::ReadCode(const unsigned char*& in, const unsigned char* inEnd, unsigned& code) {
  while (bitCount_ <= kMostBitsBeforeAByte && in < inEnd) {
    bits_ |= std::uint64_t{*in++} << bitCount_;
    bitCount_ += 8;
  }
  if (bitCount_ < width_) return false;
  code = static_cast<unsigned>(bits_) & ((1U << width_) - 1);
  bits_ >>= width_;
  bitCount_ -= width_;
  codesInGroup_ = (codesInGroup_ + 1) % kGroupCodes;
  return true;
}

bool LzwDecoder::GivePending(char*& out, const char* outEnd) {
  const std::size_t room = static_cast<std::size_t>(outEnd - out);
  const std::size_t left = kEntries - pendingBegin_;
  const std::size_t take = left < room ? left : room;
  std::memcpy(out, pending_ + pendingBegin_, take);
  out += take;
  pendingBegin_ += take;
  return pendingBegin_ == kEntries;
}

void LzwDecoder::Emit(unsigned code, char*& out, const char* outEnd) {
  const std::size_t length = length_[code];
  const bool fits = length <= static_cast<std::size_t>(outEnd - out);
  // The string is found from its end: written backwards, where it goes.
  char* const end = fits ? out + length : pending_ + kEntries;
  char* p = end;
  while (code >= kClear) {
    *--p = static_cast<char>(last_[code]);
    code = prefix_[code];
  }
  *--p = static_cast<char>(code);
  if (fits) {
    out = end;
  } else {
    pendingBegin_ = static_cast<std::size_t>(p - pending_);
    GivePending(out, outEnd);
  }
}

bool LzwDecoder::Take(unsigned code, char*& out, const char* outEnd) {
  if (previous_ == kNone) {
    if (code >= kClear) return false;
    *out++ = static_cast<char>(code);
    previous_ = code;
    return true;
  }
  if (UnreadableAfterFull()) return false;
  if (blockMode_ && code == kClear) {
    nextFree_ = kClear + 1;
    previous_ = kNone;
    NewWidth(kFirstWidth);
    return true;
  }
  const bool tableFull = nextFree_ >= (1U << maxWidth_);
  if (code > nextFree_ || (code == nextFree_ && tableFull)) return false;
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
  } else {
    Emit(code, out, outEnd);
  }
  return true;
}

void LzwDecoder::DecodeRun(const unsigned char*& in, const unsigned char* inEnd, char*& out,
                           const char* outEnd) {
  if (previous_ == kNone || skipBits_ != 0 || pendingBegin_ < kEntries) return;
  // In locals, which the writes of the output bytes cannot change.
  std::uint64_t bits = bits_;
  unsigned count = bitCount_;
  unsigned next = nextFree_;
  unsigned previous = previous_;
  unsigned group = codesInGroup_;
  const unsigned width = width_;
  const unsigned mask = (1U << width) - 1;
  const unsigned tableEnd = 1U << maxWidth_;
  const unsigned clear = blockMode_ ? kClear : kNone;
  const unsigned char* i = in;
  char* o = out;
  const unsigned last = LastEntryOfARun();
  while (next <= last) {
    while (count <= kMostBitsBeforeAByte && i < inEnd) {
      bits |= std::uint64_t{*i++} << count;
      count += 8;
    }
    if (count < width) break;
    const unsigned code = static_cast<unsigned>(bits) & mask;
    const bool known = code < next;
    if (code == clear || (!known && (code != next || next >= tableEnd))) break;
    const std::size_t length = known ? length_[code] : length_[previous] + std::size_t{1};
    if (length > static_cast<std::size_t>(outEnd - o)) break;
    bits >>= width;
    count -= width;
    group = (group + 1) % kGroupCodes;
    if (next < tableEnd) {
      prefix_[next] = static_cast<std::uint16_t>(previous);
      last_[next] = first_[known ? code : previous];
      first_[next] = first_[previous];
      length_[next] = static_cast<std::uint16_t>(length_[previous] + 1);
      ++next;
    }
    char* p = o + length;
    unsigned c = code;
    while (c >= kClear) {
      *--p = static_cast<char>(last_[c]);
      c = prefix_[c];
    }
    *--p = static_cast<char>(c);
    o += length;
    previous = code;
  }
  bits_ = bits;
  bitCount_ = count;
  nextFree_ = next;
  previous_ = previous;
  codesInGroup_ = group;
  in = i;
  out = o;
}

Failure LzwDecoder::damage() const {
  if (!damaged_) return Failure::kNone;
  return headerBytes_ < kHeaderSize ? Failure::kBadHeader : Failure::kInvalidStream;
}

LzwDecoder::Result LzwDecoder::Decode(const unsigned char*& in, const unsigned char* inEnd,
                                      char*& out, char* outEnd) {
  if (damaged_) return Result::kDamaged;
  if (headerBytes_ < kHeaderSize) {
    damaged_ = !ReadHeader(in, inEnd);
    if (damaged_) return Result::kDamaged;
    if (headerBytes_ < kHeaderSize) return Result::kNeedInput;
  }
  for (;;) {
    DecodeRun(in, inEnd, out, outEnd);
    // One code at a time, whatever it is: a width to change, a clear, a first
    // code, a string that does not fit, damage, the end of the input.
    if (pendingBegin_ < kEntries && !GivePending(out, outEnd)) return Result::kOutputFull;
    if (out == outEnd) return Result::kOutputFull;
    if (nextFree_ > maxCode_) NewWidth(width_ + 1);
    unsigned code = 0;
    if (!SkipGroupRest(in, inEnd) || !ReadCode(in, inEnd, code)) return Result::kNeedInput;
    if (!Take(code, out, outEnd)) {
      damaged_ = true;
      return Result::kDamaged;
    }
  }
}

}  // namespace decoding
