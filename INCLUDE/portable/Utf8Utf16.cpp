#include "portable/Utf8Utf16.h"

namespace platform {

namespace {

constexpr char32_t kHighFirst = 0xD800;
constexpr char32_t kLowFirst = 0xDC00;
constexpr char32_t kLowLast = 0xDFFF;
constexpr char32_t kLast = 0x10FFFF;

bool IsSurrogate(char32_t code) { return code >= kHighFirst && code <= kLowLast; }
bool IsHigh(char32_t code) { return code >= kHighFirst && code < kLowFirst; }
bool IsLow(char32_t code) { return code >= kLowFirst && code <= kLowLast; }

// Decodes the sequence at `at` (before `end`) and moves `at` past it. False for
// anything but a whole, shortest-form sequence of a code point up to U+10FFFF;
// a surrogate's three-byte form is decoded too, and the caller decides.
bool Decode(const unsigned char*& at, const unsigned char* end, char32_t& code) {
  const unsigned char lead = *at;
  std::size_t more;
  char32_t least;  // the smallest code point of this length: shorter forms are overlong
  if (lead < 0x80) {
    code = lead;
    ++at;
    return true;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
    least = 0x80;
    code = lead & 0x1FU;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    least = 0x800;
    code = lead & 0x0FU;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    least = 0x10000;
    code = lead & 0x07U;
  } else {
    return false;  // a continuation byte, C0/C1 (always overlong), F5 and above
  }
  if (static_cast<std::size_t>(end - at) <= more) return false;
  for (std::size_t i = 1; i <= more; ++i) {
    if ((at[i] & 0xC0U) != 0x80U) return false;
    code = (code << 6) | (at[i] & 0x3FU);
  }
  if (code < least || code > kLast) return false;
  at += more + 1;
  return true;
}

}  // namespace

bool IsUtf8(const char* text, std::size_t length) {
  const auto* at = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* const end = at + length;
  char32_t code;
  while (at < end) {
    if (!Decode(at, end, code) || IsSurrogate(code)) return false;
  }
  return true;
}

bool Utf8ToUtf16(const char* text, std::size_t length, std::u16string& wide) {
  wide.clear();
  const auto* at = reinterpret_cast<const unsigned char*>(text);
  const unsigned char* const end = at + length;
  bool afterHigh = false;  // the last unit was a lone high surrogate of its own form
  char32_t code;
  while (at < end) {
    if (!Decode(at, end, code)) return false;
    if (afterHigh && IsLow(code)) return false;
    afterHigh = IsHigh(code);
    if (code < 0x10000) {
      wide += static_cast<char16_t>(code);
    } else {
      code -= 0x10000;
      wide += static_cast<char16_t>(kHighFirst + (code >> 10));
      wide += static_cast<char16_t>(kLowFirst + (code & 0x3FFU));
    }
  }
  return true;
}

void Utf8Writer::Put(char16_t unit) {
  if (high_ != 0) {
    const char32_t high = high_;
    high_ = 0;
    if (IsLow(unit)) {
      PutCodePoint(0x10000 + ((high - kHighFirst) << 10) + (unit - kLowFirst));
      return;
    }
    PutCodePoint(high);
  }
  if (IsHigh(unit)) {
    high_ = unit;
  } else {
    PutCodePoint(unit);
  }
}

std::size_t Utf8Writer::Finish() {
  if (high_ != 0) {
    PutCodePoint(high_);
    high_ = 0;
  }
  text_[stored_] = '\0';
  return length_;
}

void Utf8Writer::PutCodePoint(char32_t code) {
  unsigned char bytes[4];
  std::size_t count;
  if (code < 0x80) {
    bytes[0] = static_cast<unsigned char>(code);
    count = 1;
  } else if (code < 0x800) {
    bytes[0] = static_cast<unsigned char>(0xC0 | (code >> 6));
    bytes[1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    count = 2;
  } else if (code < 0x10000) {
    bytes[0] = static_cast<unsigned char>(0xE0 | (code >> 12));
    bytes[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
    bytes[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    count = 3;
  } else {
    bytes[0] = static_cast<unsigned char>(0xF0 | (code >> 18));
    bytes[1] = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
    bytes[2] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
    bytes[3] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    count = 4;
  }
  // Once a character did not fit, no later one is stored: the array never holds
  // a text with a character missing from its middle.
  if (!full_ && stored_ + count < size_) {
    for (std::size_t i = 0; i < count; ++i) text_[stored_ + i] = static_cast<char>(bytes[i]);
    stored_ += count;
  } else {
    full_ = true;
  }
  length_ += count;
}

}  // namespace platform
