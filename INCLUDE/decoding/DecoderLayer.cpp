#include "decoding/DecoderLayer.h"

#include <cstring>
#include <new>
#include <utility>

#include "decoding/DecodeResult.h"
#include "decoding/DecoderMemory.h"
#include "decoding/GzipDecoder.h"
#include "decoding/LzwDecoder.h"

namespace decoding {

namespace {

// The layer of one decoder: the decoder, and the compressed bytes read and not
// yet taken, read `kReadSize` at a time.
template <typename Decoder, std::size_t kReadSize>
class Layer final : public DecoderLayer {
 public:
  Layer(ByteSource& compressed, const unsigned char* taken, std::size_t size)
      : compressed_(compressed) {
    std::memcpy(read_, taken, size);
    end_ = read_ + size;
  }

  long Read(char* buffer, std::size_t size) override;
  Failure failure() const override { return failure_; }

 private:
  ByteSource& compressed_;
  Decoder decoder_;
  Failure failure_ = Failure::kNone;
  bool ended_ = false;
  bool compressedEnded_ = false;
  const unsigned char* next_ = read_;
  const unsigned char* end_ = read_;
  unsigned char read_[kReadSize];
};

template <typename Decoder, std::size_t kReadSize>
long Layer<Decoder, kReadSize>::Read(char* buffer, std::size_t size) {
  if (failure_ != Failure::kNone) return -1;
  if (ended_) return 0;
  char* out = buffer;
  char* const outEnd = buffer + size;
  for (;;) {
    const DecodeResult result = decoder_.Decode(next_, end_, out, outEnd);
    if (result == DecodeResult::kDamaged) {
      failure_ = decoder_.damage();
      break;
    }
    // What is decoded is given before the source is asked for more, which may
    // take long (a pipe) or fail.
    if (result == DecodeResult::kOutputFull || out > buffer) break;
    if (compressedEnded_) {
      ended_ = decoder_.EndsWell();
      if (!ended_) failure_ = Failure::kCutShort;
      break;
    }
    const long n = compressed_.Read(reinterpret_cast<char*>(read_), sizeof read_);
    if (n < 0) {
      failure_ = compressed_.failure();
      break;
    }
    compressedEnded_ = n == 0;
    next_ = read_;
    end_ = read_ + n;
  }
  if (out > buffer) return static_cast<long>(out - buffer);
  return failure_ != Failure::kNone ? -1 : 0;
}

// A file is read in blocks of 64 KiB, as the plain text is; a layer beneath
// another reads its bytes from memory, in smaller pieces, so that a file
// compressed again takes less memory for each layer.
constexpr std::size_t kFileReadSize = std::size_t{64} * 1024;
constexpr std::size_t kLayerReadSize = std::size_t{16} * 1024;

template <typename Decoder, std::size_t kReadSize>
DecoderLayer::Pointer MakeLayer(ByteSource& compressed, const unsigned char* taken,
                                std::size_t size) {
  void* const memory = AllocateDecoderMemory(sizeof(Layer<Decoder, kReadSize>));
  if (memory == nullptr) return nullptr;
  return DecoderLayer::Pointer(new (memory) Layer<Decoder, kReadSize>(compressed, taken, size));
}

template <typename Decoder>
DecoderLayer::Pointer MakeLayer(bool overALayer, ByteSource& compressed, const unsigned char* taken,
                                std::size_t size) {
  return overALayer ? MakeLayer<Decoder, kLayerReadSize>(compressed, taken, size)
                    : MakeLayer<Decoder, kFileReadSize>(compressed, taken, size);
}

template <std::size_t N>
bool BeginsWith(const unsigned char* bytes, std::size_t size, const unsigned char (&magic)[N]) {
  return size >= N && std::memcmp(bytes, magic, N) == 0;
}

}  // namespace

void DecoderLayer::Free::operator()(DecoderLayer* layer) const {
  layer->~DecoderLayer();
  FreeDecoderMemory(layer);
}

bool DecoderLayer::Begins(const unsigned char* bytes, std::size_t size, Format& format) {
  if (BeginsWith(bytes, size, GzipDecoder::kMagic)) {
    format = Format::kGzip;
  } else if (BeginsWith(bytes, size, LzwDecoder::kMagic)) {
    format = Format::kCompress;
  } else {
    return false;
  }
  return true;
}

DecoderLayer::Pointer DecoderLayer::Make(Format format, ByteSource& compressed, bool overALayer,
                                         const unsigned char* taken, std::size_t size) {
  switch (format) {
    case Format::kGzip:
      return MakeLayer<GzipDecoder>(overALayer, compressed, taken, size);
    case Format::kCompress:
      return MakeLayer<LzwDecoder>(overALayer, compressed, taken, size);
  }
  return nullptr;
}

}  // namespace decoding
