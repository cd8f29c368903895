#ifndef ROSBA_PLATFORM_WIDECONSOLEINPUT_H
#define ROSBA_PLATFORM_WIDECONSOLEINPUT_H

#ifdef _WIN32

#include <cstddef>

namespace platform {

// Typed answers on Windows, in UTF-8 as names are held (see WidePath.h). The C
// runtime reads standard input in a code page, where a character that the code
// page lacks has become a "?" before the program sees it.

// True when standard input is a console window: its answers are then read as the
// wide characters the user typed.
bool InputIsConsole();

// Reads one line from the console as ReadAnswer (ConsoleInput.h) reads one from
// standard input, and stores it as UTF-8 in the same way. A Ctrl-Z ends the
// answer, as it ends the input that the C runtime reads from a console; the
// rest of its line is dropped. `endOfInput` is set when the console gave no
// line end (it is gone); a line ended by Enter has been echoed with its line end.
std::size_t ReadConsoleAnswer(char* answer, std::size_t size, bool& endOfInput);

// An answer read as bytes (from a pipe or a file), `length` of them stored in
// `answer` of `size` bytes, turned into UTF-8: bytes that are UTF-8 already stay
// as they are; any others are taken to be in the ANSI code page, as the
// programs of Windows write text. Returns the length of the answer's UTF-8 form,
// size or more when it does not fit. An answer that did not fit as bytes
// (length >= size) stays as it is: its UTF-8 form is no shorter.
std::size_t AnswerToUtf8(char* answer, std::size_t size, std::size_t length);

}  // namespace platform

#endif

#endif
