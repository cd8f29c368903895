// The interactive run on a real terminal (a pseudo-terminal): the user types at
// the prompts and the run really waits for Enter. And the same run driven
// through pipes by another program, which answers each prompt once it has read
// it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <utmp.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "ToolRun.h"

namespace {

using testsupport::ReadFile;
using testsupport::TempDir;
using tool::kInputPrompt;
using tool::kOutputPrompt;

// What a terminal shows for the tool's text: each LF as CR LF.
std::string OnTerminal(const std::string& text) { return testsupport::WithCRLF(text); }

// The tool run with its standard streams on a pseudo-terminal, or on pipes: the
// screen is what it writes to standard output and standard error, and what is
// typed goes to its standard input. The test keeps the reading side of that
// input open too, the terminal itself or the pipe's read end, so that what the
// tool left unread is still there when it has ended.
class Terminal {
 public:
  enum Attach { kTerminal, kPipes };

  explicit Terminal(const std::vector<std::string>& arguments, Attach attach = kTerminal)
      : terminal_(attach == kTerminal) {
    const std::vector<std::string> command = tool::Command(arguments);
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    if (terminal_) {
      if (::openpty(&input_, &unread_, nullptr, nullptr, nullptr) != 0) return;
      output_ = input_;
    } else {
      if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
      input_ = in[1];
      unread_ = in[0];
      output_ = out[0];
    }
    pid_ = ::fork();
    if (pid_ != 0) {
      if (!terminal_) ::close(out[1]);
      return;
    }
    if (terminal_) {
      ::close(input_);
      ::login_tty(unread_);
    } else {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::dup2(out[1], 2);
    }
    testsupport::ExecProgram(command);
  }
  ~Terminal() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    for (const int fd : {input_, unread_}) {
      if (fd >= 0) ::close(fd);
    }
    if (output_ >= 0 && output_ != input_) ::close(output_);
  }

  bool started() const { return pid_ > 0; }

  // Reads the screen until `text` has appeared; false after 20 seconds (a loaded
  // machine may be slow to start a program), or once the run has ended without it.
  bool WaitFor(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (screen_.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline || !ReadSome(100)) return false;
    }
    return true;
  }

  void Type(const std::string& keys) {
    // Wine's console takes the terminal's keys one by one once it reads them;
    // keys typed before that go through the terminal's line editing, which
    // turns Enter into a line feed that the console takes for Ctrl-J.
    if (tool::IsWindowsBuild() && terminal_) WaitForKeyReading();
    const ssize_t n = ::write(input_, keys.data(), keys.size());
    EXPECT_EQ(n, static_cast<ssize_t>(keys.size()));
  }

  // The exit status once the process has ended, and all it wrote on the
  // screen; -1 while it still runs after `milliseconds`.
  int ExitStatusWithin(int milliseconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
      ReadSome(20);
      if (Ended()) {
        while (ReadSome(0)) {
        }
        return status_;
      }
    } while (std::chrono::steady_clock::now() < deadline);
    return -1;
  }

  // The bytes typed that the run has not read (on a terminal, those of whole
  // lines).
  int Unread() const {
    int unread = -1;
    ::ioctl(unread_, FIONREAD, &unread);
    return unread;
  }

  const std::string& screen() const { return screen_; }

  // Reads the screen until `text` has appeared `count` times in what it shows,
  // without the terminal's control sequences (a Wine console writes one
  // between any two characters, and moves the cursor over a blank); false after
  // 20 seconds.
  bool WaitForShown(const std::string& text, int count = 1) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Occurrences(Shown(), text) < count) {
      if (std::chrono::steady_clock::now() > deadline || !ReadSome(100)) return false;
    }
    return true;
  }

 private:
  // Adds what the screen shows within `milliseconds`; false once the run has
  // ended and nothing more is to come.
  bool ReadSome(int milliseconds) {
    pollfd fd{output_, POLLIN, 0};
    if (::poll(&fd, 1, milliseconds) <= 0) {
      // Whatever the run wrote before its end is readable by now.
      return !Ended() || ::poll(&fd, 1, 0) > 0;
    }
    char buffer[4096];
    const ssize_t n = ::read(output_, buffer, sizeof buffer);
    if (n <= 0) return false;
    screen_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  bool Ended() {
    int status = 0;
    if (!exited_ && ::waitpid(pid_, &status, WNOHANG) == pid_) {
      exited_ = true;
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return exited_;
  }

  void WaitForKeyReading() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    termios mode{};
    while (::tcgetattr(input_, &mode) == 0 && (mode.c_lflag & ICANON) != 0 &&
           std::chrono::steady_clock::now() < deadline) {
      if (!ReadSome(50)) return;
    }
  }

  // The screen without its control sequences: ESC [, parameters, a final byte.
  std::string Shown() const {
    std::string shown;
    for (std::size_t i = 0; i < screen_.size(); ++i) {
      if (screen_[i] == '\x1b' && i + 1 < screen_.size() && screen_[i + 1] == '[') {
        i += 2;
        while (i < screen_.size() && (screen_[i] < 0x40 || screen_[i] > 0x7E)) ++i;
        continue;
      }
      shown += screen_[i];
    }
    return shown;
  }

  static int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }

  bool terminal_;
  int input_ = -1;   // the terminal's master side, or the pipe to standard input
  int output_ = -1;  // the same master side, or the pipe from standard output and error
  int unread_ = -1;  // the terminal's own side, or the read end of standard input's pipe
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = -1;
  std::string screen_;
};

// An interactive run: types `in` and `out` at the prompts, each once it is on
// the screen, waits for `last` on the screen, then types Enter, and shows that
// the run waited for it: it read it, and ended with `status`. A run that did not
// wait would end without reading it.
void AnswerAndExpectAWaitForEnter(Terminal& terminal, const std::string& in,
                                  const std::string& out, const std::string& last, int status) {
  ASSERT_TRUE(terminal.started());
  ASSERT_TRUE(terminal.WaitFor(kInputPrompt));
  terminal.Type(in + "\n");
  ASSERT_TRUE(terminal.WaitFor(kOutputPrompt));
  terminal.Type(out + "\n");
  ASSERT_TRUE(terminal.WaitFor(last));
  terminal.Type("\n");
  EXPECT_EQ(terminal.ExitStatusWithin(20000), status);
  EXPECT_EQ(terminal.Unread(), 0) << "the run must wait for Enter";
}

const std::string kHeaderOnly =
    "     2.01           GLONASS NAV DATA\n"
    "                                                            END OF HEADER\n";

class TerminalRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (tool::IsWindowsBuild()) GTEST_SKIP() << "a pseudo-terminal is a Linux matter";
  }
};

TEST_F(TerminalRun, TheClosingPromptWaitsForEnter) {
  TempDir dir;
  const std::string in = dir.Write("in.19g", kHeaderOnly);
  Terminal terminal({});
  AnswerAndExpectAWaitForEnter(terminal, in, dir / "out.19g", tool::kClosingPrompt, 0);

  // The terminal echoes the typed names; the program's own text comes around them.
  EXPECT_NE(terminal.screen().find("Ver. 1.0\r\n*****"), std::string::npos);
  EXPECT_NE(terminal.screen().find(kInputPrompt + in + "\r\n"), std::string::npos);
  EXPECT_EQ(ReadFile(dir / "out.19g"), tool::WithCRLF(kHeaderOnly));
}

// Ctrl-D ends the input in the middle of a line: the program ends the line
// itself, so that the next prompt does not follow the answer on its line.
TEST_F(TerminalRun, AnAnswerEndedByCtrlDIsFollowedByALineEnd) {
  TempDir dir;
  const std::string in = dir.Write("in.19g", std::string(60, ' ') + "END OF HEADER\n");
  Terminal terminal({});
  ASSERT_TRUE(terminal.WaitFor(kInputPrompt));
  terminal.Type(in + "\x04");  // the answer, without Enter
  terminal.Type("\x04");       // the end of the input
  const std::string report = OnTerminal(tool::Report(tool::kOutputUnwritable));
  ASSERT_TRUE(terminal.WaitFor(report));
  EXPECT_EQ(terminal.ExitStatusWithin(20000), 1) << "at the end of the input no wait holds it";
  EXPECT_NE(terminal.screen().find(kInputPrompt + in + "\r\n" + kOutputPrompt + "\r\n" + report),
            std::string::npos)
      << terminal.screen();
}

// Reports of the names' test and of the correction alike.
TEST_F(TerminalRun, AReportWaitsForEnterInTheInteractiveRunOnly) {
  TempDir dir;
  const std::string in = dir.Write("in.19g", kHeaderOnly);
  const struct {
    const char* name;
    std::string in;
    std::string out;
    const char* report;
  } cases[] = {
      {"a missing input", dir / "missing.19g", dir / "out.19g", tool::kInputMissing},
      {"the same file twice", in, in, tool::kSameFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Terminal terminal({});
    AnswerAndExpectAWaitForEnter(terminal, c.in, c.out, OnTerminal(tool::Report(c.report)), 1);
  }
  EXPECT_EQ(ReadFile(in), kHeaderOnly);
  {
    Terminal terminal({"only-one-argument"});
    EXPECT_EQ(terminal.ExitStatusWithin(20000), 1) << "a batch run never waits";
    EXPECT_NE(terminal.screen().find(tool::kArgumentCount), std::string::npos);
  }
}

// Names typed at a console in any script: the Windows build reads them as the
// wide characters typed, not in a code page (its console under Wine is the
// pseudo-terminal too).
TEST(ConsoleAnswers, NamesInEveryScriptTypedAtTheConsole) {
  struct Case {
    const char* name;
    std::string input;
    std::string output;
  } cases[] = {
      {"Czech in a Cyrillic folder, Cyrillic", "данные/žluťoučký.19g", "исправлен.19g"},
      {"CJK, beyond the Basic Multilingual Plane", "日本語.19g", "𝔾😀.19g"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    std::filesystem::create_directory(dir / "данные");
    dir.Write(row.input, kHeaderOnly);

    Terminal terminal({});
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.WaitForShown("ephemeris:"));
    terminal.Type(dir / row.input + "\r");
    ASSERT_TRUE(terminal.WaitForShown("ephemeris:", 2));
    terminal.Type(dir / row.output + "\r");
    ASSERT_TRUE(terminal.WaitForShown("[ENTER]..."));
    terminal.Type("\r");
    EXPECT_EQ(terminal.ExitStatusWithin(20000), 0);

    EXPECT_EQ(ReadFile(dir / row.output), tool::WithCRLF(kHeaderOnly));
  }
}

// A program that drives the tool through pipes answers each prompt once it has
// read it. A read of standard input flushes a terminal's output, not a pipe's:
// a prompt that the tool did not flush itself would stay in its buffer, and
// the two programs would wait for each other.
TEST(PipedRun, EachPromptIsShownBeforeItsAnswerIsRead) {
  TempDir dir;
  const std::string in = dir.Write("in.19g", kHeaderOnly);
  Terminal piped({}, Terminal::kPipes);
  AnswerAndExpectAWaitForEnter(piped, in, dir / "out.19g", tool::kClosingPrompt, 0);
  EXPECT_EQ(ReadFile(dir / "out.19g"), tool::WithCRLF(kHeaderOnly));
}

}  // namespace
