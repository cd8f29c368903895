#ifndef ROSBA_ROSBA_FILEDECLARATION_H
#define ROSBA_ROSBA_FILEDECLARATION_H

namespace rinex {

// The rules by which a file is corrected, as its first line declares them.
enum class Rules {
  kRinex2,   // RINEX 2 GLONASS navigation data (Rinex2Record.h), or a file that declares nothing
  kRinex3,   // RINEX 3 navigation data, GLONASS or mixed (Rinex3Record.h)
  kRinex4,   // RINEX 4 navigation data, GLONASS or mixed (Rinex4Frame.h)
  kRefused,  // a file of another kind: nothing to correct, or records the rules cannot tell
};

// The rules that the first line of a file declares, read from its text (up to
// any zero byte):
//  1. "CRINEX VERS   / TYPE" (Compact RINEX observation data): refused.
//  2. No "RINEX VERSION / TYPE" (in capitals, anywhere), but the label of
//     another format, "VERSION / TYPE" or "VERSION / SYST" ("IONEX VERSION /
//     TYPE", "ANTEX VERSION / SYST", ...): refused.
//  3. No "RINEX VERSION / TYPE" and no such label: RINEX 2. Such a file
//     declares nothing.
//  4. The version, columns 1-9: blanks, then digits with at most one point, to
//     the end of the field; its whole part is the number before the point
//     ("     3.04" and "      03." are 3, "       .9" is 0). No such number, or
//     a whole part below 3: RINEX 2 when column 21 (the file type) is a blank,
//     "G" or beyond the text, else refused.
//  5. Whole part 3 or 4: RINEX 3 or RINEX 4 when column 21 is "N" (navigation
//     data) and column 41 (the system) "R" or "M" (GLONASS or mixed); else
//     refused: a file without GLONASS has nothing to correct.
//  6. Whole part 5 or more: refused.
Rules DeclaredRules(const char* firstLine);

}  // namespace rinex

#endif
