#ifndef ROSBA_TESTS_SUPPORT_TEXTS_H
#define ROSBA_TESTS_SUPPORT_TEXTS_H

#include <string>

namespace testsupport {

// `text` with every LF turned into CR LF: what a text-mode file holds, and what
// the Windows build prints, for it. Written out here, not taken from the code
// under test.
inline std::string WithCRLF(const std::string& text) {
  std::string crlf;
  for (const char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return crlf;
}

// The width of a program's page: of its title block, and of the rules of its
// sub-titles and around a run's closing line.
constexpr int kPageWidth = 110;

// The rule above and below a sub-title, and so around a run's closing line.
inline const std::string kEquals110(kPageWidth, '=');

}  // namespace testsupport

#endif
