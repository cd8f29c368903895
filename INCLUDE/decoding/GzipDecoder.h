#ifndef ROSBA_DECODING_GZIPDECODER_H
#define ROSBA_DECODING_GZIPDECODER_H

#include <zlib.h>

#include <cstddef>

#include "decoding/ByteSource.h"
#include "decoding/DecodeResult.h"

namespace decoding {

// Decodes gzip files (.gz) through zlib, piece by piece as their bytes arrive,
// the same way as LzwDecoder. Every member of the file is read (`cat a.gz b.gz`
// is one valid file); after the last member, bytes that are all zero (the
// padding of an archive or a tape block) are ignored. Any other byte there
// that does not begin a member (the bytes 1F 8B) makes the file damaged, as
// gzip itself warns of it: a member after it would otherwise be lost without a
// word.
//
// Damaged (damage() tells which): an invalid member header or bytes after a
// member that begin none (kBadHeader), an invalid deflate stream
// (kInvalidStream), a failed CRC or length check (kCheckFailed), no memory
// for zlib (kNoMemory). A file that ends within a member (a lone 1F at the
// very end too: it can begin nothing but a member) does not end well (cut
// short). zlib checks a member's CRC and length at its end only: the bytes of
// a member are given out before that check.
class GzipDecoder {
 public:
  using Result = DecodeResult;

  // The first two bytes of every member.
  static constexpr unsigned char kMagic[] = {0x1F, 0x8B};

  GzipDecoder();
  ~GzipDecoder();
  GzipDecoder(const GzipDecoder&) = delete;
  GzipDecoder& operator=(const GzipDecoder&) = delete;

  // Decodes bytes from [in, inEnd) into [out, outEnd), and moves both pointers
  // past what it took and gave.
  Result Decode(const unsigned char*& in, const unsigned char* inEnd, char*& out, char* outEnd);

  // At the end of the file's bytes, after Decode has asked for input: true when
  // the last member was whole (or only zeros followed it).
  bool EndsWell() const { return state_ == State::kAfterMember || state_ == State::kZeros; }

  // Which damage Decode found (see above); kNone before any.
  Failure damage() const { return damage_; }

 private:
  enum class State {
    kInMember,     // inside a member, from its first byte
    kAfterMember,  // a member has ended: the next byte decides
    kMagicByte,    // after a member, a 1F: the next byte decides
    kZeros,        // zeros after the last member: every byte to the end must be one
    kDamaged,
  };

  // Starts another member, whose first two bytes, 1F 8B, have been taken.
  bool StartMember();
  void BetweenMembers(const unsigned char*& in, const unsigned char* inEnd);
  void Damaged(Failure damage);

  State state_ = State::kInMember;
  Failure damage_ = Failure::kNone;
  bool started_ = false;  // zlib's state is set up (and must be ended)
  z_stream stream_{};
};

}  // namespace decoding

#endif
