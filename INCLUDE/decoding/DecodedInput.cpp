#include "decoding/DecodedInput.h"

#include <algorithm>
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

DecodedInput::DecodedInput() = default;
DecodedInput::~DecodedInput() = default;

void DecodedInput::Start(ByteSource* file) {
  file_ = file;
  kind_ = Kind::kNotYetKnown;
  failure_ = file == nullptr ? Failure::kReadError : Failure::kNone;
  ended_ = false;
  headSize_ = headGiven_ = 0;
  decoding_.reset();
}

// Reads up to kLongestForeignMagic bytes into the head, from the file as it is
// or `decoded`, and stops early at the end or at a failure, which the next read
// tells again.
void DecodedInput::FillHead(bool decoded) {
  while (headSize_ < sizeof head_) {
    char* const room = reinterpret_cast<char*>(head_) + headSize_;
    const std::size_t size = sizeof head_ - headSize_;
    const long n = decoded ? Decode(room, size) : file_->Read(room, size);
    if (n <= 0) break;
    headSize_ += static_cast<std::size_t>(n);
  }
}

// The first read: the first bytes of the file tell its kind; those of what it
// holds, decoded, tell a foreign compression. The head holds the bytes that a
// plain file begins with, or those that a compressed one decodes to first,
// until they are given.
void DecodedInput::ReadHead() {
  FillHead(false);
  const auto begins = [this](const auto& magic) {
    return headSize_ >= sizeof magic && std::memcmp(head_, magic, sizeof magic) == 0;
  };
  const bool gzip = begins(GzipDecoder::kMagic);
  const bool lzw = begins(LzwDecoder::kMagic);
  kind_ = gzip ? Kind::kGzip : lzw ? Kind::kCompress : Kind::kPlain;
  if (gzip || lzw) {
    // Once for the file, not for a line; without the memory the file cannot be read.
    decoding_.reset(new (std::nothrow) Decoding);
    if (decoding_ && gzip) decoding_->gzip.reset(new (std::nothrow) GzipDecoder);
    if (decoding_ && lzw) decoding_->lzw.reset(new (std::nothrow) LzwDecoder);
    if (!decoding_ || (!decoding_->gzip && !decoding_->lzw)) {
      failure_ = Failure::kNoMemory;
      headSize_ = 0;
      decoding_.reset();
      return;
    }
    // The decoder reads the bytes of the head as the start of the stream.
    std::memcpy(decoding_->read, head_, headSize_);
    decoding_->end = decoding_->read + headSize_;
    headSize_ = 0;
    FillHead(true);
  }
  // Nothing of such a file is given, whatever follows the magic (damage, a read
  // error) and however the bytes arrive.
  if (BeginsForeignCompression(head_, headSize_)) {
    failure_ = Failure::kForeignCompression;
    headSize_ = 0;
    decoding_.reset();
  }
}

long DecodedInput::Read(char* buffer, std::size_t size) {
  if (kind_ == Kind::kNotYetKnown && failure_ == Failure::kNone) ReadHead();
  if (headGiven_ < headSize_) {
    const std::size_t n = std::min(headSize_ - headGiven_, size);
    std::memcpy(buffer, head_ + headGiven_, n);
    headGiven_ += n;
    return static_cast<long>(n);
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
