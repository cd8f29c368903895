#ifndef ROSBA_TEXTFILE_TEXTMODEBYTES_H
#define ROSBA_TEXTFILE_TEXTMODEBYTES_H

#include <cstddef>

#include "portable/CtrlZ.h"

// The byte rules of a text-mode file, on bytes in memory: what the text-mode
// stream (TextFileStream.h) applies to the blocks it reads and writes. Nothing
// here reads or writes a file.
namespace textfile::textmode {

// Reading: a CR directly before an LF is dropped, so CR LF and LF files read
// alike; every other CR is data. Removes those CRs from `text` in place and
// returns the new size.
//
// A block read from a file may end between a CR and its LF. With `more` set
// (more text follows), a CR that ends `text` is left out as well and `heldCR`
// set: the caller puts it back in front of the text that follows, where the
// next byte decides. Without `more`, a CR at the end is data. `heldCR` is
// cleared otherwise.
std::size_t DropCRBeforeLF(char* text, std::size_t size, bool more, bool& heldCR);

// Writing: copies `text` into `wire` with every LF turned into CR LF and returns
// the bytes written. `wire` has room for twice the size.
std::size_t LFToCRLF(const char* text, std::size_t size, char* wire);

// The end of a file: a byte 26 (Ctrl-Z) ends the text, as on the systems the
// files come from. It is the file's end marker when nothing but end padding
// (more Ctrl-Z bytes, CRs and LFs) follows it up to the end of the file;
// followed by anything else it marks a damaged file.
using platform::kCtrlZ;

// The size of the text before the first Ctrl-Z of `text`: `size` when there is
// none.
std::size_t TextBeforeCtrlZ(const char* text, std::size_t size);

// True when every byte of `text` is end padding.
bool AllEndPadding(const char* text, std::size_t size);

}  // namespace textfile::textmode

#endif
