#ifndef ROSBA_DECODING_GZIPDECODER_H
#define ROSBA_DECODING_GZIPDECODER_H

#include <zlib.h>

#include <cstddef>

#include "decoding/DecodeResult.h"

namespace decoding {

// Decodes gzip files (.gz) through zlib, piece by piece as their bytes arrive,
// the same way as LzwDecoder. Every member of the file is read (`cat a.gz b.gz`
// is one valid file); bytes after a member that do not begin another one (the
// bytes 1F 8B) are ignored, as gzip ignores the zeros that pad an archive.
//
// Damaged: a member cut short (a lone 1F at the very end too: it can begin
// nothing but a member), an invalid deflate stream or member header, a failed
// CRC or length check; so is a file that zlib finds no memory for. zlib
// checks a member's CRC and length at its end only: the bytes of a member are
// given out before that check.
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
  // the last member was whole (or only ignored bytes followed it).
  bool EndsWell() const { return state_ == State::kAfterMember || state_ == State::kIgnoring; }

 private:
  enum class State {
    kInMember,     // inside a member, from its first byte
    kAfterMember,  // a member has ended: the next byte decides
    kMagicByte,    // after a member, a 1F: the next byte decides
    kIgnoring,     // bytes that begin no member, to the end
    kDamaged,
  };

  // Starts another member, whose first two bytes, 1F 8B, have been taken.
  bool StartMember();
  void BetweenMembers(const unsigned char*& in, const unsigned char* inEnd);

  State state_ = State::kInMember;
  bool started_ = false;  // zlib's state is set up (and must be ended)
  z_stream stream_{};
};

}  // namespace decoding

#endif
