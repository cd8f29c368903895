#include "textfile/TextModeBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace textfile::textmode;

// The text that reading yields from these blocks, read one after the other as
// the text-mode stream reads them: a CR held back from a block goes in front of
// the next one.
std::string Translated(const std::vector<std::string>& blocks) {
  std::string text;
  bool heldCR = false;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    std::string block = (heldCR ? "\r" : "") + blocks[i];
    const bool more = i + 1 < blocks.size();
    text.append(block.data(), DropCRBeforeLF(block.data(), block.size(), more, heldCR));
    EXPECT_FALSE(heldCR && !more) << "no CR is held after the last block";
  }
  return text;
}

TEST(TextModeBytes, ReadingDropsACRBeforeAnLFOnly) {
  struct Case {
    const char* name;
    std::vector<std::string> blocks;
    std::string text;
  } cases[] = {
      {"LF line ends", {"a\nb\n"}, "a\nb\n"},
      {"CR LF line ends", {"a\r\nb\r\n"}, "a\nb\n"},
      {"a CR not before an LF stays", {"a\rb\r\r\n\r"}, "a\rb\r\n\r"},
      {"runs of CRs", {"\r\r\r\n\r\n\r"}, "\r\r\n\n\r"},
      {"no line end at the end", {"a\r\nb"}, "a\nb"},
      {"nothing", {""}, ""},
      {"zero bytes are data", {std::string("a\0b\r\n", 5)}, std::string("a\0b\n", 4)},
      {"CR LF across blocks", {"ab\r", "\nz"}, "ab\nz"},
      {"a CR at a block end, no LF after it", {"ab\r", "z"}, "ab\rz"},
      {"a CR at the end of the last block", {"ab\r", ""}, "ab\r"},
      {"a CR alone in a block, then an LF", {"a", "\r", "\nb"}, "a\nb"},
      {"two CRs across blocks", {"a\r", "\r", "\n"}, "a\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Translated(c.blocks), c.text);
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

TEST(TextModeBytes, TheTextEndsAtTheFirstCtrlZ) {
  struct Case {
    std::string bytes;
    std::size_t text;
    bool paddingAfter;  // all that follows the Ctrl-Z is end padding
  } cases[] = {
      {"abc", 3, true},
      {"", 0, true},
      {"abc\x1a", 3, true},
      {"\x1a" "abc", 0, false},
      {"ab\x1a\r\n\x1a\x1a\n", 2, true},
      {"ab\x1a\r\nc", 2, false},
      {"ab\x1a \n", 2, false},
      {std::string("ab\x1a\0", 4), 2, false},
      {"a\r\x1a\n", 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const std::size_t text = TextBeforeCtrlZ(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(text, c.text);
    const std::size_t after = text < c.bytes.size() ? text + 1 : text;
    EXPECT_EQ(AllEndPadding(c.bytes.data() + after, c.bytes.size() - after), c.paddingAfter);
  }
}

}  // namespace
