// Both kinds of run and every report, as a user meets them: arguments, typed
// answers on standard input, files that cannot be read or written.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "NavFixtures.h"
#include "TempDir.h"
#include "ToolRun.h"

namespace {

using testsupport::PathExists;
using testsupport::ProcessOptions;
using testsupport::ProcessResult;
using testsupport::ReadFile;
using testsupport::TempDir;
using tool::kInputPrompt;
using tool::kOutputPrompt;

// Three records, of slots 1, 2 and 3; slot 2 has seconds 30.0 and is the one record the tool
// drops, which leaves nav::kCorrectedFile with CR LF line ends.
const std::string kNav = nav::kInput;

// A name of exactly `length` bytes, from the root, for a file in `dir`.
std::string NameOfLength(const TempDir& dir, std::size_t length) {
  // The leaf gets the length less the folder's path and one byte for the separator: for a folder
  // path of 20 bytes and a length of 511, the leaf is 490 bytes and 20 + 1 + 490 = 511.
  return dir / tool::LongName(dir, length - dir.path().size() - 1);
}

// Batch runs never read standard input: it stays open, and a read would hang.
ProcessOptions NoInput() {
  ProcessOptions options;
  // Standard input stays open, so a batch run that did read it would block; the timeout of 20
  // seconds bounds such a run.
  options.closeInput = false;
  options.timeoutSeconds = 20;
  return options;
}

TEST(BatchRun, CorrectsSilently) {
  TempDir dir;
  const std::string in = dir.Write("in.19g", kNav);
  tool::ExpectSilentSuccess(tool::Run({in, dir / "out.19g"}, NoInput()));
  EXPECT_EQ(ReadFile(dir / "out.19g"), nav::kCorrectedFile);
  EXPECT_EQ(ReadFile(in), kNav) << "the input is left as it was";
}

TEST(BatchRun, AnyOtherNumberOfArgumentsIsReported) {
  TempDir dir;
  const std::string in = dir.Write("in.19g", kNav);
  // One argument, three, four, and a single empty argument; each is reported and none creates the
  // output.
  const std::vector<std::string> cases[] = {
      {in}, {in, dir / "out.19g", "extra"}, {in, dir / "out.19g", "a", "b"}, {""}};
  for (const auto& arguments : cases) {
    SCOPED_TRACE(arguments.size());
    tool::ExpectReport(tool::Run(arguments, NoInput()), tool::kArgumentCount);
    EXPECT_FALSE(PathExists(dir / "out.19g"));
  }
}

TEST(BatchRun, AnInputThatCannotBeReadIsReportedAndTheOutputLeftAlone) {
  TempDir dir;
  const std::string out = dir.Write("out.19g", "keep me\n");
  // A missing file, a folder and an empty name are all reported as a missing input, before the
  // output is touched.
  for (const std::string& in : {dir / "missing.19g", dir.path(), std::string()}) {
    SCOPED_TRACE(in);
    tool::ExpectReport(tool::Run({in, out}, NoInput()), tool::kInputMissing);
    EXPECT_EQ(ReadFile(out), "keep me\n");
  }
}

TEST(BatchRun, UnprivilegedAnInputWithoutReadPermissionIsReported) {
  if (tool::IsWindowsBuild()) GTEST_SKIP() << "file modes are a Linux matter";
  if (::geteuid() == 0) GTEST_SKIP() << "root may read every file";
  TempDir dir;
  const std::string in = dir.Write("in.19g", kNav);
  ::chmod(in.c_str(), 0200);
  tool::ExpectReport(tool::Run({in, dir / "out.19g"}, NoInput()), tool::kInputMissing);
  EXPECT_FALSE(PathExists(dir / "out.19g"));
}

TEST(BatchRun, AFileOfAnotherKindIsRefusedAndTheOutputLeftAlone) {
  // A RINEX 2 GPS file, and files of other formats, whose records a first line
  // that declares nothing would have "corrected".
  const char* const firstLines[] = {
      "     2.10           N: GPS NAV DATA                         RINEX VERSION / TYPE\n",
      "     1.0            IONOSPHERE MAPS     GNSS                IONEX VERSION / TYPE\n",
      "     1.4            M                                       ANTEX VERSION / SYST\n",
  };
  for (const char* firstLine : firstLines) {
    SCOPED_TRACE(firstLine);
    TempDir dir;
    // The other kind's first line, then the rest of the GLONASS header after its first LF, then a
    // record with seconds 44.0 that a GLONASS correction would have left out.
    const std::string other =
        firstLine + nav::kHeader.substr(nav::kHeader.find('\n') + 1) + nav::Record(" 44.0");
    const std::string in = dir.Write("brdc3440.19n", other);
    const std::string out = dir.Write("out.19g", "keep me\n");
    tool::ExpectReport(tool::Run({in, out}, NoInput()), tool::kNotGlonass);
    EXPECT_EQ(ReadFile(out), "keep me\n") << "neither emptied nor written";
    // A second run to a new name shows that the refusal comes before the output is even created.
    tool::ExpectReport(tool::Run({in, dir / "new.19g"}, NoInput()), tool::kNotGlonass);
    EXPECT_FALSE(PathExists(dir / "new.19g")) << "nor created";
    EXPECT_EQ(ReadFile(in), other);
  }
}

TEST(BatchRun, AnOutputThatCannotBeWrittenIsReported) {
  TempDir dir;
  const std::string in = dir.Write("in.19g", kNav);
  // A folder, a file in a folder that does not exist, and an empty name, each as the output.
  for (const std::string& out : {dir.path(), dir / "no-such-folder/out.19g", std::string()}) {
    SCOPED_TRACE(out);
    tool::ExpectReport(tool::Run({in, out}, NoInput()), tool::kOutputUnwritable);
  }
  // Writes to /dev/full fail for lack of space, so this output opens but its writing fails, and
  // that too must be reported.
  if (!tool::IsWindowsBuild() && PathExists("/dev/full")) {
    SCOPED_TRACE("a full disk");
    tool::ExpectReport(tool::Run({in, "/dev/full"}, NoInput()), tool::kOutputUnwritable);
  }
  EXPECT_EQ(ReadFile(in), kNav);
}

TEST(BatchRun, UnprivilegedAnOutputWithoutWritePermissionIsReported) {
  if (tool::IsWindowsBuild()) GTEST_SKIP() << "file modes are a Linux matter";
  if (::geteuid() == 0) GTEST_SKIP() << "root may write every file";
  TempDir dir;
  const std::string in = dir.Write("in.19g", kNav);
  const std::string out = dir.Write("out.19g", "old\n");
  ::chmod(out.c_str(), 0444);
  tool::ExpectReport(tool::Run({in, out}, NoInput()), tool::kOutputUnwritable);
  EXPECT_EQ(ReadFile(out), "old\n");
}

TEST(BothRuns, NamesOfUpTo511CharactersWork) {
  TempDir dir;
  const std::string in = NameOfLength(dir, 511);
  ASSERT_EQ(in.size(), 511u);
  dir.Write(in.substr(dir.path().size() + 1), kNav);
  // Swapping the last four bytes for ".out" keeps the output name at 511 bytes as well.
  const std::string out = in.substr(0, in.size() - 4) + ".out";
  tool::ExpectSilentSuccess(tool::Run({in, out}, NoInput()));
  EXPECT_EQ(ReadFile(out), nav::kCorrectedFile);

  ::unlink(out.c_str());
  ProcessOptions typed;
  typed.input = in + "\n" + out + "\n";
  tool::ExpectInteractiveSuccess(tool::Run({}, typed));
  EXPECT_EQ(ReadFile(out), nav::kCorrectedFile) << "typed names of 511 bytes work too";

  // 512 bytes, one over the limit, is reported whether it is the input or the output, and nothing
  // of that name is created.
  const std::string tooLong = in + "x";
  tool::ExpectReport(tool::Run({tooLong, out}, NoInput()), tool::kNameTooLong);
  tool::ExpectReport(tool::Run({in, tooLong}, NoInput()), tool::kNameTooLong);
  EXPECT_FALSE(PathExists(tooLong));

  // The limit is one of bytes: 260 Cyrillic letters take 520 in UTF-8.
  std::string cyrillic;
  // Each letter is two bytes, so this leaf alone is 520 bytes, over the limit before the folder is
  // even counted.
  for (int i = 0; i < 260; ++i) cyrillic += "\xd0\x96";
  tool::ExpectReport(tool::Run({in, dir / cyrillic}, NoInput()), tool::kNameTooLong);
}

TEST(BatchRun, TheShellExpandsAPatternBeforeTheArgumentsAreCounted) {
  if (tool::IsWindowsBuild()) GTEST_SKIP() << "the Windows build expands patterns itself";
  TempDir dir;
  dir.Write("brdc0010.19g", kNav);
  // The tool's path reaches sh as $0; the shell expands the pattern before the tool starts, so the
  // tool sees one argument per match.
  const std::string script = "\"$0\" " + dir.path() + "/*.19g " + dir.path() + "/out.txt";
  auto result = testsupport::RunProgram({"/bin/sh", "-c", script, tool::Path()}, NoInput());
  tool::ExpectSilentSuccess(result);
  EXPECT_EQ(ReadFile(dir / "out.txt"), nav::kCorrectedFile) << "one match serves as the input";

  // With a second match the shell passes three arguments, which is reported as a wrong count.
  dir.Write("brdc0020.19g", kNav);
  result = testsupport::RunProgram({"/bin/sh", "-c", script, tool::Path()}, NoInput());
  tool::ExpectReport(result, tool::kArgumentCount);
}

// An interactive run with these typed answers.
ProcessResult Interactive(const std::string& typed) {
  ProcessOptions options;
  options.input = typed;
  options.timeoutSeconds = 20;
  // No arguments, so the tool asks for both names on standard input.
  return tool::Run({}, options);
}

TEST(InteractiveRun, ShowsBannerPromptsAndClosingPrompt) {
  TempDir dir;
  const std::string in = dir.Write("in.19g", kNav);
  const struct {
    const char* name;
    std::string typed;
    std::string prompts;
  } cases[] = {
      {"LF answers", in + "\n" + (dir / "out.19g") + "\n", tool::kPrompts},
      {"CR LF answers", in + "\r\n" + (dir / "out.19g") + "\r\n", tool::kPrompts},
      {"the second answer ended by the end of the input", in + "\n" + (dir / "out.19g"),
       kInputPrompt + kOutputPrompt + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tool::ExpectInteractiveSuccess(Interactive(c.typed), c.prompts);
    EXPECT_EQ(ReadFile(dir / "out.19g"), nav::kCorrectedFile);
  }
}

TEST(InteractiveRun, ReportsAfterBothPrompts) {
  TempDir dir;
  const std::string in = dir.Write("in.19g", kNav);
  const std::string header = dir.Write("header.19g", "     2.01\n");
  const std::string sbas =
      dir.Write("in.19h",
                "     2.11           H: GEO NAV MSG DATA                     RINEX VERSION / TYPE\n" +
                    nav::kHeader.substr(nav::kHeader.find('\n') + 1) + nav::Record(" 48.0"));
  const std::string longName(600, 'n');
  const std::string out = dir / "out.19g";
  // A zero byte typed inside a name would cut it short: here to a name that
  // exists, and to one the run must not create.
  const std::string zero(1, '\0');
  // Cases keep the usual prompts unless the input ends early; then the shown prompts differ, as
  // each case's own string gives them.
  struct Case {
    const char* name;
    std::string typed;
    const char* report;
    std::string prompts = tool::kPrompts;
  } cases[] = {
      {"empty first answer", "\n" + out + "\n", tool::kInputMissing},
      {"missing input", (dir / "missing.19g") + "\n" + out + "\n", tool::kInputMissing},
      {"empty second answer", in + "\n\n", tool::kOutputUnwritable},
      {"no answers at all", "", tool::kInputMissing,
       kInputPrompt + "\n" + kOutputPrompt + "\n"},
      {"input ends before a second answer", in + "\n", tool::kOutputUnwritable,
       kInputPrompt + kOutputPrompt + "\n"},
      {"input ends within the first answer", in, tool::kOutputUnwritable,
       kInputPrompt + "\n" + kOutputPrompt + "\n"},
      {"input name too long", longName + "\n" + out + "\n", tool::kNameTooLong},
      {"output name too long", in + "\n" + longName + "\n", tool::kNameTooLong},
      {"header cut short", header + "\n" + (dir / "header.out") + "\n", tool::kHeaderEnd},
      {"a file of another kind", sbas + "\n" + out + "\n", tool::kNotGlonass},
      {"a zero byte in the input name", in + zero + ".old\n" + out + "\n", tool::kInputMissing},
      {"a zero byte in the output name", in + "\n" + out + zero + ".new\n", tool::kOutputUnwritable},
      {"a zero byte in an input name of 511 bytes, the most the array holds",
       in + zero + std::string(511 - in.size() - 1, 'x') + "\n" + out + "\n", tool::kInputMissing},
  };
  // Among the cases, the last input name is exactly 511 bytes: the name, the zero byte, and 511 -
  // size - 1 x's. A name cut at the zero byte would be one that exists, yet a missing input is
  // expected.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tool::ExpectReport(Interactive(c.typed), c.report, tool::BannerAndPrompts(c.prompts));
    // The output of every case is the same path, and no report may create it; the header case
    // writes to header.out, which this check leaves out.
    EXPECT_FALSE(PathExists(out)) << "the output is not created";
  }
  // No case changes the input file.
  EXPECT_EQ(ReadFile(in), kNav);
}

// Enter is typed once the closing prompt is shown; a wait that the lines typed
// ahead satisfied would end without reading it. After a report the tool waits
// as ProgramError does (its own test, and the terminal test of the tool, show
// that wait).
TEST(InteractiveRun, WaitsForEnterAfterTheClosingPrompt) {
  TempDir dir;
  const std::string in = dir.Write("in.19g", kNav);
  ProcessOptions options;
  // Two lines follow the answers, typed ahead of any prompt; they must not count as the Enter that
  // ends the closing wait.
  options.input = in + "\n" + (dir / "out.19g") + "\n" + "typed ahead\nand more\n";
  // The Enter is sent only once the console shows the closing prompt.
  options.prompt = tool::Console(tool::kClosing);
  options.typed = "\n";
  const auto result = tool::Run({}, options);
  tool::ExpectInteractiveSuccess(result);
  // All the input, the typed-ahead lines and the Enter included, is read by the time the run ends.
  EXPECT_EQ(result.inputUnread, 0u) << "lines typed ahead do not end the wait";
}

}  // namespace
