#include "Rinex2Record.h"

#include <cfloat>
#include <cmath>

#include "functions/DecimalText.h"

namespace rinex {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Fraction digits up to which a number's first fraction digit decides whether
// it lies below 0.1 after rounding: 0.09999999 rounds to the float just below
// 0.1, while 0.099999998 (nine digits) rounds to the float nearest 0.1, which
// lies above it.
constexpr int kDecidingFractionDigits = 8;

// The rule below read in full: the number, rounded to single precision.
bool ReadSecondsNotZero(const char* seconds) {
  const double value = functions::DecimalToDouble(seconds);
  // Beyond the single-precision range a value rounds to the largest finite value
  // or to infinity; both lie far above the threshold. Converting it would be
  // undefined behaviour.
  if (std::fabs(value) > FLT_MAX) return true;
  const float sec = static_cast<float>(value);
  // The comparison is made in double precision against the double nearest 0.1:
  // 0.1 itself, rounded to single precision, lies above it and is dropped.
  return std::fabs(sec) > 0.1;
}

}  // namespace

// Not zero means: a magnitude above 0.1 after rounding to single precision, not
// a plain "!= 0". That is the rule the tool has always applied, and users compare
// its outputs with earlier ones. In the one-decimal field of RINEX 2 both rules
// agree: 0.0 and -0.0 stay, 0.1 and more go (0.1 as a float lies above the
// double 0.1). They part only on values below 0.1 that the format does not
// write, such as 0.05, which stays.
//
// The field nearly always holds a few digits, a point and one more ("30.0",
// " 0.0"): for such a number, without an exponent and with at most
// kDecidingFractionDigits after its point, the digits alone tell the answer,
// exactly as reading it would (the magnitude is 1 or more when a whole digit is
// not 0, else 0.1 or more exactly when the first fraction digit is not 0). Any
// other form is read in full.
bool SecondsNotZero(const char* firstLine) {
  const char* const seconds = firstLine + 17;
  const char* p = seconds;
  while (functions::IsWhiteSpace(*p)) ++p;
  if (*p == '+' || *p == '-') ++p;
  bool wholeNotZero = false;
  for (; IsDigit(*p); ++p) wholeNotZero = wholeNotZero || *p != '0';
  bool fractionFromATenth = false;
  if (*p == '.') {
    ++p;
    const char* const fraction = p;
    while (IsDigit(*p)) ++p;
    if (p - fraction > kDecidingFractionDigits) return ReadSecondsNotZero(seconds);
    fractionFromATenth = p > fraction && *fraction != '0';
  }
  if (*p == 'e' || *p == 'E') return ReadSecondsNotZero(seconds);
  return wholeNotZero || fractionFromATenth;
}

}  // namespace rinex
