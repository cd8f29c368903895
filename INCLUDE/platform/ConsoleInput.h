#ifndef ROSBA_PLATFORM_CONSOLEINPUT_H
#define ROSBA_PLATFORM_CONSOLEINPUT_H

#include <cstddef>

namespace platform {

// Reads one typed answer, a whole line of standard input, and consumes its line
// end. A CR directly before the LF is not part of the answer (a Windows console
// or a CR LF file sends one). At most size - 1 bytes are stored, followed by
// a zero; the rest of a longer line is read and dropped, so nothing of it is left
// for the next read. A zero byte is stored and counted like any other byte.
// Returns the length of the whole answer, which is size or more when it did not
// fit. `endOfInput` tells whether the answer ended at the end of standard input
// (or a failed read) instead of at a line end; standard input at its end before
// an answer gives the empty answer. `size` must be at least 1.
//
// On Windows the answer is stored as UTF-8, as names are held there (see
// WideConsoleInput.h): typed at a console, it is read as the wide characters
// typed; from a pipe or a file, its bytes are taken as UTF-8 when they are, and
// in the ANSI code page otherwise. The length is that of the UTF-8 form.
std::size_t ReadAnswer(char* answer, std::size_t size, bool& endOfInput);

// Discards what the input library holds buffered for standard input, then reads
// one character: on a console this waits until the user presses Enter; at the end
// of the input it returns at once.
void WaitForEnter();

}  // namespace platform

#endif
