#ifndef ROSBA_DECODING_DECODERESULT_H
#define ROSBA_DECODING_DECODERESULT_H

namespace decoding {

// How a call of a decoder of compressed bytes (GzipDecoder, LzwDecoder) ended.
enum class DecodeResult {
  kNeedInput,   // every byte of the input is taken: give more, or end
  kOutputFull,  // the output is full: give room for more
  kDamaged,     // the stream is damaged; so is every later call
};

}  // namespace decoding

#endif
