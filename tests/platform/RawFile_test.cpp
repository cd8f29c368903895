#include "platform/RawFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace {

namespace rawfile = platform::rawfile;

std::atomic<int> handledSignals{0};

void CountSignal(int) { handledSignals.fetch_add(1); }

// A handler of SIGUSR1 installed without SA_RESTART, as a program on the library
// may have one: a read or a write that the signal reaches while it waits in the
// system fails with EINTR, which is no error of the file.
class SignalWithoutRestart {
 public:
  SignalWithoutRestart() {
    struct sigaction action = {};
    action.sa_handler = CountSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    EXPECT_EQ(::sigaction(SIGUSR1, &action, &previous_), 0);
  }
  ~SignalWithoutRestart() { ::sigaction(SIGUSR1, &previous_, nullptr); }
  SignalWithoutRestart(const SignalWithoutRestart&) = delete;
  SignalWithoutRestart& operator=(const SignalWithoutRestart&) = delete;

 private:
  struct sigaction previous_ = {};
};

struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    read = fds[0];
    write = fds[1];
  }
  ~Pipe() {
    ::close(read);
    if (write >= 0) ::close(write);
  }
  void CloseWrite() {
    ::close(write);
    write = -1;
  }
};

// The state of a thread of this process as the system sees it ('S': asleep in
// the system, waiting for something); 0 once the thread has ended.
char ThreadState(long tid) {
  std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return 0;
  const std::size_t nameEnd = line.rfind(')');
  return nameEnd == std::string::npos || nameEnd + 2 >= line.size() ? 0 : line[nameEnd + 2];
}

// A call that blocks in the system (a read of an empty pipe, a write to a full
// one), made in a thread that does nothing else.
class BlockedCall {
 public:
  explicit BlockedCall(std::function<void()> call)
      : thread_([this, call] {
          tid_.store(::syscall(SYS_gettid));
          call();
        }) {}
  ~BlockedCall() {
    if (thread_.joinable()) thread_.join();
  }
  BlockedCall(const BlockedCall&) = delete;
  BlockedCall& operator=(const BlockedCall&) = delete;

  // Waits until the call sleeps in the system, then sends the thread the signal
  // and waits until the handler has run: the call was interrupted, not merely
  // about to start.
  void Interrupt() {
    while (tid_.load() == 0) std::this_thread::yield();
    char state;
    while ((state = ThreadState(tid_.load())) != 'S') {
      ASSERT_NE(state, 0) << "the call ended before it waited in the system";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const int before = handledSignals.load();
    ASSERT_EQ(::pthread_kill(thread_.native_handle(), SIGUSR1), 0);
    while (handledSignals.load() == before) std::this_thread::yield();
  }
  void Join() { thread_.join(); }

 private:
  std::atomic<long> tid_{0};
  std::thread thread_;
};

// The bytes that a pipe holds until no writer is left.
std::string ReadToEnd(int fd) {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) {
      EXPECT_EQ(n, 0) << "errno " << errno;
      return bytes;
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

// Fills the pipe up to its last byte; returns how many bytes it took.
std::size_t Fill(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  EXPECT_EQ(::fcntl(fd, F_SETFL, flags | O_NONBLOCK), 0);
  const std::string chunk(4096, 'f');
  std::size_t filled = 0;
  for (std::size_t size : {chunk.size(), std::size_t{1}}) {
    ssize_t n;
    while ((n = ::write(fd, chunk.data(), size)) > 0) filled += static_cast<std::size_t>(n);
    EXPECT_EQ(errno, EAGAIN);
  }
  EXPECT_EQ(::fcntl(fd, F_SETFL, flags), 0);
  return filled;
}

// A plain file or a pipe in blocking mode never fails with EAGAIN, nor a read
// with EINTR unless a handler without SA_RESTART catches a signal: only these
// cases tell a retry of EINTR from a retry of anything else.
TEST(RawFile, AReadThatASignalInterruptsGoesOnAndGetsTheBytes) {
  SignalWithoutRestart signal;
  Pipe pipe;
  char buffer[16] = {};
  long got = 0;
  BlockedCall reader([&] { got = rawfile::Read(pipe.read, buffer, sizeof buffer); });
  reader.Interrupt();
  ASSERT_EQ(::write(pipe.write, "bytes", 5), 5);
  reader.Join();
  ASSERT_EQ(got, 5) << "a read error where a signal only interrupted the wait";
  EXPECT_EQ(std::string(buffer, 5), "bytes");
}

TEST(RawFile, AWriteThatASignalInterruptsGoesOnAndWritesEveryByte) {
  SignalWithoutRestart signal;
  Pipe pipe;
  const std::size_t filled = Fill(pipe.write);
  const std::string data = "bytes written once the pipe has room";
  bool written = false;
  BlockedCall writer([&] {
    written = rawfile::WriteAll(pipe.write, data.data(), data.size());
    pipe.CloseWrite();
  });
  writer.Interrupt();
  const std::string drained = ReadToEnd(pipe.read);
  writer.Join();
  EXPECT_TRUE(written) << "a write error where a signal only interrupted the wait";
  ASSERT_EQ(drained.size(), filled + data.size());
  EXPECT_EQ(drained.substr(filled), data);
}

}  // namespace
