#ifndef ROSBA_ROSBA_DATASECTION_H
#define ROSBA_ROSBA_DATASECTION_H

// Which lines of the data section go, for each version: a section takes its
// lines one at a time, in their order, and says of each whether it is written,
// left out or held, and what becomes of the line it held before. Only RINEX 4
// holds a line: the first line of a GLONASS FDMA frame waits until the line
// after it decides its frame. The section keeps no line and no copy of one: the
// caller keeps the held line where it was read.
//
// Each section reads a line as a zero-terminated text: a zero byte ends it.

#include "Rinex2Record.h"
#include "Rinex3Record.h"
#include "Rinex4Frame.h"

namespace rinex {

// What becomes of the line just taken.
enum class LineFate {
  kWrite,     // written now
  kLeaveOut,  // not written
  kHold,      // held until a later line, or the end of the input, decides it
};

// What becomes of the line held before it.
enum class HeldFate {
  kNone,      // no line is held
  kWrite,     // written, before the line just taken
  kLeaveOut,  // left out with its frame
};

struct Decision {
  HeldFate held;
  LineFate line;
};

// RINEX 2: a record is four lines, and goes whole when the seconds of its first
// line are not zero (Rinex2Record.h); the three lines after such a first line
// go whatever they hold, and a record cut short by the end of the input loses
// the lines it has.
class Rinex2Data {
 public:
  Decision Take(const char* line);
  // The input ends, or a read fails: nothing is held.
  static HeldFate End() { return HeldFate::kNone; }

 private:
  int leftOut_ = 0;  // lines of a left-out record still to come
};

// RINEX 3: a record runs from a line that does not begin with a blank up to the
// next one, and goes whole when its first line is a GLONASS epoch line whose
// seconds are not zero (Rinex3Record.h).
class Rinex3Data {
 public:
  Decision Take(const char* line);
  static HeldFate End() { return HeldFate::kNone; }

 private:
  bool leavingOut_ = false;  // the record of the last line taken goes
};

// RINEX 4: a frame runs from a line that begins with ">" up to the next one. A
// GLONASS FDMA frame goes whole when the line right after its first line is a
// GLONASS epoch line whose seconds are not zero (Rinex4Frame.h), so that first
// line is held until the next line decides it.
class Rinex4Data {
 public:
  Decision Take(const char* line);
  // The input ends, or a read fails: a held line is written, as it would have
  // been had the input gone on with a line that keeps its frame.
  HeldFate End() const { return holding_ ? HeldFate::kWrite : HeldFate::kNone; }

 private:
  bool leavingOut_ = false;  // the frame of the last line taken goes
  bool holding_ = false;     // a frame's first line waits for the next line
};

// The decisions are made once a line, in the tool's loop: they are defined
// here, so that the compiler takes them into it.

// True when the line is a GLONASS epoch line whose seconds are not zero: its
// record, or in RINEX 4 its frame, goes.
inline bool LeavesOut(const char* line) {
  return isGlonassEpochLine(line) && EpochSecondsNotZero(line);
}

inline LineFate WriteUnless(bool leavingOut) {
  return leavingOut ? LineFate::kLeaveOut : LineFate::kWrite;
}

inline Decision Rinex2Data::Take(const char* line) {
  if (leftOut_ > 0) {
    --leftOut_;
    return {HeldFate::kNone, LineFate::kLeaveOut};
  }
  if (isFirstLine(line) && SecondsNotZero(line)) {
    leftOut_ = kOrbitLines;
    return {HeldFate::kNone, LineFate::kLeaveOut};
  }
  return {HeldFate::kNone, LineFate::kWrite};
}

inline Decision Rinex3Data::Take(const char* line) {
  if (BeginsRecord(line)) leavingOut_ = LeavesOut(line);
  return {HeldFate::kNone, WriteUnless(leavingOut_)};
}

inline Decision Rinex4Data::Take(const char* line) {
  HeldFate held = HeldFate::kNone;
  if (holding_) {
    holding_ = false;
    leavingOut_ = LeavesOut(line);
    if (leavingOut_) return {HeldFate::kLeaveOut, LineFate::kLeaveOut};
    held = HeldFate::kWrite;
  }
  if (BeginsFrame(line)) {
    leavingOut_ = false;
    if (isGlonassFdmaFrameLine(line)) {
      holding_ = true;
      return {held, LineFate::kHold};
    }
  }
  return {held, WriteUnless(leavingOut_)};
}

}  // namespace rinex

#endif
