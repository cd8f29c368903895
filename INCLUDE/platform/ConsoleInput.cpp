#include "platform/ConsoleInput.h"

#include <cstdio>

#include "portable/AnswerLineEnd.h"

#if defined(_WIN32)
#include "platform/WideConsoleInput.h"
#elif defined(__GLIBC__) || defined(__linux__)
#include <stdio_ext.h>
#endif

namespace platform {

namespace {

void DiscardBufferedInput() {
#if defined(_WIN32)
  // The Windows C runtime empties the buffer of an input stream on fflush.
  std::fflush(stdin);
#elif defined(__GLIBC__) || defined(__linux__)
  __fpurge(stdin);
#else
  fpurge(stdin);
#endif
}

}  // namespace

std::size_t ReadAnswer(char* answer, std::size_t size, bool& endOfInput) {
#ifdef _WIN32
  if (InputIsConsole()) return ReadConsoleAnswer(answer, size, endOfInput);
#endif
  std::size_t length = 0;
  AnswerLineEnd line([&](char c) {
    if (length + 1 < size) answer[length] = c;
    ++length;
  });
  int c;
  while ((c = std::getchar()) != EOF && c != '\n') line.Put(static_cast<char>(c));
  if (c == EOF) line.EndWithoutLF<char>();
  answer[length < size ? length : size - 1] = '\0';
  endOfInput = c == EOF;
#ifdef _WIN32
  return AnswerToUtf8(answer, size, length);
#else
  return length;
#endif
}

void WaitForEnter() {
  DiscardBufferedInput();
  // Any key, or the end of the input: what was read does not matter.
  (void)std::getchar();
}

}  // namespace platform
