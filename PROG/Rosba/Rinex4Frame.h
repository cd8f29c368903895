#ifndef ROSBA_ROSBA_RINEX4FRAME_H
#define ROSBA_ROSBA_RINEX4FRAME_H

// The frames of a RINEX 4 navigation file: a frame begins with a line whose
// first byte is ">" and runs up to the next such line. A frame of GLONASS FDMA
// ephemerides, "> EPH R05 FDMA", holds a GLONASS record (Rinex3Record.h) and
// goes whole when the line right after its first line is a GLONASS epoch line
// whose seconds are not zero. Every other frame stays: other systems, other
// kinds ("> STO", "> ION", "> EOP"), and GLONASS CDMA frames ("> EPH R05 L1OC",
// "L3OC"), whose reference times are not tied to whole minutes.
//
// Each function reads a line as a zero-terminated text: a zero byte ends it.
namespace rinex {

// True when the line begins a frame: its first byte is ">". Defined here: it is
// asked of every line.
inline bool BeginsFrame(const char* line) { return line[0] == '>'; }

// True when the line is the first line of a GLONASS FDMA frame: it begins with
// the 7 bytes "> EPH R" and holds "FDMA" at offsets 10-13.
bool isGlonassFdmaFrameLine(const char* line);

}  // namespace rinex

#endif
