#include "pgminc/ProgramUtil.h"

#include <cstdio>
#include <iomanip>
#include <iostream>

#include "pgminc/ProgramError.h"
#include "pgminc/ProgramOutput.h"

namespace prgutil {
// Defined after <iostream> is included: the standard streams are then made ready
// before ctm is constructed and released only after it is destroyed.
CppCas ctm;
}  // namespace prgutil

void StartProg(const bool verbose, const char* line) {
  prgutil::ctm.Start();
  if (!verbose) return;
  std::ostream& err = CerrAfterCout();
  err << std::endl;
  err << std::left << std::setw(kProgramNameField) << prgutil::kProgramName << "++" << std::right
      << line << std::endl;
}

void EndProg(const bool verbose, const bool PrintCout) {
  const double dt = prgutil::ctm.Stop();
  if (verbose) {
    std::ostream& err = CerrAfterCout();
    // Fixed notation in place of any other floating-point notation: added to a
    // scientific one, it would make hexadecimal numbers.
    err.setf(std::ios::fixed, std::ios::floatfield);
    err.precision(3);
    err << std::left << std::setw(kProgramNameField) << prgutil::kProgramName << std::right << "++"
        << " ***** SUCCESFULLY ENDING PROGRAM [" << dt << " s] *****" << std::endl
        << std::endl;
  }
  if (PrintCout) {
    char endline[512];
    (void)std::snprintf(endline, sizeof endline,
                        "PROGRAM:     %s     ***** SUCCESFULLY ENDED [%0.3lf s] *****",
                        prgutil::kProgramName, dt);
    ProgramSubTitle(endline, 0);
  }
}
