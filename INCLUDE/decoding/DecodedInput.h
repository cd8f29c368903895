#ifndef ROSBA_DECODING_DECODEDINPUT_H
#define ROSBA_DECODING_DECODEDINPUT_H

#include <cstddef>
#include <memory>

namespace decoding {

// The bytes that an open file holds, decompressed when it is compressed: what
// the text-mode stream reads. The kind is told by the first two bytes, never
// by the name: 1F 8B is gzip (GzipDecoder), 1F 9D compress (LzwDecoder), and
// anything else, a file of fewer than two bytes too, is read as it is.
//
// Reads are those of rawfile::Read, on the decoded bytes. A read fails at a
// read error of the file, at damage as its decoder finds it (GzipDecoder.h,
// LzwDecoder.h), or when there is no memory for the decoder; the bytes decoded
// before are given out first, then every read fails.
// A compressed file takes about 500 KiB for its decoder and the bytes read
// from it, once, when its kind is known; a plain file nothing.
class DecodedInput {
 public:
  enum class Kind { kNotYetKnown, kPlain, kGzip, kCompress };

  DecodedInput();
  ~DecodedInput();
  DecodedInput(const DecodedInput&) = delete;
  DecodedInput& operator=(const DecodedInput&) = delete;

  // Reads the file open on `fd` from now on (from its first byte), or nothing
  // for -1. Forgets an earlier file; the descriptor stays the caller's.
  void Start(int fd);

  // Reads up to `size` decoded bytes; 0 at the end, -1 when the read fails (see
  // above), and for every read after that.
  long Read(char* buffer, std::size_t size);

  // What the file holds, once the first read has told it.
  Kind kind() const { return kind_; }

 private:
  struct Decoding;

  bool TellKind();
  long Decode(char* buffer, std::size_t size);

  int fd_ = -1;
  Kind kind_ = Kind::kNotYetKnown;
  bool failed_ = false;
  // The first bytes of a plain file, read to tell its kind and not given yet.
  unsigned char first_[2] = {};
  std::size_t firstSize_ = 0;
  std::size_t firstGiven_ = 0;
  std::unique_ptr<Decoding> decoding_;
};

}  // namespace decoding

#endif
