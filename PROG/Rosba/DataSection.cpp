/*
 * Defines each version's Take, which the caller feeds every data-section line in order. The
 * section's fields carry state from one line to the next, and the caller acts on both the held
 * fate and the line fate that Take returns.
 */
#include "DataSection.h"

#include "Rinex2Record.h"
#include "Rinex3Record.h"
#include "Rinex4Frame.h"

namespace rinex {

namespace {

// True when the line is a GLONASS epoch line whose seconds are not zero: its
// record, or in RINEX 4 its frame, goes.
bool LeavesOut(const char* line) { return isGlonassEpochLine(line) && EpochSecondsNotZero(line); }

LineFate WriteUnless(bool leavingOut) {
  return leavingOut ? LineFate::kLeaveOut : LineFate::kWrite;
}

}  // namespace

Decision Rinex2Data::Take(const char* line) {
  if (leftOut_ > 0) {
    --leftOut_;
    return {HeldFate::kNone, LineFate::kLeaveOut};
  }
  if (isFirstLine(line) && SecondsNotZero(line)) {
    // The three orbit lines after this one are then left out by the countdown above, whatever they
    // hold.
    leftOut_ = kOrbitLines;
    return {HeldFate::kNone, LineFate::kLeaveOut};
  }
  return {HeldFate::kNone, LineFate::kWrite};
}

Decision Rinex3Data::Take(const char* line) {
  if (BeginsRecord(line)) leavingOut_ = LeavesOut(line);
  return {HeldFate::kNone, WriteUnless(leavingOut_)};
}

Decision Rinex4Data::Take(const char* line) {
  HeldFate held = HeldFate::kNone;
  // The line after a held FDMA line decides both: a left-out frame drops the held line and this
  // one; otherwise the held line is written first.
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
