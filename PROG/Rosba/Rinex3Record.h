#ifndef ROSBA_ROSBA_RINEX3RECORD_H
#define ROSBA_ROSBA_RINEX3RECORD_H

// The records of a RINEX 3 navigation file, GLONASS-only or mixed (every system
// in one file). A record begins with a line whose first byte is not a blank and
// runs up to the next such line: its epoch line, then lines that begin with a
// blank. Records have 4 to 8 lines (GLONASS 4, or 5 since RINEX 3.05), so the
// lines are never counted. A GLONASS record goes whole when the seconds of its
// epoch line are not zero; records of every other system stay whatever their
// seconds (SBAS epochs are seldom on a whole minute, by design).
//
// A RINEX 4 frame of GLONASS FDMA data holds such a record (Rinex4Frame.h).
//
// Each function reads a line as a zero-terminated text: a zero byte ends it.
namespace rinex {

// True when the line begins a record: its first byte is not a blank. An empty
// line begins one too, and so does a line that begins with a zero byte.
// Defined here: it is asked of every line.
inline bool BeginsRecord(const char* line) { return line[0] != ' '; }

// True when the line is the epoch line of a GLONASS record,
// "R05 2021 01 01 00 15 30 ...": at least 23 bytes, "R" at offset 0, and a
// blank (the byte 0x20, nothing else) at offsets 3, 8, 11, 14, 17 and 20. A
// line that only looks like one ("r05 ...", a tab at offset 3, 22 bytes) is
// none.
bool isGlonassEpochLine(const char* line);

// True when the seconds of a GLONASS epoch line are not zero. The seconds are
// offsets 21-22: blanks skipped, then the digits that follow, as a number; 0
// when no digit follows. "30", "05", " 5" and "5 " are not zero; "00", "  ",
// "a5" and "-5" are.
bool EpochSecondsNotZero(const char* epochLine);

}  // namespace rinex

#endif
