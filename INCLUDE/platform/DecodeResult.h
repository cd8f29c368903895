#ifndef ROSBA_PLATFORM_DECODERESULT_H
#define ROSBA_PLATFORM_DECODERESULT_H

namespace platform {

// How a call of a decoder of compressed bytes (GzipDecoder, LzwDecoder) ended.
enum class DecodeResult {
  kNeedInput,   // every byte of the input is taken: give more, or end
  kOutputFull,  // the output is full: give room for more
  kDamaged,     // the stream is damaged; so is every later call
};

}  // namespace platform

#endif
