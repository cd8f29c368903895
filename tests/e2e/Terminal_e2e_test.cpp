// The interactive run on a real terminal (a pseudo-terminal): the user types at
// the prompts and the run really waits for Enter.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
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

class Terminal {
 public:
  explicit Terminal(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{tool::Path()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) testsupport::ExecProgram(argv);
  }
  ~Terminal() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }

  bool started() const { return pid_ > 0; }

  // Reads the screen until `text` has appeared; false after 20 seconds (a loaded
  // machine may be slow to start a program).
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
    if (tool::IsWindowsBuild()) WaitForKeyReading();
    const ssize_t n = ::write(master_, keys.data(), keys.size());
    EXPECT_EQ(n, static_cast<ssize_t>(keys.size()));
  }

  // The exit status once the process has ended, or -1 while it still runs
  // after `milliseconds`.
  int ExitStatusWithin(int milliseconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
      ReadSome(20);
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
    } while (std::chrono::steady_clock::now() < deadline);
    return -1;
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
  bool ReadSome(int milliseconds) {
    pollfd fd{master_, POLLIN, 0};
    if (::poll(&fd, 1, milliseconds) <= 0) return true;
    char buffer[4096];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    screen_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  void WaitForKeyReading() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    termios mode{};
    while (::tcgetattr(master_, &mode) == 0 && (mode.c_lflag & ICANON) != 0 &&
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

  int master_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  std::string screen_;
};

const std::string kHeaderOnly =
    "     2.01           GLONASS NAV DATA\n"
    "                                                            END OF HEADER\n";

class TerminalRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (tool::IsWindowsBuild()) GTEST_SKIP() << "a pseudo-terminal is a Linux matter";
  }

  // An interactive run: types `in` and `out` at the prompts, waits for `last`
  // on the screen, and shows that the run then waits for Enter, and ends with
  // `status` once Enter is typed.
  static void AnswerAndExpectAWaitForEnter(Terminal& terminal, const std::string& in,
                                           const std::string& out, const std::string& last,
                                           int status) {
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.WaitFor(" Input  GLONASS ephemeris: "));
    terminal.Type(in + "\n");
    ASSERT_TRUE(terminal.WaitFor(" Output GLONASS ephemeris: "));
    terminal.Type(out + "\n");
    ASSERT_TRUE(terminal.WaitFor(last));
    EXPECT_EQ(terminal.ExitStatusWithin(700), -1) << "the run must wait for Enter";
    terminal.Type("\n");
    EXPECT_EQ(terminal.ExitStatusWithin(20000), status);
  }
};

TEST_F(TerminalRun, TheClosingPromptWaitsForEnter) {
  TempDir dir;
  const std::string in = dir.Write("in.19g", kHeaderOnly);
  Terminal terminal({});
  AnswerAndExpectAWaitForEnter(terminal, in, dir / "out.19g", "  Done... press [ENTER]...", 0);

  // The terminal echoes the typed names; the program's own text comes around them.
  EXPECT_NE(terminal.screen().find("Ver. 1.0\r\n*****"), std::string::npos);
  EXPECT_NE(terminal.screen().find(" Input  GLONASS ephemeris: " + in + "\r\n"), std::string::npos);
  EXPECT_EQ(ReadFile(dir / "out.19g"), tool::WithCRLF(kHeaderOnly));
}

// Ctrl-D ends the input in the middle of a line: the program ends the line
// itself, so that the next prompt does not follow the answer on its line.
TEST_F(TerminalRun, AnAnswerEndedByCtrlDIsFollowedByALineEnd) {
  TempDir dir;
  const std::string in = dir.Write("in.19g", std::string(60, ' ') + "END OF HEADER\n");
  Terminal terminal({});
  ASSERT_TRUE(terminal.WaitFor(" Input  GLONASS ephemeris: "));
  terminal.Type(in + "\x04");  // the answer, without Enter
  terminal.Type("\x04");       // the end of the input
  ASSERT_TRUE(terminal.WaitFor("     Exiting Rosba ... \r\n\r\n"));
  EXPECT_EQ(terminal.ExitStatusWithin(20000), 1) << "at the end of the input no wait holds it";
  EXPECT_NE(terminal.screen().find(" Input  GLONASS ephemeris: " + in +
                                   "\r\n Output GLONASS ephemeris: \r\n\r\n**** Rosba: Error -> " +
                                   tool::kOutputUnwritable),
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
  } cases[] = {
      {"a missing input", dir / "missing.19g", dir / "out.19g"},
      {"the same file twice", in, in},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Terminal terminal({});
    AnswerAndExpectAWaitForEnter(terminal, c.in, c.out, "     Exiting Rosba ... \r\n\r\n", 1);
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

}  // namespace
