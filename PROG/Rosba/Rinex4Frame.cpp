/*
 * Recognises the first line of a RINEX 4 GLONASS FDMA ephemeris frame.
 */
#include "Rinex4Frame.h"

#include <cstring>

namespace rinex {

bool isGlonassFdmaFrameLine(const char* line) {
  constexpr char kGlonassEphemeris[] = "> EPH R";
  constexpr char kFdma[] = "FDMA";
  constexpr std::size_t kFdmaOffset = 10;
  // The zero-byte search over the first 14 bytes comes first, so the comparisons run only on a
  // text of at least 14 bytes.
  return std::memchr(line, '\0', kFdmaOffset + 4) == nullptr &&
         std::memcmp(line, kGlonassEphemeris, sizeof kGlonassEphemeris - 1) == 0 &&
         std::memcmp(line + kFdmaOffset, kFdma, sizeof kFdma - 1) == 0;
}

}  // namespace rinex
