#ifndef ROSBA_PLATFORM_COMMANDLINE_H
#define ROSBA_PLATFORM_COMMANDLINE_H

#include <cstddef>

namespace platform {

// The words of the program's command line, its own name first, as a program
// counts and uses them, names in any script whole:
//  - on Linux the words that the shell handed over (main's argc and argv), bytes
//    as they are;
//  - on Windows the words as the system holds them, in UTF-16, with wildcards
//    expanded by the C runtime as it expands main's words (see
//    CommandLineWildcards.h), written as UTF-8. The words main receives are in
//    the ANSI code page, where a character that the code page lacks has become
//    a "?".
class CommandLine {
 public:
  // `argc` and `argv` as main received them.
  CommandLine(int argc, char* argv[]);

  int Count() const { return count_; }

  // Copies word `index` (0 <= index < Count()) into `word` of `size` bytes (at
  // least 1): at most size - 1 bytes of it and a zero. Returns the length in bytes of the whole
  // word, which is size or more when it did not fit.
  std::size_t Word(int index, char* word, std::size_t size) const;

 private:
  int count_ = 0;
  // The words as the system holds them: bytes on Linux, UTF-16 on Windows.
#ifdef _WIN32
  wchar_t** wide_ = nullptr;
#else
  char** bytes_ = nullptr;
#endif
};

}  // namespace platform

#endif
