#include "decoding/DecodedInput.h"

#include <cstring>
#include <new>

#include "decoding/GzipDecoder.h"
#include "decoding/LzwDecoder.h"
#include "platform/RawFile.h"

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

DecodedInput::DecodedInput() = default;
DecodedInput::~DecodedInput() = default;

void DecodedInput::Start(int fd) {
  fd_ = fd;
  kind_ = Kind::kNotYetKnown;
  failed_ = fd < 0;
  firstSize_ = firstGiven_ = 0;
  decoding_.reset();
}

// Reads the first two bytes, or as many as the file has. False when a read
// fails: the bytes before are given out as those of a plain file, then the
// failure.
bool DecodedInput::TellKind() {
  while (firstSize_ < sizeof first_) {
    const long n = platform::rawfile::Read(fd_, reinterpret_cast<char*>(first_) + firstSize_,
                                 sizeof first_ - firstSize_);
    if (n < 0) {
      kind_ = Kind::kPlain;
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
  decoding_.reset(new (std::nothrow) Decoding);
  if (!decoding_) return false;
  if (gzip) {
    decoding_->gzip.reset(new (std::nothrow) GzipDecoder);
  } else {
    decoding_->lzw.reset(new (std::nothrow) LzwDecoder);
  }
  if (!decoding_->gzip && !decoding_->lzw) return false;
  // The decoder reads the magic bytes as the start of the stream.
  decoding_->read[0] = first_[0];
  decoding_->read[1] = first_[1];
  decoding_->end = decoding_->read + 2;
  firstSize_ = 0;
  return true;
}

long DecodedInput::Read(char* buffer, std::size_t size) {
  if (kind_ == Kind::kNotYetKnown && !TellKind()) {
    failed_ = true;
    decoding_.reset();
  }
  if (firstGiven_ < firstSize_) {
    const std::size_t left = firstSize_ - firstGiven_;
    const std::size_t given = left < size ? left : size;
    std::memcpy(buffer, first_ + firstGiven_, given);
    firstGiven_ += given;
    return static_cast<long>(given);
  }
  if (failed_) return -1;
  if (decoding_) return Decode(buffer, size);
  const long n = platform::rawfile::Read(fd_, buffer, size);
  if (n < 0) failed_ = true;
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
      failed_ = true;
      break;
    }
    // What is decoded is given before the file is asked for more, which may
    // take long (a pipe) or fail.
    if (result == DecodeResult::kOutputFull || out > buffer) break;
    if (d.fileEnded) {
      failed_ = !(d.gzip ? d.gzip->EndsWell() : d.lzw->EndsWell());
      break;
    }
    const long n = platform::rawfile::Read(fd_, reinterpret_cast<char*>(d.read), sizeof d.read);
    if (n < 0) {
      failed_ = true;
      break;
    }
    d.fileEnded = n == 0;
    d.next = d.read;
    d.end = d.read + n;
  }
  if (out > buffer) return static_cast<long>(out - buffer);
  return failed_ ? -1 : 0;
}

}  // namespace decoding
