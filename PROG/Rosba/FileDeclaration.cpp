#include "FileDeclaration.h"

#include <cstddef>
#include <cstring>

namespace rinex {

namespace {

constexpr char kDeclarationLabel[] = "RINEX VERSION / TYPE";
constexpr char kCompactLabel[] = "CRINEX VERS   / TYPE";
// The ends of the first labels of other formats that the format's family
// writes the same way: "IONEX VERSION / TYPE", "ANTEX VERSION / SYST", ...
constexpr const char* kOtherFormatLabels[] = {"VERSION / TYPE", "VERSION / SYST"};

// The whole part of the version in columns 1-9, or -1 when the field holds no
// version. A whole part of more digits than any version has reads as 100.
int VersionWholePart(const char* line) {
  constexpr int kVersionColumns = 9;
  int column = 0;
  while (column < kVersionColumns && line[column] == ' ') ++column;
  bool digits = false;
  bool point = false;
  int whole = 0;
  for (; column < kVersionColumns; ++column) {
    const char c = line[column];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (!point && whole < 100) whole = whole * 10 + (c - '0');
    } else {
      return -1;  // a zero byte too: the text ends within the field
    }
  }
  return digits ? whole : -1;
}

}  // namespace

Rules DeclaredRules(const char* firstLine) {
  if (std::strstr(firstLine, kCompactLabel) != nullptr) return Rules::kRefused;
  if (std::strstr(firstLine, kDeclarationLabel) == nullptr) {
    // A file of another format would otherwise be taken for one that declares
    // nothing, and be "corrected".
    for (const char* label : kOtherFormatLabels) {
      if (std::strstr(firstLine, label) != nullptr) return Rules::kRefused;
    }
    return Rules::kRinex2;
  }
  const std::size_t length = std::strlen(firstLine);
  // Columns are counted from 1; one beyond the text reads as a blank.
  const auto column = [&](std::size_t c) { return c <= length ? firstLine[c - 1] : ' '; };
  const char type = column(21);
  const int version = VersionWholePart(firstLine);
  if (version < 3) return type == ' ' || type == 'G' ? Rules::kRinex2 : Rules::kRefused;
  if (version > 4) return Rules::kRefused;
  const char system = column(41);
  if (type != 'N' || (system != 'R' && system != 'M')) return Rules::kRefused;
  return version == 3 ? Rules::kRinex3 : Rules::kRinex4;
}

}  // namespace rinex
