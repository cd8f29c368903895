#include "decoding/DecodedInput.h"

#include <cstring>
#include <new>

#include "decoding/GzipDecoder.h"
#include "decoding/LzwDecoder.h"

namespace decoding {

// The decoder of a compressed file and the bytes read from the file that it
// has not taken yet.
struct DecodedInput::Decoding {
  static constexpr std::size_t kReadSize = std::size_t{64} * 1024;

  std::unique_ptr<GzipDecoder> gzip;
  std::unique_ptr<LzwDecoder> lzw;
  unsigned char read[kReadSize];
  const unsigned char* next = read;
  const unsigned char* end = read;
  bool fileEnded = false;
};

namespace {

// Gives what is left of `held` (`given` of `size` bytes given so far).
std::size_t GiveHeld(const unsigned char* held, std::size_t size, std::size_t& given, char* buffer,
                     std::size_t room) {
  const std::size_t left = size - given;
  const std::size_t n = left < room ? left : room;
  std::memcpy(buffer, held + given, n);
  given += n;
  return n;
}

}  // namespace

DecodedInput::DecodedInput() = default;
DecodedInput::~DecodedInput() = default;

void DecodedInput::Start(ByteSource* file) {
  file_ = file;
  kind_ = Kind::kNotYetKnown;
  failure_ = file == nullptr ? Failure::kReadError : Failure::kNone;
  ended_ = false;
  firstSize_ = firstGiven_ = 0;
  headRead_ = false;
  headSize_ = headGiven_ = 0;
  decoding_.reset();
}

// Reads the first two bytes, or as many as the file has. False when a read
// fails: the bytes before are given out as those of a plain file, then the
// failure.
bool DecodedInput::TellKind() {
  while (firstSize_ < sizeof first_) {
    const long n =
        file_->Read(reinterpret_cast<char*>(first_) + firstSize_, sizeof first_ - firstSize_);
    if (n < 0) {
      kind_ = Kind::kPlain;
      failure_ = file_->failure();
      return false;
    }
    if (n == 0) break;
    firstSize_ += static_cast<std::size_t>(n);
  }
  const auto begins = [this](const unsigned char* magic) {
    return firstSize_ == sizeof first_ && std::memcmp(first_, magic, sizeof first_) == 0;
  };
  const bool gzip = begins(GzipDecoder::kMagic);
  const bool lzw = begins(LzwDecoder::kMagic);
  if (!gzip && !lzw) {
    kind_ = Kind::kPlain;
    return true;
  }
  kind_ = gzip ? Kind::kGzip : Kind::kCompress;
  // Once for the file, not for a line; without the memory the file cannot be read.
  failure_ = Failure::kNoMemory;
  decoding_.reset(new (std::nothrow) Decoding);
  if (!decoding_) return false;
  if (gzip) {
    decoding_->gzip.reset(new (std::nothrow) GzipDecoder);
  } else {
    decoding_->lzw.reset(new (std::nothrow) LzwDecoder);
  }
  if (!decoding_->gzip && !decoding_->lzw) return false;
  failure_ = Failure::kNone;
  // The decoder reads the magic bytes as the start of the stream.
  decoding_->read[0] = first_[0];
  decoding_->read[1] = first_[1];
  decoding_->end = decoding_->read + 2;
  firstSize_ = 0;
  return true;
}

// Reads the first decoded bytes, as many as a foreign magic has, and fails
// when they are one: nothing of such a file is given, whatever follows the
// magic (damage, a read error) and however the bytes arrive.
void DecodedInput::ReadHead() {
  headRead_ = true;
  while (headSize_ < sizeof head_) {
    const long n =
        ReadDecoded(reinterpret_cast<char*>(head_) + headSize_, sizeof head_ - headSize_);
    if (n <= 0) break;
    headSize_ += static_cast<std::size_t>(n);
  }
  if (BeginsForeignCompression(head_, headSize_)) {
    failure_ = Failure::kForeignCompression;
    headSize_ = 0;
    decoding_.reset();
  }
}

long DecodedInput::Read(char* buffer, std::size_t size) {
  if (!headRead_ && failure_ == Failure::kNone) ReadHead();
  if (headGiven_ < headSize_) {
    return static_cast<long>(GiveHeld(head_, headSize_, headGiven_, buffer, size));
  }
  return ReadDecoded(buffer, size);
}

long DecodedInput::ReadDecoded(char* buffer, std::size_t size) {
  if (kind_ == Kind::kNotYetKnown && failure_ == Failure::kNone && !TellKind()) {
    decoding_.reset();
  }
  if (firstGiven_ < firstSize_) {
    return static_cast<long>(GiveHeld(first_, firstSize_, firstGiven_, buffer, size));
  }
  if (failure_ != Failure::kNone) return -1;
  if (ended_) return 0;
  if (decoding_) return Decode(buffer, size);
  const long n = file_->Read(buffer, size);
  if (n < 0) failure_ = file_->failure();
  ended_ = n == 0;
  return n;
}

long DecodedInput::Decode(char* buffer, std::size_t size) {
  Decoding& d = *decoding_;
  char* out = buffer;
  char* const outEnd = buffer + size;
  for (;;) {
    const DecodeResult result = d.gzip ? d.gzip->Decode(d.next, d.end, out, outEnd)
                                       : d.lzw->Decode(d.next, d.end, out, outEnd);
    if (result == DecodeResult::kDamaged) {
      failure_ = d.gzip ? d.gzip->damage() : d.lzw->damage();
      break;
    }
    // What is decoded is given before the file is asked for more, which may
    // take long (a pipe) or fail.
    if (result == DecodeResult::kOutputFull || out > buffer) break;
    if (d.fileEnded) {
      ended_ = d.gzip ? d.gzip->EndsWell() : d.lzw->EndsWell();
      if (!ended_) failure_ = Failure::kCutShort;
      break;
    }
    const long n = file_->Read(reinterpret_cast<char*>(d.read), sizeof d.read);
    if (n < 0) {
      failure_ = file_->failure();
      break;
    }
    d.fileEnded = n == 0;
    d.next = d.read;
    d.end = d.read + n;
  }
  if (out > buffer) return static_cast<long>(out - buffer);
  return failure_ != Failure::kNone ? -1 : 0;
}

}  // namespace decoding
