#ifndef ROSBA_DECODING_DECODERLAYER_H
#define ROSBA_DECODING_DECODERLAYER_H

#include <cstddef>
#include <memory>

#include "decoding/ByteSource.h"

namespace decoding {

// One layer of compression: the bytes that a gzip (GzipDecoder) or compress
// (LzwDecoder) stream holds, decoded, as a byte source over the byte source of
// its compressed bytes: a file, or the layer beneath it in a file compressed
// again. Both decoders take bytes as they arrive and give as many as there is
// room for; which of them a layer runs is chosen here alone.
//
// A read fails where the source beneath fails (its kind kept), at damage as the
// decoder finds it (its kind), or at a stream that ends within itself
// (kCutShort); the bytes decoded before are given first, then every read fails.
class DecoderLayer : public ByteSource {
 public:
  enum class Format { kGzip, kCompress };

  // Gives back a layer's memory (DecoderMemory.h).
  struct Free {
    void operator()(DecoderLayer* layer) const;
  };
  using Pointer = std::unique_ptr<DecoderLayer, Free>;

  // True when `bytes`, the first `size` bytes of a stream (all of it when it is
  // shorter), begin with the magic bytes of a format read here; `format` is set
  // to it.
  static bool Begins(const unsigned char* bytes, std::size_t size, Format& format);

  // A layer that decodes the stream of `format` read from `compressed`, a file
  // or, `overALayer`, another layer, whose first `size` bytes, `taken`, have
  // been read from it already. Its memory, about 650 KiB for compress and 100
  // KiB for gzip (50 KiB less over a layer), is taken now, once, and stays the
  // same whatever the stream; null when there is none.
  static Pointer Make(Format format, ByteSource& compressed, bool overALayer,
                      const unsigned char* taken, std::size_t size);

 protected:
  DecoderLayer() = default;
};

}  // namespace decoding

#endif
