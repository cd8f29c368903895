/*
 * Runs ReadAnswer and WaitForEnter in child processes fed with a given standard input, and checks
 * what each returns or prints. TwoAnswers turns two successive reads into one string, so every
 * case shows where the first answer stopped and where the second began.
 */
#include "platform/ConsoleInput.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "Process.h"

namespace {

using testsupport::ProcessOptions;
using testsupport::RunFunction;

// Reads two answers of at most `size` - 1 bytes and prints each as
// "<length>:<stored text>|", with "$" before the "|" when the answer ended at the
// end of the input instead of at a line end.
std::string TwoAnswers(const std::string& typed, std::size_t size) {
  ProcessOptions options;
  options.input = typed;
  const auto result = RunFunction(
      [size] {
        // Sixteen bytes, the largest `size` the tests pass; a larger size would let ReadAnswer
        // store past this array.
        char answer[16];
        for (int i = 0; i < 2; ++i) {
          bool endOfInput = false;
          // The returned length counts the whole line without its line end, even when only size -
          // 1 bytes were stored: 1234567890123456789 and a line end give 19 while 15 are kept.
          const std::size_t length = platform::ReadAnswer(answer, size, endOfInput);
          // Streaming the array stops at its first zero byte, so a stored zero shows as shortened
          // text while the length still counts it.
          std::cout << length << ':' << answer << (endOfInput ? "$|" : "|");
        }
      },
      options);
  EXPECT_EQ(result.exitStatus, 0);
  return result.out;
}

TEST(ConsoleInput, ReadAnswerReadsWholeLines) {
  struct Case {
    const char* name;
    std::string typed;
    std::string answers;
  } cases[] = {
      {"LF", "in.g\nout.g\n", "4:in.g|5:out.g|"},
      {"CR LF", "in.g\r\nout.g\r\n", "4:in.g|5:out.g|"},
      {"blanks belong to the name", " a b \n\n", "5: a b |0:|"},
      {"a CR elsewhere is kept", "a\rb\r\r\nc\r", "4:a\rb\r|2:c\r$|"},
      {"end of input before an answer", "", "0:$|0:$|"},
      {"last answer without a line end", "in\nout", "2:in|3:out$|"},
      {"first answer without a line end: the second is empty", "in", "2:in$|0:$|"},
      {"an empty line is not the end of the input", "\n\n", "0:|0:|"},
      {"a zero byte is stored and counted", std::string("a\0b\nc\n", 6), "3:a|1:c|"},
      {"longest answer that fits", "123456789012345\nx\n", "15:123456789012345|1:x|"},
      {"too long: truncated, the rest of its line dropped", "1234567890123456789\nnext\n",
       "19:123456789012345|4:next|"},
      {"too long with CR LF", "1234567890123456\r\nnext\r\n", "16:123456789012345|4:next|"},
      {"too long at the end of the input", "1234567890123456", "16:123456789012345$|0:$|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Size 16 leaves room for 15 bytes and the terminating zero.
    EXPECT_EQ(TwoAnswers(c.typed, 16), c.answers);
  }
}

TEST(ConsoleInput, WaitForEnterDiscardsBufferedInputThenWaitsForOneCharacter) {
  const auto result =
      testsupport::RunWaitAfterTypedAhead("first\nsecond\nthird\n", platform::WaitForEnter);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.inputUnread, 0u) << "the buffered lines must not satisfy the wait";
}

TEST(ConsoleInput, WaitForEnterReturnsAtOnceAtTheEndOfInput) {
  // With no input given, the wait meets the end of input; timedOut false shows it returned instead
  // of blocking.
  const auto result = RunFunction([] { platform::WaitForEnter(); });
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_FALSE(result.timedOut);
}

}  // namespace
