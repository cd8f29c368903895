#include "platform/CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A word is copied into the caller's array and never past it: a word of
// exactly the array's size does not fit, since its terminating zero would fall
// on the byte after the array.
TEST(CommandLine, AWordIsCopiedWithinTheArray) {
  constexpr std::size_t kSize = 8;
  struct Case {
    const char* name;
    std::string word;
    std::string stored;
  } cases[] = {
      {"an empty word", "", ""},
      {"size - 1 bytes fit", "1234567", "1234567"},
      {"size bytes do not fit", "12345678", "1234567"},
      {"longer", "123456789", "1234567"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    char program[] = "rosba";
    char* argv[] = {program, &c.word[0], nullptr};
    const platform::CommandLine words(2, argv);
    ASSERT_EQ(words.Count(), 2);
    char array[kSize + 1];
    std::fill(array, array + sizeof array, '#');  // the last byte guards the array's end
    EXPECT_EQ(words.Word(1, array, kSize), c.word.size());
    EXPECT_EQ(std::string(array), c.stored);
    EXPECT_EQ(array[kSize], '#') << "the byte after the array is left alone";
  }
}

}  // namespace
