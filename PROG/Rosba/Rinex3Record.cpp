/*
 * Recognises GLONASS epoch lines by their fixed blank columns and reads their two-column seconds
 * field.
 */
#include "Rinex3Record.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace rinex {

namespace {

constexpr int kEpochLineLength = 23;
constexpr int kSecondsOffset = 21;

}  // namespace

bool isGlonassEpochLine(const char* line) {
  // memchr over 23 bytes proves the line is long enough before offsets up to 22 are read.
  if (line[0] != 'R' || std::memchr(line, '\0', kEpochLineLength) != nullptr) return false;
  constexpr int kBlanks[] = {3, 8, 11, 14, 17, 20};
  return std::all_of(std::begin(kBlanks), std::end(kBlanks),
                     [line](int offset) { return line[offset] == ' '; });
}

bool EpochSecondsNotZero(const char* epochLine) {
  int offset = kSecondsOffset;
  while (offset < kEpochLineLength && epochLine[offset] == ' ') ++offset;
  for (; offset < kEpochLineLength && epochLine[offset] >= '0' && epochLine[offset] <= '9';
       ++offset) {
    // Any non-zero digit decides; "0a" stops at 'a' and is zero.
    if (epochLine[offset] != '0') return true;
  }
  return false;
}

}  // namespace rinex
