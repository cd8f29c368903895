#ifndef ROSBA_TESTS_SUPPORT_PROCESS_H
#define ROSBA_TESTS_SUPPORT_PROCESS_H

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct ProcessResult {
  int exitStatus = -1;  // the status passed to exit, or -1 when the process did not exit
  int signal = 0;       // the signal that ended the process, if one did
  bool timedOut = false;
  double seconds = 0;  // wall time from start to the end of its output
  std::string out;  // everything written to standard output
  std::string err;  // everything written to standard error
  std::size_t inputUnread = 0;  // bytes written to standard input that the process never read
};

struct ProcessOptions {
  std::string input;        // written to standard input at the start
  // Written to standard input once `prompt` has appeared on standard output or
  // standard error: what a user types on seeing it.
  std::string prompt;
  std::string typed;
  bool closeInput = true;   // standard input ends once all is written; false: it stays open
  std::string workingDirectory;
  std::vector<std::string> environment;  // "NAME=value" entries added for the child
  bool closedOutput = false;  // standard output is a pipe whose reader has gone
  bool errorIntoOutput = false;  // standard error into the pipe of standard output: both in `out`
  long fileSizeLimit = -1;     // bytes a file may grow to (ulimit -f), -1 for no limit
  int timeoutSeconds = 30;  // a process still running then is killed and counted as hung
};

// Runs `body` in a child process with its standard streams on pipes; the child
// exits with status 0 when `body` returns.
ProcessResult RunFunction(const std::function<void()>& body, const ProcessOptions& options = {});

// Text without a line end, and a run of `report` after it was written to standard
// output, with standard error untied from standard output (so the stream library
// flushes nothing on its own) and both streams into one pipe, `out`: the order a
// console shows. A report on standard error that flushes standard output first,
// as the library's reports promise, shows kPending before itself.
extern const char kPending[];
ProcessResult RunAfterPendingOutput(const std::function<void()>& report);

// A wait for Enter after input typed ahead: `typedAhead` comes from a pipe and
// the C library takes in the whole of it at a first read; `wait` runs then, and
// Enter is typed once it has begun. A wait that the typed-ahead input satisfied
// ends without reading that Enter, which is left in `inputUnread`.
ProcessResult RunWaitAfterTypedAhead(const std::string& typedAhead,
                                     const std::function<void()>& wait);

// Runs a program: argv[0] is its path, the rest its arguments.
ProcessResult RunProgram(const std::vector<std::string>& argv, const ProcessOptions& options = {});

// Replaces this process with the program of argv (argv[0] its path); exits with
// status 127 when it cannot be started. For a child process.
[[noreturn]] void ExecProgram(const std::vector<std::string>& argv);

// A run that ended by itself, in time and by no signal, with `exitStatus`,
// having written exactly `out` and `err`.
void ExpectRun(const ProcessResult& run, int exitStatus, const std::string& out,
               const std::string& err);

}  // namespace testsupport

#endif
