#include "portable/Utf8Utf16.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using platform::IsUtf8;
using platform::Utf8ToUtf16;
using platform::Utf8Writer;

// The UTF-8 form of `units`, written into an array of `size` bytes; `length` is
// what Finish returned.
std::string Written(const std::u16string& units, std::size_t size, std::size_t* length = nullptr) {
  std::string array(size, '#');
  Utf8Writer writer(&array[0], size);
  for (const char16_t unit : units) writer.Put(unit);
  const std::size_t whole = writer.Finish();
  if (length != nullptr) *length = whole;
  return array.substr(0, array.find('\0'));
}

// Well-formed UTF-8 and its UTF-16 form.
struct Pair {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};
const Pair kWellFormed[] = {
    {"nothing", "", u""},
    {"ASCII", "in.19g", u"in.19g"},
    {"a zero byte", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    {"Czech, two bytes", "\xC4\x8D\xC5\xA1\xC5\xBE", u"\u010D\u0161\u017E"},
    {"the first two-byte character: C2 is the first lead byte", "\xC2\x80", u"\u0080"},
    {"the last two-byte character", "\xDF\xBF", u"\u07FF"},
    {"Cyrillic", "\xD0\xB6\xD1\x83\xD1\x80", u"\u0436\u0443\u0440"},
    {"CJK, three bytes", "\xE6\x97\xA5\xE6\x9C\xAC", u"\u65E5\u672C"},
    {"the first three-byte character", "\xE0\xA0\x80", u"\u0800"},
    {"just below the surrogates", "\xED\x9F\xBF", u"\uD7FF"},
    {"just above the surrogates", "\xEE\x80\x80", u"\uE000"},
    {"the last character of the BMP", "\xEF\xBF\xBF", u"\uFFFF"},
    {"beyond the BMP: a pair", "\xF0\x9D\x94\xBE", u"\U0001D53E"},
    {"an emoji between letters", "a\xF0\x9F\x98\x80z", u"a\U0001F600z"},
    {"the first four-byte character", "\xF0\x90\x80\x80", u"\U00010000"},
    {"the last character", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
};

// Bytes that are not UTF-8, nor the form of a lone surrogate.
struct Bad {
  const char* name;
  std::string bytes;
};
const Bad kMalformed[] = {
    {"a continuation byte alone", "a\x80z"},
    {"a lead byte before ASCII", "\xC3z"},
    {"a sequence cut short by the end", "ab\xE6\x97"},
    {"a four-byte sequence cut short", "\xF0\x9D\x94"},
    {"overlong two bytes (C0)", "\xC0\xAF"},
    {"overlong zero (C0 80): a zero hidden in a name", "\xC0\x80"},
    {"overlong two bytes (C1)", "\xC1\xBF"},
    {"overlong three bytes", "\xE0\x9F\xBF"},
    {"overlong four bytes", "\xF0\x8F\xBF\xBF"},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80"},
    {"lead byte F5", "\xF5\x80\x80\x80"},
    {"byte FF", "\xFF"},
    {"a Latin-1 letter (e acute, code page 1252)", "\xE9.19g"},
    {"Cyrillic in code page 1251", "\xE6\xF3\xF0\xED\xE0\xEB"},
};

// The three-byte forms of lone surrogates: Windows names may hold them.
const Pair kLoneSurrogates[] = {
    {"a high surrogate", "\xED\xA0\x80", u"\xD800"},
    {"a low surrogate", "\xED\xBF\xBF", u"\xDFFF"},
    {"a high surrogate between letters", "a\xED\xAF\xBFz", u"a\xDBFFz"},
    {"a low one before a high one", "\xED\xB0\x80\xED\xA0\x80", u"\xDC00\xD800"},
    // The first low surrogate is no high one: two low ones make no pair.
    {"the first low surrogate twice", "\xED\xB0\x80\xED\xB0\x80", u"\xDC00\xDC00"},
};

TEST(Utf8Utf16, WellFormedTextConvertsBothWays) {
  for (const Pair& c : kWellFormed) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(IsUtf8(c.utf8.data(), c.utf8.size()));
    std::u16string wide;
    EXPECT_TRUE(Utf8ToUtf16(c.utf8.data(), c.utf8.size(), wide));
    EXPECT_EQ(wide, c.utf16);
    EXPECT_EQ(Written(c.utf16, 64), c.utf8.substr(0, c.utf8.find('\0')));
  }
}

TEST(Utf8Utf16, MalformedBytesAreNotUtf8) {
  for (const Bad& c : kMalformed) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(IsUtf8(c.bytes.data(), c.bytes.size()));
    std::u16string wide;
    EXPECT_FALSE(Utf8ToUtf16(c.bytes.data(), c.bytes.size(), wide));
  }
}

// A sequence cut short by the end of the text is invalid, even where the bytes
// after the end would complete it: nothing past the end is read. Each cut is
// read in place, in front of the rest of its sequence, and from an array of
// exactly its size, where AddressSanitizer sees any read beyond it.
TEST(Utf8Utf16, ASequenceCutShortByTheEndIsInvalidAndNothingPastItIsRead) {
  for (const std::string whole : {"\xD0\xB6", "\xE6\x97\xA5", "\xF0\x9D\x94\xBE"}) {
    for (std::size_t cut = 1; cut < whole.size(); ++cut) {
      SCOPED_TRACE(std::to_string(cut) + " of " + std::to_string(whole.size()) + " bytes");
      const std::unique_ptr<char[]> own(new char[cut]);
      std::memcpy(own.get(), whole.data(), cut);
      for (const char* text : {whole.data(), static_cast<const char*>(own.get())}) {
        EXPECT_FALSE(IsUtf8(text, cut));
        std::u16string wide;
        EXPECT_FALSE(Utf8ToUtf16(text, cut, wide));
      }
    }
  }
}

// A name with a lone surrogate reaches its file: written in its own three-byte
// form and read back to the same unit. Such bytes are not UTF-8, though: an
// answer holding them is taken in the code page.
TEST(Utf8Utf16, LoneSurrogatesSurviveTheRoundTrip) {
  for (const Pair& c : kLoneSurrogates) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Written(c.utf16, 64), c.utf8);
    std::u16string wide;
    EXPECT_TRUE(Utf8ToUtf16(c.utf8.data(), c.utf8.size(), wide));
    EXPECT_EQ(wide, c.utf16);
    EXPECT_FALSE(IsUtf8(c.utf8.data(), c.utf8.size()));
  }
}

// A pair has its four-byte form; the forms of its two halves would be a second
// spelling of the same name.
TEST(Utf8Utf16, TheFormsOfBothHalvesOfAPairAreRefused) {
  const std::string halves = "\xED\xA0\xB5\xED\xB4\xBE";  // U+1D53E as D835 DD3E
  std::u16string wide;
  EXPECT_FALSE(Utf8ToUtf16(halves.data(), halves.size(), wide));
  EXPECT_EQ(Written(u"\xD835\xDD3E", 64), "\xF0\x9D\x94\xBE");
}

TEST(Utf8Utf16, TheWriterStoresWholeCharactersThatFitAndCountsAll) {
  struct Case {
    const char* name;
    std::u16string units;
    std::size_t size;
    std::string stored;
    std::size_t length;
  } cases[] = {
      {"fits with its zero", u"\u0436\u0443", 5, "\xD0\xB6\xD1\x83", 4},
      {"one byte too long", u"\u0436\u0443", 4, "\xD0\xB6", 4},
      {"a pair that does not fit is not split", u"ab\U0001D53E", 5, "ab", 6},
      {"nothing after a character that did not fit", u"\u65E5ab", 3, "", 5},
      {"a lone high surrogate at the end", u"a\xD800", 4, "a", 4},
      {"room for the zero only", u"x", 1, "", 1},
      {"nothing at all", u"", 1, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t length = 0;
    EXPECT_EQ(Written(c.units, c.size, &length), c.stored);
    EXPECT_EQ(length, c.length);
  }
}

}  // namespace
