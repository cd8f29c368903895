#ifndef ROSBA_ROSBA_RINEX2RECORD_H
#define ROSBA_ROSBA_RINEX2RECORD_H

// The records of a RINEX 2 GLONASS navigation file: four lines each, a first
// line with the satellite number, the epoch and three clock values, then three
// orbit lines. A record goes whole when the seconds of its first line are not
// zero.
//
// Each function reads a line as a zero-terminated text: a zero byte ends it.

#include "functions/DecimalText.h"

namespace rinex {

// Lines of a record after its first line.
constexpr int kOrbitLines = 3;

// True when L has the column layout of a record's first line: at least 21
// bytes, white space at offsets 2, 5, 8, 11, 14 and 17, and the decimal
// point of the seconds at offset 20. Nothing else of the line is examined.
// Defined here: it is asked of every line of the data section.
inline bool isFirstLine(const char* L) {
  // Byte by byte, so that nothing after the terminating zero is read: the
  // zero is no white space and no point, and the other offsets must not hold
  // it. An orbit line fails at offset 5 (its first number's point).
  for (int i = 0; i < 18; i += 3) {
    if (L[i] == '\0' || L[i + 1] == '\0' || !functions::IsWhiteSpace(L[i + 2])) return false;
  }
  return L[18] != '\0' && L[19] != '\0' && L[20] == '.';
}

// True when the seconds of a record's first line, from offset 17 on, are not
// zero: read as a decimal number (0 when there is none), rounded to single
// precision, a magnitude above the double nearest 0.1.
bool SecondsNotZero(const char* firstLine);

}  // namespace rinex

#endif
