/*
 * Tests the error and warning reports by running each one in a separate process, since an error
 * ends the process, and then comparing exit status, standard output and standard error byte for
 * byte. Errors exit with status 1 before the following "after" lines are written. Warnings return,
 * so both "after" lines appear. The Cout forms write the report on standard output instead of
 * standard error. Other tests check that standard output is flushed before a report on standard
 * error, how the wait form treats input, and that exit functions run.
 */
#include "pgminc/ProgramError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "Process.h"

namespace {

using testsupport::ProcessOptions;
using testsupport::RunFunction;

TEST(ProgramError, ReportsWriteFourLinesOnTheirStream) {
  // One report: each one writes a blank line, a framed line, an "Exiting" or "Continuing" line and
  // a blank line. Empty texts leave their places empty and keep the rest.
  struct Case {
    const char* name;
    void (*report)();
    int exitStatus;
    const char* out;
    const char* err;
  } cases[] = {
      {"error", [] { ProgramError("Rosba", "Something failed!", false); }, 1, "before\n",
       "\n**** Rosba: Error -> Something failed! ****\n     Exiting Rosba ... \n\n"},
      {"error on standard output", [] { ProgramErrorCout("Rosba", "Something failed!", false); },
       1, "before\n\n**** Rosba: Error -> Something failed! ****\n     Exiting Rosba ... \n\n", ""},
      {"warning", [] { ProgramWarning("Rosba", "Look out!"); }, 0, "before\nafter\n",
       "\n#### Rosba: Warning -> Look out! ####\n     Continuing Rosba ... \n\nafter\n"},
      {"warning on standard output", [] { ProgramWarningCout("Rosba", "Look out!"); }, 0,
       "before\n\n#### Rosba: Warning -> Look out! ####\n     Continuing Rosba ... \n\nafter\n",
       "after\n"},
      {"empty message", [] { ProgramError("Rosba", "", false); }, 1, "before\n",
       "\n**** Rosba: Error ->  ****\n     Exiting Rosba ... \n\n"},
      {"empty program name", [] { ProgramError("", "Oops", false); }, 1, "before\n",
       "\n**** : Error -> Oops ****\n     Exiting  ... \n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProcessOptions options;
    options.closeInput = false;  // a read of standard input would hang the run
    options.timeoutSeconds = 10;
    const auto result = RunFunction(
        [&c] {
          std::cout << "before" << std::endl;
          c.report();
          std::cout << "after" << std::endl;
          std::cerr << "after" << std::endl;
        },
        options);
    // In time: nothing is read without wait.
    testsupport::ExpectRun(result, c.exitStatus, c.out, c.err);
  }
}

// The pending text comes out before the report, which shows that standard output is flushed before
// the report is written on standard error.
TEST(ProgramError, AReportOnStandardErrorFlushesStandardOutputFirst) {
  struct Case {
    const char* name;
    void (*report)();
    const char* shown;  // after the pending text
  } cases[] = {
      {"error", [] { ProgramError("Rosba", "Stop", false); },
       "\n**** Rosba: Error -> Stop ****\n     Exiting Rosba ... \n\n"},
      {"warning", [] { ProgramWarning("Rosba", "Look out!"); },
       "\n#### Rosba: Warning -> Look out! ####\n     Continuing Rosba ... \n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = testsupport::RunAfterPendingOutput(c.report);
    EXPECT_EQ(result.out, std::string(testsupport::kPending) + c.shown);
  }
}

// Input typed before the report must not answer the wait. The helper checks that all of it is gone
// and that the process still exits with status 1.
TEST(ProgramError, AnErrorWithWaitDiscardsBufferedInputAndWaitsForEnter) {
  const auto result = testsupport::RunWaitAfterTypedAhead(
      "answer\nmore typed ahead\n", [] { ProgramError("Rosba", "Stop", true); });
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.inputUnread, 0u) << "typed-ahead input must not end the wait";
}

// With input closed, the wait ends at the end of input rather than running into the time limit.
TEST(ProgramError, AnErrorWithWaitEndsAtOnceAtTheEndOfInput) {
  const auto result = RunFunction([] { ProgramError("Rosba", "Stop", true); });
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_FALSE(result.timedOut);
}

// The function registered with atexit prints, so the error ends the process through the normal
// exit path. Standard output holds nothing but that line, because the report goes to standard
// error.
TEST(ProgramError, AnErrorRunsTheExitFunctions) {
  const auto result = RunFunction([] {
    std::atexit([] { std::cout << "exit function ran" << std::endl; });
    ProgramError("Rosba", "Stop", false);
  });
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.out, "exit function ran\n");
}

}  // namespace
