#include "platform/CommandLine.h"

#include <cstring>

#ifdef _WIN32
#include "platform/CommandLineWildcards.h"
#include "portable/Utf8Utf16.h"

// The C runtime's parser of the wide command line (msvcrt.dll), the one whose
// narrow twin the start-up code calls for main's words: quoting and wildcard
// expansion follow the same rules in both, and the program's setting
// (_dowildcard) decides on the expansion in both. Its last parameter points to the
// runtime's start-up settings, whose only field is the new-handler mode, which
// it sets again: the start-up code passes the mode that the MinGW-w64 runtime
// keeps in _newmode.
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment,
                              int expandWildcards, int* newMode);
extern "C" int _newmode;
#endif

namespace platform {

#ifdef _WIN32

CommandLine::CommandLine(int /*argc*/, char* /*argv*/[]) {
  int count = 0;
  wchar_t** words = nullptr;
  wchar_t** environment = nullptr;
  int newMode = _newmode;
  if (__wgetmainargs(&count, &words, &environment, _dowildcard, &newMode) < 0 || words == nullptr)
    return;
  count_ = count;
  wide_ = words;
}

std::size_t CommandLine::Word(int index, char* word, std::size_t size) const {
  Utf8Writer writer(word, size);
  for (const wchar_t* unit = wide_[index]; *unit != L'\0'; ++unit) {
    writer.Put(static_cast<char16_t>(*unit));
  }
  return writer.Finish();
}

#else

CommandLine::CommandLine(int argc, char* argv[]) : count_(argc), bytes_(argv) {}

std::size_t CommandLine::Word(int index, char* word, std::size_t size) const {
  const char* const bytes = bytes_[index];
  const std::size_t length = std::strlen(bytes);
  const std::size_t stored = length < size ? length : size - 1;
  std::memcpy(word, bytes, stored);
  word[stored] = '\0';
  return length;
}

#endif

}  // namespace platform
