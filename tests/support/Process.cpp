#include "Process.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace testsupport {

namespace {

struct Pipe {
  int read = -1;
  int write = -1;
};

Pipe MakePipe() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    std::perror("pipe2");
    std::abort();
  }
  return {fds[0], fds[1]};
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// The pipes of a child's standard streams. This process keeps the read end of
// standard input open too, until the child has ended: what is left in it then
// is the input that the child never read.
struct Streams {
  Pipe in;
  Pipe out;
  Pipe err;
};

Streams OpenStreams(const ProcessOptions& options) {
  Streams streams{MakePipe(), MakePipe(), MakePipe()};
  // Closed before the child starts, so that its very first write meets no reader.
  if (options.closedOutput) CloseFd(streams.out.read);
  // A child that reads no more must not hold this process up in a write.
  ::fcntl(streams.in.write, F_SETFL, O_NONBLOCK);
  return streams;
}

// Writes out what the standard streams hold: before a fork, or both processes
// would write it, and before a child ends without running the exit functions.
void FlushStandardStreams() {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
}

// In the child, before it runs: its standard streams on the pipes, nothing else
// of the test's open, and the directory, environment and limits of `options`.
void EnterChild(Streams& streams, const ProcessOptions& options) {
  ::dup2(streams.in.read, 0);
  ::dup2(streams.out.write, 1);
  ::dup2(options.errorIntoOutput ? streams.out.write : streams.err.write, 2);
  // Without an exec the child keeps its copies of every pipe end; the write end
  // of its own standard input would keep that input from ever ending.
  for (Pipe* pipe : {&streams.in, &streams.out, &streams.err}) {
    CloseFd(pipe->read);
    CloseFd(pipe->write);
  }
  // Nothing else of the test's reaches the child: its first free descriptor is 3,
  // as in a program started from a shell.
  if (::close_range(3, ~0U, 0) != 0) {
    for (int fd = 3; fd < 1024; ++fd) ::close(fd);
  }
  if (!options.workingDirectory.empty() && ::chdir(options.workingDirectory.c_str()) != 0) {
    _exit(126);
  }
  for (const std::string& entry : options.environment) ::putenv(::strdup(entry.c_str()));
  // An ignored signal stays ignored across exec: the child starts as a shell
  // would start it, whatever this process set for itself.
  ::signal(SIGPIPE, SIG_DFL);
  ::signal(SIGXFSZ, SIG_DFL);
  if (options.fileSizeLimit >= 0) {
    const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit),
                       static_cast<rlim_t>(options.fileSizeLimit)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
}

using Clock = std::chrono::steady_clock;

// Standard input as `options` gives it: the input, what is typed once the prompt
// has appeared, then its end, unless it is to stay open.
class InputFeed {
 public:
  explicit InputFeed(const ProcessOptions& options)
      : options_(options), pending_(options.input), prompted_(options.prompt.empty()) {}

  // Takes up the typed text once the prompt is among what the child has written.
  void Show(const ProcessResult& shown) {
    if (prompted_ || (shown.out.find(options_.prompt) == std::string::npos &&
                      shown.err.find(options_.prompt) == std::string::npos)) {
      return;
    }
    prompted_ = true;
    pending_ += options_.typed;
  }
  bool HasMore() const { return sent_ < pending_.size(); }
  // Whether standard input is to end now.
  bool Ends() const { return options_.closeInput && prompted_ && !HasMore(); }
  // Writes as much as the pipe takes; false when it cannot be written.
  bool WriteTo(int fd) {
    const ssize_t n = ::write(fd, pending_.data() + sent_, pending_.size() - sent_);
    if (n > 0) sent_ += static_cast<std::size_t>(n);
    return n >= 0 || errno == EAGAIN;
  }

 private:
  const ProcessOptions& options_;
  std::string pending_;
  std::size_t sent_ = 0;
  bool prompted_;
};

// Appends what `fd` has ready to `sink`; closes `fd` at its end.
void ReadInto(int& fd, std::string& sink) {
  char buffer[65536];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n > 0) {
    sink.append(buffer, static_cast<std::size_t>(n));
  } else {
    CloseFd(fd);
  }
}

// Feeds the child's standard input and gathers its standard output and error
// until both have ended, or until the time limit, when the child is killed.
void Converse(pid_t pid, Streams& streams, const ProcessOptions& options, ProcessResult& result) {
  const auto start = Clock::now();
  const auto deadline = start + std::chrono::seconds(options.timeoutSeconds);
  InputFeed feed(options);
  while (streams.out.read >= 0 || streams.err.read >= 0) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      ::kill(pid, SIGKILL);
      break;
    }
    feed.Show(result);
    if (feed.Ends()) CloseFd(streams.in.write);
    pollfd fds[3];
    int count = 0;
    const auto watch = [&](int fd, short events) {
      if (fd >= 0) fds[count++] = {fd, events, 0};
    };
    watch(streams.out.read, POLLIN);
    watch(streams.err.read, POLLIN);
    if (feed.HasMore()) watch(streams.in.write, POLLOUT);
    if (::poll(fds, count, static_cast<int>(left.count())) < 0 && errno != EINTR) break;

    for (int i = 0; i < count; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == streams.in.write) {
        if (!feed.WriteTo(streams.in.write)) CloseFd(streams.in.write);
      } else if (fds[i].fd == streams.out.read) {
        ReadInto(streams.out.read, result.out);
      } else {
        ReadInto(streams.err.read, result.err);
      }
    }
  }
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
}

// Ends the child's input, waits for its end (its exit status or signal), and
// counts the input it left unread.
void Finish(pid_t pid, Streams& streams, ProcessResult& result) {
  CloseFd(streams.in.write);
  CloseFd(streams.out.read);
  CloseFd(streams.err.read);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  int unread = 0;
  if (::ioctl(streams.in.read, FIONREAD, &unread) == 0) {
    result.inputUnread = static_cast<std::size_t>(unread);
  }
  CloseFd(streams.in.read);
}

ProcessResult Run(const std::function<void()>& child, const ProcessOptions& options) {
  Streams streams = OpenStreams(options);
  FlushStandardStreams();
  const pid_t pid = ::fork();
  if (pid == 0) {
    EnterChild(streams, options);
    child();
    _exit(127);
  }
  CloseFd(streams.out.write);
  CloseFd(streams.err.write);
  ProcessResult result;
  Converse(pid, streams, options, result);
  Finish(pid, streams, result);
  return result;
}

}  // namespace

ProcessResult RunFunction(const std::function<void()>& body, const ProcessOptions& options) {
  return Run(
      [&] {
        body();
        FlushStandardStreams();
        _exit(0);
      },
      options);
}

const char kPending[] = "pending, no line end";

ProcessResult RunAfterPendingOutput(const std::function<void()>& report) {
  ProcessOptions options;
  options.errorIntoOutput = true;
  return RunFunction(
      [&report] {
        std::cerr.tie(nullptr);
        std::cout << kPending;
        report();
      },
      options);
}

ProcessResult RunWaitAfterTypedAhead(const std::string& typedAhead,
                                     const std::function<void()>& wait) {
  static const char kWaitBegins[] = "the wait begins";
  ProcessOptions options;
  options.input = typedAhead;
  options.prompt = kWaitBegins;
  options.typed = "\n";
  return RunFunction(
      [&wait] {
        std::getchar();
        std::cout << kWaitBegins << std::flush;
        wait();
      },
      options);
}

ProcessResult RunProgram(const std::vector<std::string>& argv, const ProcessOptions& options) {
  return Run([&] { ExecProgram(argv); }, options);
}

void ExecProgram(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  ::execv(args[0], args.data());
  std::perror("execv");
  _exit(127);
}

void ExpectRun(const ProcessResult& run, int exitStatus, const std::string& out,
               const std::string& err) {
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exitStatus, exitStatus);
  EXPECT_EQ(run.out, out);
  EXPECT_EQ(run.err, err);
}

}  // namespace testsupport
