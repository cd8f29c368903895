/*
 * Matches a file's first bytes against fixed magic prefixes, plus bzip2, whose fourth byte is a
 * block-size digit checked by range.
 */
#include "decoding/ForeignCompression.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace decoding {

namespace {

struct Magic {
  const char* bytes;
  std::size_t size;
};

// Sizes are explicit since the xz magic holds a zero byte; none exceeds kLongestForeignMagic.
constexpr Magic kMagics[] = {
    {"\xFD\x37\x7A\x58\x5A\x00", 6},  // xz
    {"\x50\x4B\x03\x04", 4},          // zip
    {"\x28\xB5\x2F\xFD", 4},          // zstd
    {"\x37\x7A\xBC\xAF\x27\x1C", 6},  // 7-Zip
    {"LZIP", 4},                      // lzip
};

bool BeginsBzip2(const unsigned char* bytes, std::size_t size) {
  return size >= 4 && std::memcmp(bytes, "BZh", 3) == 0 && bytes[3] >= '1' && bytes[3] <= '9';
}

}  // namespace

bool BeginsForeignCompression(const unsigned char* bytes, std::size_t size) {
  return BeginsBzip2(bytes, size) ||
         std::any_of(std::begin(kMagics), std::end(kMagics), [&](const Magic& magic) {
           // A shorter input never matches, so memcmp reads only given bytes.
           return size >= magic.size && std::memcmp(bytes, magic.bytes, magic.size) == 0;
         });
}

}  // namespace decoding
