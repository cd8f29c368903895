#include "Rinex2Record.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <iterator>

#include "functions/DecimalText.h"

namespace rinex {

bool isFirstLine(const char* L) {
  // The point first: it tells most lines that are no first line at one byte.
  if (std::memchr(L, '\0', 21) != nullptr || L[20] != '.') return false;
  constexpr int kSeparators[] = {2, 5, 8, 11, 14, 17};
  return std::all_of(std::begin(kSeparators), std::end(kSeparators),
                     [L](int offset) { return functions::IsWhiteSpace(L[offset]); });
}

// Not zero means: a magnitude above 0.1 after rounding to single precision, not
// a plain "!= 0". That is the rule the tool has always applied, and users compare
// its outputs with earlier ones. In the one-decimal field of RINEX 2 both rules
// agree: 0.0 and -0.0 stay, 0.1 and more go (0.1 as a float lies above the
// double 0.1). They part only on values below 0.1 that the format does not
// write, such as 0.05, which stays.
bool SecondsNotZero(const char* firstLine) {
  const double value = functions::DecimalToDouble(firstLine + 17);
  // Beyond the single-precision range a value rounds to the largest finite value
  // or to infinity; both lie far above the threshold. Converting it would be
  // undefined behaviour.
  if (std::fabs(value) > FLT_MAX) return true;
  const float sec = static_cast<float>(value);
  // The comparison is made in double precision against the double nearest 0.1:
  // 0.1 itself, rounded to single precision, lies above it and is dropped.
  return std::fabs(sec) > 0.1;
}

}  // namespace rinex
