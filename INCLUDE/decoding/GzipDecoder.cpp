#include "decoding/GzipDecoder.h"

namespace decoding {

namespace {

// zlib reads the gzip wrapper, and only that, with a window of 32 KiB.
constexpr int kGzipWindow = 16 + MAX_WBITS;

// zlib counts in uInt: a longer piece is given in parts.
uInt Part(std::size_t size) {
  constexpr std::size_t kLargest = std::size_t{1} << 30;
  return static_cast<uInt>(size < kLargest ? size : kLargest);
}

}  // namespace

GzipDecoder::GzipDecoder() {
  started_ = inflateInit2(&stream_, kGzipWindow) == Z_OK;
  if (!started_) state_ = State::kDamaged;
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
// begins. Takes what it reads of them.
void GzipDecoder::BetweenMembers(const unsigned char*& in, const unsigned char* inEnd) {
  while (in < inEnd && (state_ == State::kAfterMember || state_ == State::kMagicByte)) {
    const std::size_t at = state_ == State::kAfterMember ? 0 : 1;
    if (*in != kMagic[at]) {
      state_ = State::kIgnoring;
    } else if (at == 0) {
      ++in;
      state_ = State::kMagicByte;
    } else {
      ++in;
      state_ = StartMember() ? State::kInMember : State::kDamaged;
    }
  }
  if (state_ == State::kIgnoring) in = inEnd;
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
      state_ = State::kDamaged;
    } else if (out == outEnd) {
      return Result::kOutputFull;
    } else if (in == inEnd) {
      return Result::kNeedInput;
    }
  }
}

}  // namespace decoding
