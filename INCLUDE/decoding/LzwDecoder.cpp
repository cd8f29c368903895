#include "decoding/LzwDecoder.h"

#include <algorithm>
#include <cstring>

namespace decoding {

namespace {

constexpr unsigned kLargestWidth = 16;
constexpr unsigned kGroupCodes = 8;
// Whole bytes are taken while they fit: at most 63 bits are held, so that no
// shift reaches 64.
constexpr unsigned kMostBitsBeforeAByte = 55;

// The 8 bytes from `p` on, the first the lowest.
std::uint64_t LittleEndian64(const unsigned char* p) {
  return std::uint64_t{p[0]} | std::uint64_t{p[1]} << 8 | std::uint64_t{p[2]} << 16 |
         std::uint64_t{p[3]} << 24 | std::uint64_t{p[4]} << 32 | std::uint64_t{p[5]} << 40 |
         std::uint64_t{p[6]} << 48 | std::uint64_t{p[7]} << 56;
}

// Takes whole bytes of the input into `bits`, above the `count` bits held,
// while they fit: eight at once where the input has them.
inline void TakeBytes(std::uint64_t& bits, unsigned& count, const unsigned char*& in,
                      const unsigned char* inEnd) {
  if (inEnd - in >= 8) {
    // The bits above `count` then hold the next byte's first ones, as its
    // read puts them again.
    bits |= LittleEndian64(in) << count;
    in += (63 - count) / 8;
    count |= 56;
    return;
  }
  while (count <= kMostBitsBeforeAByte && in < inEnd) {
    bits |= std::uint64_t{*in++} << count;
    count += 8;
  }
}

}  // namespace

LzwDecoder::LzwDecoder() {
  for (unsigned byte = 0; byte < kClear; ++byte) {
    table_[byte] = Entry{{static_cast<unsigned char>(byte)}, 0, 1};
  }
  // No entry has a string before the first stream; from then on, the next
  // free entry tells which may have one.
  nextFree_ = kEntries;
  ForgetEntries();
  Reset();
}

void LzwDecoder::ForgetEntries() { std::fill(table_ + kClear, table_ + nextFree_, Entry{}); }

void LzwDecoder::Reset() {
  ForgetEntries();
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

// Inline, as WriteString: DecodeRun takes them for each code, where a call
// would cost about as much as what they do.
inline void LzwDecoder::AddEntry(unsigned entry, unsigned previous, unsigned char last) {
  const Entry& before = table_[previous];
  Entry& added = table_[entry];
  // The bytes of the last chunk of `previous` that its string fills; none
  // when it fills it whole, and `last` begins a chunk of its own.
  const unsigned filled = before.length % kChunk;
  std::memcpy(added.tail, before.tail, kChunk);
  added.tail[filled] = last;
  added.head = static_cast<std::uint16_t>(filled == 0 ? previous : before.head);
  added.length = static_cast<std::uint16_t>(before.length + 1);
}

unsigned char LzwDecoder::FirstByte(unsigned code) const {
  while (table_[code].length > kChunk) code = table_[code].head;
  return table_[code].tail[0];
}

inline void LzwDecoder::WriteString(unsigned code, std::size_t length, char* at) const {
  // From the last chunk back to the first; the junk after the last chunk's
  // bytes is written first, and only there.
  char* p = at + ((length - 1) & ~(kChunk - 1));
  const Entry* entry = table_ + code;
  std::memcpy(p, entry->tail, kChunk);
  while (p != at) {
    entry = table_ + entry->head;
    p -= kChunk;
    std::memcpy(p, entry->tail, kChunk);
  }
}

void LzwDecoder::Emit(unsigned code, char*& out, const char* outEnd) {
  const std::size_t length = table_[code].length;
  if (length + (kChunk - 1) <= static_cast<std::size_t>(outEnd - out)) {
    WriteString(code, length, out);
    out += length;
  } else {
    pendingBegin_ = kEntries - length;
    WriteString(code, length, pending_ + pendingBegin_);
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
    ForgetEntries();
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
    AddEntry(entry, previous_, FirstByte(code < entry ? code : previous_));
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
  if (static_cast<std::size_t>(outEnd - out) < kChunk) return;
  // In locals, which the writes of the output bytes cannot change.
  std::uint64_t bits = bits_;
  unsigned count = bitCount_;
  unsigned next = nextFree_;
  unsigned previous = previous_;
  const unsigned width = width_;
  const unsigned mask = (1U << width) - 1;
  const unsigned tableEnd = 1U << maxWidth_;
  const unsigned char* i = in;
  char* o = out;
  // A string fits when it ends here at the latest, with room for its junk.
  const char* const stringEnds = outEnd - (kChunk - 1);
  const unsigned last = LastEntryOfARun();
  for (bool more = next <= last; more;) {
    if (count < width) {
      TakeBytes(bits, count, i, inEnd);
      if (count < width) break;
    }
    const unsigned code = static_cast<unsigned>(bits) & mask;
    const std::size_t length = table_[code].length;
    // A length of 0 (a clear, the next free entry or one beyond it) does not
    // pass either.
    if (length - 1 >= static_cast<std::size_t>(stringEnds - o)) break;
    bits >>= width;
    count -= width;
    WriteString(code, length, o);
    const auto first = static_cast<unsigned char>(*o);
    o += length;
    const unsigned before = previous;
    previous = code;
    // Once the table is full, no entry, and no new width.
    if (next < tableEnd) {
      AddEntry(next++, before, first);
      more = next <= last;
    }
  }
  // The codes taken, all of one width, from the bits they took.
  const std::uint64_t taken =
      std::uint64_t{8} * static_cast<std::size_t>(i - in) + bitCount_ - count;
  codesInGroup_ = static_cast<unsigned>((codesInGroup_ + taken / width) % kGroupCodes);
  bits_ = bits & ((std::uint64_t{1} << count) - 1);
  bitCount_ = count;
  nextFree_ = next;
  previous_ = previous;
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
