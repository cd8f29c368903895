#ifndef ROSBA_DECODING_DECODEDINPUT_H
#define ROSBA_DECODING_DECODEDINPUT_H

#include <cstddef>

#include "decoding/ByteSource.h"
#include "decoding/DecoderLayer.h"
#include "decoding/ForeignCompression.h"

namespace decoding {

// The bytes that a file holds, decompressed when it is compressed: what the
// text-mode line reader reads. The file is any byte source beneath (a file
// open on the platform layer: FileByteSource; bytes in memory in tests). The
// kind is told by the first two bytes, never by the name: 1F 8B is gzip, 1F 9D
// compress (DecoderLayer.h), and anything else, a file of fewer than two bytes
// too, is read as it is.
//
// What a gzip or compress layer holds, decoded, is told the same way by its
// first bytes: a file compressed again (a .Z gzipped, a download gzipped twice)
// is read through, layer on layer, up to kMostLayers layers. The first read
// fails (kForeignCompression) before it gives any byte when one more layer
// follows, or when what the file holds, decoded, begins with the magic bytes of
// a compression that is not read here (ForeignCompression.h).
//
// A read fails when the file beneath fails (its kind is kept, kReadError for a
// file), at damage in any layer as its decoder finds it, at a compressed stream
// that ends within itself (kCutShort), or when there is no memory for a layer
// (kNoMemory, before any byte); the bytes decoded before are given out first,
// then every read fails. Each layer takes its memory once, when it is found
// (DecoderLayer.h); a plain file takes none.
class DecodedInput final : public ByteSource {
 public:
  static constexpr int kMostLayers = 4;

  enum class Kind { kNotYetKnown, kPlain, kGzip, kCompress };

  DecodedInput() = default;

  // Reads `file` from now on (from its first byte), or nothing for nullptr.
  // Forgets an earlier file; `file` stays the caller's.
  void Start(ByteSource* file);

  long Read(char* buffer, std::size_t size) override;
  Failure failure() const override { return failure_; }

  // What the file is, once the first read has told it: plain, or the format of
  // its outer layer.
  Kind kind() const { return kind_; }
  // The layers of compression it is read through, once the first read has told
  // them.
  int layers() const { return layerCount_; }

 private:
  void ReadHead();
  void FillHead(ByteSource& source);
  // The first read fails: nothing of the file is given.
  void Refuse(Failure failure);
  void DropLayers();

  ByteSource* file_ = nullptr;
  // Where the text comes from: the file, or its innermost layer.
  ByteSource* text_ = nullptr;
  Kind kind_ = Kind::kNotYetKnown;
  Failure failure_ = Failure::kNone;
  bool ended_ = false;
  // The first bytes of the text, read to tell a layer and a foreign
  // compression, and not given yet.
  unsigned char head_[kLongestForeignMagic] = {};
  std::size_t headSize_ = 0;
  std::size_t headGiven_ = 0;
  // Each layer reads the one before it, the first the file.
  DecoderLayer::Pointer layers_[kMostLayers];
  int layerCount_ = 0;
};

}  // namespace decoding

#endif
