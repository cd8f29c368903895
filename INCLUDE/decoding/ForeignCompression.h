#ifndef ROSBA_DECODING_FOREIGNCOMPRESSION_H
#define ROSBA_DECODING_FOREIGNCOMPRESSION_H

#include <cstddef>

namespace decoding {

// The first bytes of the compressed forms that are not read here, told so that
// such a file is refused by name rather than read as text: bzip2 ("BZh" and a
// block size, a digit 1-9), xz, zip, zstd, 7-Zip and lzip.
constexpr std::size_t kLongestForeignMagic = 6;

// True when `bytes`, the first `size` bytes of a file (or all of it, when it
// is shorter), begin with the magic bytes of one of those forms. A file
// shorter than a magic never does.
bool BeginsForeignCompression(const unsigned char* bytes, std::size_t size);

}  // namespace decoding

#endif
