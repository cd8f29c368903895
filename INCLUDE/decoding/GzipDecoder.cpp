#include "decoding/GzipDecoder.h"

#include <cstring>
#include <initializer_list>

#include "decoding/DecoderMemory.h"

namespace decoding {

namespace {

// zlib reads the gzip wrapper, and only that, with a window of 32 KiB.
constexpr int kGzipWindow = 16 + MAX_WBITS;

// zlib counts in uInt: a longer piece is given in parts.
uInt Part(std::size_t size) {
  constexpr std::size_t kLargest = std::size_t{1} << 30;
  return static_cast<uInt>(size < kLargest ? size : kLargest);
}

// What an error of inflate means. zlib gives one code, Z_DATA_ERROR, to every
// kind of damage, and tells them apart only in its message.
Failure DamageOf(int result, const char* message) {
  if (result == Z_MEM_ERROR) return Failure::kNoMemory;
  if (result == Z_DATA_ERROR && message != nullptr) {
    for (const char* check : {"incorrect data check", "incorrect length check"}) {
      if (std::strcmp(message, check) == 0) return Failure::kCheckFailed;
    }
    for (const char* header : {"unknown compression method", "unknown header flags set",
                               "header crc mismatch", "incorrect header check"}) {
      if (std::strcmp(message, header) == 0) return Failure::kBadHeader;
    }
  }
  return Failure::kInvalidStream;
}

// zlib's memory is a decoder's like the rest (DecoderMemory.h).
voidpf Allocate(voidpf /*opaque*/, uInt items, uInt size) {
  if (size != 0 && items > static_cast<std::size_t>(-1) / size) return Z_NULL;
  return AllocateDecoderMemory(std::size_t{items} * size);
}

void Free(voidpf /*opaque*/, voidpf memory) { FreeDecoderMemory(memory); }

}  // namespace

GzipDecoder::GzipDecoder() {
  stream_.zalloc = Allocate;
  stream_.zfree = Free;
  const int result = inflateInit2(&stream_, kGzipWindow);
  started_ = result == Z_OK;
  if (!started_) Damaged(result == Z_MEM_ERROR ? Failure::kNoMemory : Failure::kInvalidStream);
}

void GzipDecoder::Damaged(Failure damage) {
  state_ = State::kDamaged;
  damage_ = damage;
}

GzipDecoder::~GzipDecoder() {
  if (started_) inflateEnd(&stream_);
}

bool GzipDecoder::StartMember() {
  if (inflateReset(&stream_) != Z_OK) return false;
  // The magic bytes are part of the member's header for zlib; a header gives
  // no output.
  unsigned char none[1];
  stream_.next_in = const_cast<unsigned char*>(kMagic);
  stream_.avail_in = sizeof kMagic;
  stream_.next_out = none;
  stream_.avail_out = sizeof none;
  return inflate(&stream_, Z_NO_FLUSH) == Z_OK && stream_.avail_in == 0;
}

// After a member: the next byte, or the two next, tell whether another member
// begins, or the zeros of padding. Takes what it reads of them.
void GzipDecoder::BetweenMembers(const unsigned char*& in, const unsigned char* inEnd) {
  while (in < inEnd && state_ != State::kInMember && state_ != State::kDamaged) {
    const unsigned char byte = *in++;
    if (state_ == State::kAfterMember && byte == kMagic[0]) {
      state_ = State::kMagicByte;
    } else if (state_ == State::kMagicByte) {
      if (byte == kMagic[1] && StartMember()) {
        state_ = State::kInMember;
      } else {
        Damaged(Failure::kBadHeader);
      }
    } else if (byte == 0) {
      state_ = State::kZeros;
    } else {
      Damaged(Failure::kBadHeader);
    }
  }
}

GzipDecoder::Result GzipDecoder::Decode(const unsigned char*& in, const unsigned char* inEnd,
                                        char*& out, char* outEnd) {
  for (;;) {
    BetweenMembers(in, inEnd);
    if (state_ == State::kDamaged) return Result::kDamaged;
    if (state_ != State::kInMember) return Result::kNeedInput;
    if (out == outEnd) return Result::kOutputFull;
    // zlib may still have bytes of a match to give without more input.
    stream_.next_in = const_cast<unsigned char*>(in);
    stream_.avail_in = Part(static_cast<std::size_t>(inEnd - in));
    stream_.next_out = reinterpret_cast<unsigned char*>(out);
    stream_.avail_out = Part(static_cast<std::size_t>(outEnd - out));
    const int result = inflate(&stream_, Z_NO_FLUSH);
    in = stream_.next_in;
    out = reinterpret_cast<char*>(stream_.next_out);
    if (result == Z_STREAM_END) {
      state_ = State::kAfterMember;
    } else if (result != Z_OK && result != Z_BUF_ERROR) {
      Damaged(DamageOf(result, stream_.msg));
    } else if (out == outEnd) {
      return Result::kOutputFull;
    } else if (in == inEnd) {
      return Result::kNeedInput;
    }
  }
}

}  // namespace decoding
