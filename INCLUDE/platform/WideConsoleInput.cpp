/*
 * Reads typed answers on Windows. InputIsConsole tells a console from a pipe or file by whether
 * GetConsoleMode succeeds. ReadConsoleAnswer reads UTF-16 chunks through AnswerLineEnd into a
 * Utf8Writer. AnswerToUtf8 re-encodes code-page bytes in place.
 */
#include "platform/WideConsoleInput.h"

#include <windows.h>

#include <string>

#include "portable/AnswerLineEnd.h"
#include "portable/CtrlZ.h"
#include "portable/Utf8Utf16.h"

namespace platform {

bool InputIsConsole() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

std::size_t ReadConsoleAnswer(char* answer, std::size_t size, bool& endOfInput) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  Utf8Writer writer(answer, size);
  AnswerLineEnd line([&writer](char16_t c) { writer.Put(c); });
  bool ended = false;  // by a Ctrl-Z: the rest of the line is read and dropped
  bool lineEnd = false;
  while (!lineEnd) {
    wchar_t chunk[256];
    DWORD count = 0;
    // Nothing more to read (the console is gone): the answer ends here.
    if (ReadConsoleW(input, chunk, 256, &count, nullptr) == 0 || count == 0) break;
    for (DWORD i = 0; i < count && !lineEnd; ++i) {
      const wchar_t c = chunk[i];
      lineEnd = c == L'\n';
      // After a Ctrl-Z, units are read up to the line end and passed on no further.
      if (lineEnd || ended) continue;
      ended = c == kCtrlZ;
      if (ended) {
        line.EndWithoutLF<char16_t>();
      } else {
        line.Put(static_cast<char16_t>(c));
      }
    }
  }
  if (!lineEnd) line.EndWithoutLF<char16_t>();
  endOfInput = !lineEnd;
  return writer.Finish();
}

std::size_t AnswerToUtf8(char* answer, std::size_t size, std::size_t length) {
  // Bytes that are UTF-8, or an answer that did not fit, stay unchanged.
  if (length >= size || IsUtf8(answer, length)) return length;
  const int bytes = static_cast<int>(length);
  // The first call with no buffer returns the number of units needed; the second converts.
  const int units = MultiByteToWideChar(CP_ACP, 0, answer, bytes, nullptr, 0);
  if (units <= 0) return length;
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_ACP, 0, answer, bytes, &wide[0], units);
  // The answer is rewritten in place from the wide copy, which no longer needs the original bytes.
  Utf8Writer writer(answer, size);
  for (const wchar_t unit : wide) writer.Put(static_cast<char16_t>(unit));
  return writer.Finish();
}

}  // namespace platform
