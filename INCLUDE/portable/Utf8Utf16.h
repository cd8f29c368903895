#ifndef ROSBA_PORTABLE_UTF8UTF16_H
#define ROSBA_PORTABLE_UTF8UTF16_H

#include <cstddef>
#include <string>

namespace platform {

// Text between the two forms of Unicode that the systems use for names: the
// program holds names as UTF-8 bytes (Linux takes them as they are), Windows
// takes them in UTF-16. Pure functions, the same on every system.
//
// Windows names are sequences of 16-bit units that need not be well-formed
// UTF-16: a surrogate may stand without its partner. Such a unit is written as
// the three-byte form of its own value (the generalized UTF-8 called WTF-8), and
// read back from that form, so that every Windows name survives the round trip
// and reaches the file it names.

// True when the `length` bytes at `text` are well-formed UTF-8: no sequence cut
// short, no stray continuation byte, no overlong form, no surrogate, nothing
// beyond U+10FFFF. Zero bytes are characters like any other.
bool IsUtf8(const char* text, std::size_t length);

// The UTF-16 form of the `length` bytes at `text`. False, with `wide` left
// unspecified, when they are neither UTF-8 nor the form above of a lone
// surrogate (two such forms that would make a pair are refused: that pair has
// its own four-byte form).
bool Utf8ToUtf16(const char* text, std::size_t length, std::u16string& wide);

// Writes UTF-16 text as UTF-8 into a caller's array, one unit at a time, so that
// text arriving in pieces (a console read in chunks) needs no room of its own.
class Utf8Writer {
 public:
  // `size` is the size of the array at `text`, at least 1.
  Utf8Writer(char* text, std::size_t size) : text_(text), size_(size) {}

  void Put(char16_t unit);
  // Ends the text and writes its terminating zero. Returns the length of the
  // whole UTF-8 text; size or more when it did not fit, and then the array holds
  // the whole characters that fit in size - 1 bytes, never part of one.
  std::size_t Finish();

 private:
  void PutCodePoint(char32_t code);

  char* text_;
  std::size_t size_;
  std::size_t length_ = 0;  // of the whole text
  std::size_t stored_ = 0;  // of what the array holds
  bool full_ = false;
  // A high surrogate waiting for the unit after it.
  char16_t high_ = 0;
};

}  // namespace platform

#endif
