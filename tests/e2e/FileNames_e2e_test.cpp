// File names as users give them on each system: wildcards, long names, and the
// many names of one file. These are the places where the Linux and the Windows
// build of the tool could part ways.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "NavFixtures.h"
#include "TempDir.h"
#include "ToolRun.h"

namespace {

using testsupport::PathExists;
using testsupport::ReadFile;
using testsupport::TempDir;

// CR LF in, CR LF out: the files of Windows users.
const std::string kInput = tool::WithCRLF(nav::kInput);

testsupport::ProcessOptions In(const std::string& directory) {
  testsupport::ProcessOptions options;
  options.workingDirectory = directory;
  return options;
}

// Relative names: the working directory in front makes them longer still, and
// the Windows build must find their full path itself to reach them.
TEST(FileNames, RelativeNamesOf511CharactersReachTheirFiles) {
  TempDir dir;
  const std::string input = tool::LongName(dir, 511, 'i');
  const std::string output = input.substr(0, input.size() - 1) + "o";
  dir.Write(input, kInput);

  const auto run = tool::Run({input, output}, In(dir.path()));

  tool::ExpectSilentSuccess(run);
  EXPECT_EQ(ReadFile(dir / output), nav::kCorrectedFile);
}

// Opening the output empties it: were it the input, the input would be lost.
// Every name of the input is refused as the output, given as an argument or
// typed at the prompt. On Windows the same file has more names than on Linux
// (any case of its letters, backslashes), a name too long for the system's
// classic calls must not slip past the test, and on Linux a name such as
// /dev/fd/3 leads to the input only once it is open (the tool's first free
// descriptor, 3, is the input then).
TEST(FileNames, TheSameFileByAnyNameIsRefusedAndKept) {
  enum class On { kEvery, kWindows, kLinux };
  enum class Link { kNone, kSymbolic, kHard };  // the output made a link to the input first
  struct Case {
    const char* name;
    On on;
    std::string input;
    std::string output;
    Link link;
  };
  TempDir dir;
  const std::string longName = tool::LongName(dir, 511, 'f');
  std::filesystem::create_directory(dir / "sub");
  const Case cases[] = {
      {"the same name", On::kEvery, "in.g", "in.g", Link::kNone},
      {"the same name from the root", On::kEvery, dir / "in.g", dir / "in.g", Link::kNone},
      {"a name from the root", On::kEvery, "in.g", dir / "in.g", Link::kNone},
      {"a name of 511 bytes", On::kEvery, longName, longName, Link::kNone},
      {"a path through its folder", On::kEvery, "sub/in.g", "sub/../sub/in.g", Link::kNone},
      {"a path through the current folder", On::kEvery, "in.g", "./in.g", Link::kNone},
      {"a symbolic link", On::kEvery, "in.g", "symlink.g", Link::kSymbolic},
      {"a hard link", On::kEvery, "in.g", "hardlink.g", Link::kHard},
      {"letters in another case", On::kWindows, "sub/in.g", "SUB/IN.G", Link::kNone},
      {"backslashes for slashes", On::kWindows, "sub/in.g", "sub\\in.g", Link::kNone},
      {"a name in another script", On::kEvery, "журнал.19g", "журнал.19g", Link::kNone},
      {"a name beyond the Basic Multilingual Plane", On::kEvery, "𝔾😀.19g", "𝔾😀.19g",
       Link::kNone},
      {"Cyrillic letters in another case", On::kWindows, "журнал.19g", "ЖУРНАЛ.19G", Link::kNone},
      {"the open input's descriptor", On::kLinux, "in.g", "/dev/fd/3", Link::kNone},
      {"the open input's descriptor in /proc", On::kLinux, "in.g", "/proc/self/fd/3", Link::kNone},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    if (row.on == On::kWindows && !tool::IsWindowsBuild()) continue;
    if (row.on == On::kLinux && tool::IsWindowsBuild()) continue;
    dir.Write(row.input, kInput);
    if (row.link != Link::kNone) {
      std::error_code failed;
      if (row.link == Link::kSymbolic) {
        std::filesystem::create_symlink(row.input, dir / row.output, failed);
      } else {
        std::filesystem::create_hard_link(dir / row.input, dir / row.output, failed);
      }
      if (failed) continue;  // a file system without links
    }

    tool::ExpectReport(tool::Run({row.input, row.output}, In(dir.path())), tool::kSameFile);
    EXPECT_EQ(ReadFile(dir / row.input), kInput);

    testsupport::ProcessOptions typed = In(dir.path());
    typed.input = row.input + "\n" + row.output + "\n";
    tool::ExpectReport(tool::Run({}, typed), tool::kSameFile, tool::BannerAndPrompts());
    EXPECT_EQ(ReadFile(dir / row.input), kInput) << "typed names too";
  }
}

// Names as users of every language give them: the Windows build must not take
// them through a code page that lacks their letters.
struct ScriptNames {
  const char* script;
  std::string input;
  std::string output;
};
const ScriptNames kScriptNames[] = {
    {"Czech", "žluťoučký kůň.19g", "opraveno čšž.19g"},
    {"Cyrillic", "журнал.19g", "исправлен.19g"},
    {"CJK", "日本語の暦.19g", "修正済み.19g"},
    {"beyond the Basic Multilingual Plane", "𝔾𝕃𝕆 😀.19g", "fixed 🛰 𝔾.19g"},
    {"in folders named in other scripts", "данные/日本.19g", "數據/čšž.19g"},
};

TEST(FileNames, NamesInEveryScriptAsArgumentsAndAsAnswers) {
  for (const ScriptNames& row : kScriptNames) {
    SCOPED_TRACE(row.script);
    TempDir dir;
    std::filesystem::create_directory(dir / "данные");
    std::filesystem::create_directory(dir / "數據");
    dir.Write(row.input, kInput);

    tool::ExpectSilentSuccess(tool::Run({row.input, row.output}, In(dir.path())));
    EXPECT_EQ(ReadFile(dir / row.output), nav::kCorrectedFile) << "as arguments";

    std::filesystem::remove(dir / row.output);
    auto options = In(dir.path());
    options.input = row.input + "\n" + row.output + "\n";
    tool::ExpectInteractiveSuccess(tool::Run({}, options));
    EXPECT_EQ(ReadFile(dir / row.output), nav::kCorrectedFile) << "as answers";
  }
}

// Answers piped from a program of Windows that writes the ANSI code page, not
// UTF-8. Wine's code page follows the locale's language: code page 1252 for C.
// On Linux the bytes are the name.
TEST(FileNames, AnAnswerThatIsNotUtf8IsInTheAnsiCodePage) {
  TempDir dir;
  const std::string typed = "\xE9t\xE9.19g";  // "été.19g" in code page 1252
  const std::string input = tool::IsWindowsBuild() ? "été.19g" : typed;
  dir.Write(input, kInput);
  auto options = In(dir.path());
  options.environment = {"LC_ALL=C.UTF-8"};
  options.input = typed + "\n" + "out.19g\n";

  const auto run = tool::Run({}, options);

  tool::ExpectInteractiveSuccess(run);
  EXPECT_EQ(ReadFile(dir / "out.19g"), nav::kCorrectedFile);
}

// The name arrays hold 511 bytes of UTF-8: fewer characters than bytes.
TEST(FileNames, NamesOf511Utf8BytesAreTakenAndLongerOnesRefused) {
  struct Case {
    const char* script;
    std::string letter;
  } cases[] = {{"two bytes", "ж"}, {"three bytes", "日"}, {"four bytes", "𝔾"}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.script);
    TempDir dir;
    const std::string input = tool::LongName(dir, 511, 'i', row.letter);
    const std::string output = input.substr(0, 510) + "o";
    ASSERT_EQ(input.size(), 511u);
    dir.Write(input, kInput);

    tool::ExpectSilentSuccess(tool::Run({input, output}, In(dir.path())));
    EXPECT_EQ(ReadFile(dir / output), nav::kCorrectedFile);
    auto answers = In(dir.path());
    answers.input = input + "\n" + output + "\n";
    tool::ExpectInteractiveSuccess(tool::Run({}, answers));
    std::filesystem::remove(dir / output);

    // 512 bytes, and a name whose last character only begins at byte 511.
    for (const std::string& tooLong : {input + "x", input.substr(0, 510) + row.letter}) {
      tool::ExpectReport(tool::Run({input, tooLong}, In(dir.path())), tool::kNameTooLong);
      answers.input = input + "\n" + tooLong + "\n";
      tool::ExpectReport(tool::Run({}, answers), tool::kNameTooLong, tool::BannerAndPrompts());
      EXPECT_FALSE(PathExists(dir / tooLong));
      EXPECT_FALSE(PathExists(dir / output));
    }
  }
}

// The shell expands wildcards on Linux before the tool starts; on Windows the
// tool's runtime does it, before the arguments are counted.
class Wildcards : public testing::Test {
 protected:
  void SetUp() override {
    if (!tool::IsWindowsBuild()) GTEST_SKIP() << "the shell expands wildcards on Linux";
  }
  TempDir dir_;
};

TEST_F(Wildcards, APatternMatchingOneFileIsTheInput) {
  dir_.Write("brdc0790.19g", kInput);

  const auto run = tool::Run({"*.19g", "out.txt"}, In(dir_.path()));

  tool::ExpectSilentSuccess(run);
  EXPECT_EQ(ReadFile(dir_ / "out.txt"), nav::kCorrectedFile);
}

TEST_F(Wildcards, APatternMatchingTwoFilesMakesFourArguments) {
  dir_.Write("brdc0790.19g", kInput);
  dir_.Write("brdc0800.19g", kInput);

  const auto run = tool::Run({"brdc*.19g", "out.txt"}, In(dir_.path()));

  tool::ExpectReport(run, tool::kArgumentCount);
  EXPECT_FALSE(PathExists(dir_ / "out.txt"));
  EXPECT_EQ(ReadFile(dir_ / "brdc0800.19g"), kInput);
}

TEST_F(Wildcards, APatternMatchesNamesInEveryScript) {
  struct Case {
    const char* name;
    std::string file;
    std::string pattern;
  } cases[] = {
      {"a pattern of Latin letters", "日本語の暦.19g", "*.19g"},
      {"a pattern of Cyrillic letters", "журнал.19g", "жур*.19g"},
      {"in a folder named in another script", "數據/𝔾😀.19g", "數據/*.19g"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    std::filesystem::create_directory(dir / "數據");
    dir.Write(row.file, kInput);

    const auto run = tool::Run({row.pattern, "исправлен.txt"}, In(dir.path()));

    tool::ExpectSilentSuccess(run);
    EXPECT_EQ(ReadFile(dir / "исправлен.txt"), nav::kCorrectedFile);
  }
}

TEST_F(Wildcards, APatternMatchingNothingStaysAsTyped) {
  const auto run = tool::Run({"*.19g", "out.txt"}, In(dir_.path()));

  tool::ExpectReport(run, tool::kInputMissing);
  EXPECT_FALSE(PathExists(dir_ / "out.txt"));
}

}  // namespace
