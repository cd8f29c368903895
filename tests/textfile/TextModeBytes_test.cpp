#include "textfile/TextModeBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace textfile::textmode;

// The search for a line end stops at the first LF or Ctrl-Z, wherever it lies
// in the groups of bytes read at a time, and at the sentinel LF when there is
// none; the bytes after the sentinel do not count. Every way of the search that
// this processor has.
TEST(TextModeBytes, ALineEndsAtTheFirstLFOrCtrlZ) {
  using Find = char* (*)(char*, const char*);
  std::vector<std::pair<const char*, Find>> ways = {{"the chosen way", FindLineEnd},
                                                    {"bytewise", FindLineEndBytewise}};
#if defined(__SSE2__)
  ways.emplace_back("SSE2", [](char* text, const char*) { return FindLineEndSse2(text); });
#endif
#if defined(__x86_64__) && defined(__GNUC__)
  if (kHasAvx2) {
    ways.emplace_back("AVX2", [](char* text, const char*) { return FindLineEndAvx2(text); });
  }
#endif
  for (const auto& [way, find] : ways) {
    SCOPED_TRACE(way);
    for (std::size_t length = 0; length <= 70; ++length) {
      for (std::size_t at = 0; at <= length; ++at) {
        for (const char mark : {'\n', kCtrlZ}) {
          SCOPED_TRACE(std::to_string(at) + " of " + std::to_string(length));
          // Bytes that resemble the marks, then the mark, then a sentinel and
          // marks after it.
          std::string bytes;
          for (std::size_t i = 0; i < length; ++i) bytes += "\r\x0b\x1b\x8a\x9a\0x"[i % 7];
          if (at < length) bytes[at] = mark;
          bytes += '\n';
          bytes += std::string(kScanOverrun, kCtrlZ);
          char* const text = bytes.data();
          EXPECT_EQ(find(text, text + length) - text, static_cast<std::ptrdiff_t>(at));
        }
      }
    }
  }
}

TEST(TextModeBytes, WritingTurnsEveryLFIntoCRLF) {
  struct Case {
    std::string text;
    std::string wire;
  } cases[] = {
      {"", ""},
      {"a", "a"},
      {"\n", "\r\n"},
      {"a\nb\n", "a\r\nb\r\n"},
      {"\n\n", "\r\n\r\n"},
      {"a\r\nb", "a\r\r\nb"},  // a CR before it is data, kept
      {std::string("a\0\nb", 4), std::string("a\0\r\nb", 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    std::string wire(2 * c.text.size(), '#');
    wire.resize(LFToCRLF(c.text.data(), c.text.size(), wire.data()));
    EXPECT_EQ(wire, c.wire);
  }
}

TEST(TextModeBytes, OnlyCtrlZCRAndLFPadTheEnd) {
  struct Case {
    std::string bytes;
    bool padding;
  } cases[] = {
      {"", true},     {"\x1a\r\n\x1a\x1a\n", true},      {"\r\nc", false},
      {" \n", false}, {std::string("\x1a\0", 2), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(AllEndPadding(c.bytes.data(), c.bytes.size()), c.padding);
  }
}

}  // namespace
