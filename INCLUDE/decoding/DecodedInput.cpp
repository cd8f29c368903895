#include "decoding/DecodedInput.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace decoding {

void DecodedInput::DropLayers() {
  // Each layer reads the one before it: the last goes first.
  while (layerCount_ > 0) layers_[--layerCount_].reset();
}

void DecodedInput::Start(ByteSource* file) {
  DropLayers();
  file_ = text_ = file;
  kind_ = Kind::kNotYetKnown;
  failure_ = file == nullptr ? Failure::kReadError : Failure::kNone;
  ended_ = false;
  headSize_ = headGiven_ = 0;
}

void DecodedInput::Refuse(Failure failure) {
  failure_ = failure;
  headSize_ = 0;
  DropLayers();
}

// Reads up to kLongestForeignMagic bytes into the head, and stops early at the
// end or at a failure, which the next read tells again.
void DecodedInput::FillHead(ByteSource& source) {
  while (headSize_ < sizeof head_) {
    const long n =
        source.Read(reinterpret_cast<char*>(head_) + headSize_, sizeof head_ - headSize_);
    if (n <= 0) break;
    headSize_ += static_cast<std::size_t>(n);
  }
}

// The first read: the first bytes of the file tell its kind, those of each layer
// decoded whether another layer follows, and those of the text a foreign
// compression. The head then holds the first bytes of the text until they are
// given.
void DecodedInput::ReadHead() {
  ByteSource* source = file_;
  for (;;) {
    FillHead(*source);
    DecoderLayer::Format format = DecoderLayer::Format::kGzip;
    if (!DecoderLayer::Begins(head_, headSize_, format)) break;
    if (layerCount_ == 0) {
      kind_ = format == DecoderLayer::Format::kGzip ? Kind::kGzip : Kind::kCompress;
    }
    if (layerCount_ == kMostLayers) return Refuse(Failure::kForeignCompression);
    // The layer reads the bytes of the head as the start of its stream.
    DecoderLayer::Pointer layer =
        DecoderLayer::Make(format, *source, layerCount_ > 0, head_, headSize_);
    if (!layer) return Refuse(Failure::kNoMemory);
    source = layer.get();
    layers_[layerCount_++] = std::move(layer);
    headSize_ = 0;
  }
  if (kind_ == Kind::kNotYetKnown) kind_ = Kind::kPlain;
  // Nothing of such a file is given, whatever follows the magic (damage, a read
  // error) and however the bytes arrive.
  if (BeginsForeignCompression(head_, headSize_)) return Refuse(Failure::kForeignCompression);
  text_ = source;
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
  const long n = text_->Read(buffer, size);
  if (n < 0) failure_ = text_->failure();
  ended_ = n == 0;
  return n;
}

}  // namespace decoding
