#ifndef ROSBA_PORTABLE_CTRLZ_H
#define ROSBA_PORTABLE_CTRLZ_H

namespace platform {

// Byte 26, Ctrl-Z: the end of text on the systems the files come from (DOS and
// Windows). Typed at a Windows console it ends the input; in a text-mode file
// it ends the text (TextModeBytes.h).
constexpr char kCtrlZ = 26;

}  // namespace platform

#endif
