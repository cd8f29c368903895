#ifndef ROSBA_DECODING_DECODEDINPUT_H
#define ROSBA_DECODING_DECODEDINPUT_H

#include <cstddef>
#include <memory>

#include "decoding/ByteSource.h"
#include "decoding/ForeignCompression.h"

namespace decoding {

// The bytes that a file holds, decompressed when it is compressed: what the
// text-mode line reader reads. The file is any byte source beneath (a file
// open on the platform layer: FileByteSource; bytes in memory in tests). The
// kind is told by the first two bytes, never by the name: 1F 8B is gzip
// (GzipDecoder), 1F 9D compress (LzwDecoder), and anything else, a file of
// fewer than two bytes too, is read as it is.
//
// What the file holds, decoded, must not begin with the magic bytes of a
// compression that is not read here (ForeignCompression.h): the first read
// then fails (kForeignCompression) before it gives any byte.
//
// A read fails when the file beneath fails (its kind is kept, kReadError for a
// file), at damage as its decoder finds it (its kind: GzipDecoder.h,
// LzwDecoder.h), at a compressed stream that ends within itself (kCutShort),
// or when there is no memory for the decoder (kNoMemory); the bytes decoded
// before are given out first, then every read fails.
// A compressed file takes up to about 650 KiB (a .Z file; a .gz file less)
// for its decoder and the bytes read from it, once, when its kind is known; a
// plain file nothing.
class DecodedInput final : public ByteSource {
 public:
  enum class Kind { kNotYetKnown, kPlain, kGzip, kCompress };

  DecodedInput();
  ~DecodedInput() override;

  // Reads `file` from now on (from its first byte), or nothing for nullptr.
  // Forgets an earlier file; `file` stays the caller's.
  void Start(ByteSource* file);

  long Read(char* buffer, std::size_t size) override;
  Failure failure() const override { return failure_; }

  // What the file holds, once the first read has told it.
  Kind kind() const { return kind_; }

 private:
  struct Decoding;

  void ReadHead();
  void FillHead(bool decoded);
  long Decode(char* buffer, std::size_t size);

  ByteSource* file_ = nullptr;
  Kind kind_ = Kind::kNotYetKnown;
  Failure failure_ = Failure::kNone;
  bool ended_ = false;
  // The first bytes, read to tell the kind and a foreign compression, and not
  // given yet: the file's own for a plain file, the decoded ones for a
  // compressed file.
  unsigned char head_[kLongestForeignMagic] = {};
  std::size_t headSize_ = 0;
  std::size_t headGiven_ = 0;
  std::unique_ptr<Decoding> decoding_;
};

}  // namespace decoding

#endif
