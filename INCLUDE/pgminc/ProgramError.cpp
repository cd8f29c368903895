/*
 * Writes the four-line console reports that the header declares. One writer fills in the error or
 * warning wording from a ReportKind. Errors then end the process with status 1, after an optional
 * wait for Enter. Reports on standard error go through CerrAfterCout, so standard output is
 * flushed first.
 */
#include "pgminc/ProgramError.h"

#include <cstdlib>
#include <iostream>

#include "platform/ConsoleInput.h"

namespace {

// The texts of one kind of report: open, label and close surround the program name and message on
// the report line, and action starts the line after it.
struct ReportKind {
  const char* open;
  const char* label;
  const char* close;
  const char* action;
};

constexpr ReportKind kError = {"**** ", ": Error -> ", " ****", "     Exiting "};
constexpr ReportKind kWarning = {"#### ", ": Warning -> ", " ####", "     Continuing "};

void WriteReport(std::ostream& out, const ReportKind& kind, const char* prog, const char* message) {
  out << std::endl;
  out << kind.open << prog << kind.label << message << kind.close << std::endl;
  out << kind.action << prog << " ... " << std::endl;
  out << std::endl;
}

[[noreturn]] void EndProcess(bool wait) {
  if (wait) platform::WaitForEnter();
  std::exit(1);
}

}  // namespace

std::ostream& CerrAfterCout() {
  std::cout.flush();
  return std::cerr;
}

void ProgramError(const char* prog, const char* error, bool wait) {
  WriteReport(CerrAfterCout(), kError, prog, error);
  EndProcess(wait);
}

void ProgramErrorCout(const char* prog, const char* error, bool wait) {
  WriteReport(std::cout, kError, prog, error);
  EndProcess(wait);
}

void ProgramWarning(const char* prog, const char* warn) {
  WriteReport(CerrAfterCout(), kWarning, prog, warn);
}

void ProgramWarningCout(const char* prog, const char* warn) {
  WriteReport(std::cout, kWarning, prog, warn);
}
