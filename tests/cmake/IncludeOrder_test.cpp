// The check of the layers that the build runs on every unit of the product
// (cmake/LayerCheck.cmake, the compiler launcher set in INCLUDE/CMakeLists.txt).
// A copy of the sources gets one include planted in one file, and the build's
// own command for one unit, the launcher and its settings included, runs on the
// copy as the build runs it: the compiler stops after its preprocessor, which
// opens every file that the unit includes, so a row costs a fraction of a
// compilation.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Process.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;

// Every occurrence of `from` in `text` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file << bytes;
  file.close();
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

// The words of a command as the build writes it: its paths hold no blanks.
std::vector<std::string> Words(const std::string& command) {
  std::istringstream in(command);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// What the check writes at the head of its report: a build that stopped for
// any other reason does not show it.
constexpr char kReport[] = "Files opened against the layers (INCLUDE/CMakeLists.txt):";

// The product's sources copied into a scratch folder, with a build folder
// `build` inside it that holds the include roots as this build's does, and the
// build's compile commands of the tool's units, moved to the copy.
class ProductCopy {
 public:
  ProductCopy() : tree_(fs::canonical(scratch_.path())) {
    for (const char* entry : {"INCLUDE", "PROG", "cmake"}) {
      fs::copy(source_ / entry, tree_ / entry, fs::copy_options::recursive);
    }
    const auto listed =
        testsupport::RunProgram({ROSBA_NINJA, "-C", ROSBA_BINARY_DIR, "-t", "commands", "rosba"});
    if (listed.exitStatus != 0) throw std::runtime_error("ninja -t commands: " + listed.err);
    std::istringstream lines(listed.out);
    for (std::string line; std::getline(lines, line);) {
      if (line.find(" -c ") != std::string::npos) commands_.push_back(Moved(line));
    }
    if (commands_.empty()) throw std::runtime_error("no compile command of the tool");
    MakeIncludeRoots();
    CopyUnitsOfTheBuild();
  }

  const fs::path& tree() const { return tree_; }

  // Runs the build's command for `unit` (a path in the tree) on the copy, its
  // compiler stopping after the preprocessor: status, and what it wrote.
  testsupport::ProcessResult Check(const std::string& unit) const {
    const std::string ending = " -c " + (tree_ / unit).string();
    for (const std::string& command : commands_) {
      if (command.size() < ending.size() ||
          command.compare(command.size() - ending.size(), ending.size(), ending) != 0) {
        continue;
      }
      const std::vector<std::string> words = Words(command);
      for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i] == "-o") fs::create_directories((build() / words[i + 1]).parent_path());
      }
      testsupport::ProcessOptions options;
      options.workingDirectory = build();
      options.errorIntoOutput = true;
      return testsupport::RunProgram({"/bin/sh", "-c", command + " -E"}, options);
    }
    throw std::runtime_error("no compile command for " + unit);
  }

 private:
  fs::path build() const { return tree_ / "build"; }

  // A command of this build as it reads in the copy.
  std::string Moved(const std::string& command) const {
    std::string moved = command;
    for (const fs::path& buildDir : {fs::path(ROSBA_BINARY_DIR), fs::canonical(ROSBA_BINARY_DIR)}) {
      moved = Replaced(moved, buildDir.string(), build().string());
    }
    for (const fs::path& sourceDir : {source_, fs::canonical(source_)}) {
      moved = Replaced(moved, sourceDir.string(), tree_.string());
    }
    return moved;
  }

  // The include roots of the build folder: in each folder that a command
  // names with -I, the links into the source tree, made again into the copy.
  void MakeIncludeRoots() const {
    const std::string realBuild = fs::canonical(ROSBA_BINARY_DIR).string();
    for (const std::string& command : commands_) {
      for (const std::string& word : Words(command)) {
        if (word.rfind("-I" + build().string(), 0) != 0) continue;
        const fs::path root = word.substr(2);
        const fs::path original = realBuild + root.string().substr(build().string().size());
        fs::create_directories(root);
        for (const auto& entry : fs::directory_iterator(original)) {
          const fs::path link = root / entry.path().filename();
          if (!entry.is_symlink() || fs::is_symlink(link)) continue;
          fs::create_directory_symlink(Moved(fs::read_symlink(entry.path()).string()), link);
        }
      }
    }
  }

  // The units that the build wrote (those of the headers alone), copied.
  void CopyUnitsOfTheBuild() const {
    const std::string realBuild = fs::canonical(ROSBA_BINARY_DIR).string();
    const std::string written = " -c " + build().string();
    for (const std::string& command : commands_) {
      const std::size_t at = command.find(written);
      if (at == std::string::npos) continue;
      const fs::path unit = command.substr(at + 4);
      const std::string original = realBuild + unit.string().substr(build().string().size());
      fs::create_directories(unit.parent_path());
      fs::copy_file(original, unit, fs::copy_options::overwrite_existing);
    }
  }

  const fs::path source_ = ROSBA_SOURCE_DIR;
  testsupport::TempDir scratch_;
  fs::path tree_;
  std::vector<std::string> commands_;
};

// A file made for one row, removed after it: in the copy, or in a folder
// outside it for a name that begins with "@outside@"; with `from` as its text,
// a copy of the file `from` of the copy, or a link to `from`.
enum class Made { kNothing, kText, kCopyOf, kLinkTo };
struct MadeFile {
  Made made = Made::kNothing;
  const char* name = "";
  const char* from = "";
};

constexpr bool kRefused = true;
constexpr bool kAllowed = false;

struct Planting {
  const char* name;
  const char* plantedIn;  // the include goes at its end
  const char* include;
  bool refused;
  // What the check's report names: the unit and what its layer sees, the files refused.
  std::initializer_list<const char*> named = {};
  const char* unit = "";  // the unit whose command runs, when not plantedIn itself
  MadeFile file = {};
};

const Planting kPlantings[] = {
    {"a path from the unit's folder",
     "INCLUDE/textfile/TextFileStream.cpp",
     "#include \"../pgminc/ProgramError.h\"",
     kRefused,
     {"INCLUDE/textfile/TextFileStream.cpp (textfile, which sees textfile, decoding, platform, "
      "portable) opened",
      "INCLUDE/pgminc/ProgramError.h: pgminc, a layer that textfile does not use"}},
    {"the platform from the portable units",
     "INCLUDE/portable/ProcessClock.cpp",
     "#include \"../platform/RawFile.h\"",
     kRefused,
     {"INCLUDE/portable/ProcessClock.cpp (portable, which sees portable) opened",
      "INCLUDE/platform/RawFile.h: platform, a layer that portable does not use"}},
    {"the decoders from the platform",
     "INCLUDE/platform/RawFile.cpp",
     "#include \"../decoding/ByteSource.h\"",
     kRefused,
     {"INCLUDE/platform/RawFile.cpp (platform, which sees platform, portable) opened",
      "INCLUDE/decoding/ByteSource.h: decoding, a layer that platform does not use"}},
    {"the text files from the decoders",
     "INCLUDE/decoding/DecodedInput.cpp",
     "#include \"../textfile/TextModeBytes.h\"",
     kRefused,
     {"INCLUDE/decoding/DecodedInput.cpp (decoding, which sees decoding, platform, portable) "
      "opened",
      "INCLUDE/textfile/TextModeBytes.h: textfile, a layer that decoding does not use"}},
    {"the decoders from the general units",
     "INCLUDE/functions/DecimalText.cpp",
     "#include \"../decoding/ByteSource.h\"",
     kRefused,
     {"INCLUDE/functions/DecimalText.cpp (functions, which sees functions, platform, portable) "
      "opened",
      "INCLUDE/decoding/ByteSource.h: decoding, a layer that functions does not use"}},
    {"the text files from the console-program units",
     "INCLUDE/pgminc/ProgramOutput.cpp",
     "#include \"../textfile/LineWriter.h\"",
     kRefused,
     {"INCLUDE/pgminc/ProgramOutput.cpp (pgminc, which sees pgminc, functions, platform, "
      "portable) opened",
      "INCLUDE/textfile/LineWriter.h: textfile, a layer that pgminc does not use"}},
    {"the console-program units from a rule of the tool",
     "PROG/Rosba/Rinex2Record.cpp",
     "#include \"../../INCLUDE/pgminc/ProgramError.h\"",
     kRefused,
     {"PROG/Rosba/Rinex2Record.cpp (rosba_rules, which sees tool, functions, platform, portable) "
      "opened",
      "INCLUDE/pgminc/ProgramError.h: pgminc, a layer that rosba_rules does not use"}},
    {"a header alone, through the unit that the build writes for it",
     "INCLUDE/portable/CtrlZ.h",
     "#include \"../platform/RawFile.h\"",
     kRefused,
     {"build/INCLUDE/portable/header-units/CtrlZ.cpp (portable, which sees portable) opened",
      "INCLUDE/platform/RawFile.h: platform, a layer that portable does not use"},
     "build/INCLUDE/portable/header-units/CtrlZ.cpp"},
    {"a header alone of the tool's rules",
     "PROG/Rosba/DataSection.h",
     "#include \"../../INCLUDE/textfile/TextModeBytes.h\"",
     kRefused,
     {"build/PROG/Rosba/header-units/DataSection.cpp (rosba_rules, which sees",
      "INCLUDE/textfile/TextModeBytes.h: textfile, a layer that rosba_rules does not use"},
     "build/PROG/Rosba/header-units/DataSection.cpp"},
    {"a unit of the tool by its path",
     "INCLUDE/pgminc/VarCout.cpp",
     "#include \"../../PROG/Rosba/Rinex2Record.h\"",
     kRefused,
     {"INCLUDE/pgminc/VarCout.cpp (pgminc, which sees",
      "PROG/Rosba/Rinex2Record.h: tool, a layer that pgminc does not use"}},
    {"a path in a header, from a unit that includes it",
     "INCLUDE/functions/cfilef.h",
     "  #  include \"./../pgminc/ProgramUtil.h\"",
     kRefused,
     {"INCLUDE/functions/cfilef.cpp (functions, which sees",
      "INCLUDE/pgminc/ProgramUtil.h: pgminc, a layer that functions does not use"},
     "INCLUDE/functions/cfilef.cpp"},
    {"angle brackets, through the link of an include root",
     "INCLUDE/functions/CppCas.cpp",
     "#include <functions/../pgminc/VarCout.h>",
     kRefused,
     {"INCLUDE/functions/CppCas.cpp (functions, which sees",
      "INCLUDE/pgminc/VarCout.h: pgminc, a layer that functions does not use (opened as "}},
    {"an include made by a macro",
     "INCLUDE/platform/RawFile.cpp",
     "#define ROSBA_HEADER \"../pgminc/ProgramError.h\"\n#include ROSBA_HEADER",
     kRefused,
     {"INCLUDE/platform/RawFile.cpp (platform, which sees",
      "INCLUDE/pgminc/ProgramError.h: pgminc, a layer that platform does not use"}},
    // Where a backslash is no folder separator, a file whose name holds them,
    // a link, leads where Windows would take the name. (GCC names the link as
    // it is spelt, Clang with slashes for the backslashes.)
    {"backslashes",
     "INCLUDE/platform/FileRemoval.cpp",
     "#include \"..\\functions\\FunConst.h\"",
     kRefused,
     {"INCLUDE/platform/FileRemoval.cpp (platform, which sees",
      "INCLUDE/functions/FunConst.h: functions, a layer that platform does not use (opened as "},
     "",
     {Made::kLinkTo, "INCLUDE/platform/..\\functions\\FunConst.h", "../functions/FunConst.h"}},
    {"a comment between the hash and include",
     "INCLUDE/platform/FileIdentity.cpp",
     "#/**/include \"../pgminc/ProgramError.h\"",
     kRefused,
     {"INCLUDE/platform/FileIdentity.cpp (platform, which sees",
      "INCLUDE/pgminc/ProgramError.h: pgminc, a layer that platform does not use"}},
    {"the digraph %:",
     "INCLUDE/functions/cfilef.cpp",
     "%:include \"../pgminc/VarCout.h\"",
     kRefused,
     {"INCLUDE/functions/cfilef.cpp (functions, which sees",
      "INCLUDE/pgminc/VarCout.h: pgminc, a layer that functions does not use"}},
    {"a line splice in the directive",
     "INCLUDE/platform/ConsoleInput.cpp",
     "#inc\\\nlude \"../pgminc/VarCout.h\"",
     kRefused,
     {"INCLUDE/platform/ConsoleInput.cpp (platform, which sees",
      "INCLUDE/pgminc/VarCout.h: pgminc, a layer that platform does not use"}},
    {"a line splice in the name",
     "INCLUDE/portable/Utf8Utf16.cpp",
     "#include \"../pgm\\\ninc/ProgramError.h\"",
     kRefused,
     {"INCLUDE/portable/Utf8Utf16.cpp (portable, which sees",
      "INCLUDE/pgminc/ProgramError.h: pgminc, a layer that portable does not use"}},
    {"a header outside the layer folders",
     "INCLUDE/platform/FileRemoval.cpp",
     "#include \"../Bridge.h\"",
     kRefused,
     {"INCLUDE/platform/FileRemoval.cpp (platform, which sees", "INCLUDE/Bridge.h: in no layer",
      "INCLUDE/pgminc/ProgramError.h: pgminc, a layer that platform does not use"},
     "",
     {Made::kText, "INCLUDE/Bridge.h", "#include \"pgminc/ProgramError.h\"\n"}},
    {"a header of the tests",
     "INCLUDE/functions/FunConst.cpp",
     "#include \"../../tests/support/Probe.h\"",
     kRefused,
     {"INCLUDE/functions/FunConst.cpp (functions, which sees",
      "tests/support/Probe.h: in no layer"},
     "",
     {Made::kText, "tests/support/Probe.h", "\n"}},
    {"a path through the build folder's include roots",
     "INCLUDE/platform/CommandLine.cpp",
     "#include \"../../build/INCLUDE/pgminc/include-pgminc/pgminc/ProgramError.h\"",
     kRefused,
     {"INCLUDE/platform/CommandLine.cpp (platform, which sees",
      "INCLUDE/pgminc/ProgramError.h: pgminc, a layer that platform does not use (opened as",
      "include-pgminc/pgminc/ProgramError.h)"}},
    {"a copy of a header in the build folder",
     "INCLUDE/platform/RawFile.cpp",
     "#include \"../../build/ProgramError.h\"",
     kRefused,
     {"INCLUDE/platform/RawFile.cpp (platform, which sees", "build/ProgramError.h: in no layer"},
     "",
     {Made::kCopyOf, "build/ProgramError.h", "INCLUDE/pgminc/ProgramError.h"}},
    {"a copy of a header outside the tree",
     "INCLUDE/platform/RawFile.cpp",
     "#include \"@outside@/ProgramError.h\"",
     kRefused,
     {"INCLUDE/platform/RawFile.cpp (platform, which sees",
      "/ProgramError.h: outside the source tree, and not a header of the compiler or of a "
      "library that platform links"},
     "",
     {Made::kCopyOf, "@outside@/ProgramError.h", "INCLUDE/pgminc/ProgramError.h"}},
    {"a header outside the tree by the name of a system header",
     "INCLUDE/platform/RawFile.cpp",
     "#include \"@outside@/include/stdint.h\"",
     kRefused,
     {"INCLUDE/platform/RawFile.cpp (platform, which sees",
      "/include/stdint.h: outside the source tree, and not a header of the compiler"},
     "",
     {Made::kText, "@outside@/include/stdint.h", "\n"}},
    {"a header that the build wrote for another layer",
     "INCLUDE/platform/RawFile.cpp",
     "#include \"../../build/INCLUDE/pgminc/Made.h\"",
     kRefused,
     {"INCLUDE/platform/RawFile.cpp (platform, which sees",
      "build/INCLUDE/pgminc/Made.h: pgminc, a layer that platform does not use"},
     "",
     {Made::kText, "build/INCLUDE/pgminc/Made.h", "\n"}},

    {"the tool's unit as it is", "", "", kAllowed, {}, "PROG/Rosba/Rosba.cpp"},
    {"a layer used, by a path, in a header",
     "INCLUDE/pgminc/VarCout.h",
     "#include \"../platform/RawFile.h\"",
     kAllowed,
     {},
     "INCLUDE/pgminc/VarCout.cpp"},
    {"a portable unit from the general units", "INCLUDE/functions/DecimalText.cpp",
     "#include \"../portable/CtrlZ.h\"", kAllowed},
    {"the general units from a rule of the tool", "PROG/Rosba/Rinex2Record.cpp",
     "#include \"../../INCLUDE/functions/FunConst.h\"", kAllowed},
    {"a header that the build wrote for the unit's layer",
     "INCLUDE/platform/RawFile.cpp",
     "#include \"../../build/INCLUDE/platform/Made.h\"",
     kAllowed,
     {},
     "",
     {Made::kText, "build/INCLUDE/platform/Made.h", "\n"}},
    {"a header of the compiler", "INCLUDE/platform/RawFile.cpp", "#include <vector>", kAllowed},
    {"zlib's header, from the decoders", "INCLUDE/decoding/LzwDecoder.cpp", "#include <zlib.h>",
     kAllowed},
};

TEST(IncludeOrder, AFileOfALayerNotUsedOrOfNoLayerStopsTheBuildWhateverTheIncludesSpelling) {
  const ProductCopy copy;
  const testsupport::TempDir outside;
  const auto place = [&](const std::string& name) {
    const std::string mark = "@outside@";
    return name.rfind(mark, 0) == 0 ? fs::path(outside.path() + name.substr(mark.size()))
                                    : copy.tree() / name;
  };
  for (const Planting& row : kPlantings) {
    SCOPED_TRACE(row.name);
    const std::string plantedIn = row.plantedIn;
    const std::string unit = *row.unit == '\0' ? plantedIn : row.unit;
    // A row that names no file would plant into a new one and show nothing.
    const fs::path planted = copy.tree() / plantedIn;
    if (!plantedIn.empty() && !fs::is_regular_file(planted)) FAIL() << "no file " << plantedIn;
    const std::string before = plantedIn.empty() ? "" : ReadFile(planted);
    const std::string include = Replaced(row.include, "@outside@", outside.path());
    if (!plantedIn.empty()) WriteFile(planted, before + include + '\n');
    const MadeFile& file = row.file;
    const fs::path made = place(file.name);
    if (file.made != Made::kNothing) fs::create_directories(made.parent_path());
    if (file.made == Made::kText) WriteFile(made, file.from);
    if (file.made == Made::kCopyOf) fs::copy_file(copy.tree() / file.from, made);
    if (file.made == Made::kLinkTo) fs::create_symlink(file.from, made);

    const auto result = copy.Check(unit);
    ASSERT_FALSE(result.timedOut);
    if (row.refused) {
      EXPECT_NE(result.exitStatus, 0);
      EXPECT_NE(result.out.find(kReport), std::string::npos) << result.out;
      for (const char* text : row.named) {
        EXPECT_NE(result.out.find(text), std::string::npos) << text << " in:\n" << result.out;
      }
    } else {
      EXPECT_EQ(result.exitStatus, 0) << result.out;
    }

    if (!plantedIn.empty()) WriteFile(planted, before);
    if (file.made != Made::kNothing) fs::remove(made);
  }
}

// An include by the roots' spelling of a layer that the unit's target does not
// use finds no file: the build gives a target the roots of the layers it uses
// and of no other (the check above holds every other spelling).
TEST(IncludeOrder, TheRootsOfALayerNotUsedAreNotOnTheIncludePath) {
  const struct {
    const char* name;
    const char* plantedIn;
    const char* unit;
    const char* header;  // included by the roots' spelling
  } cases[] = {
      {"in a header", "INCLUDE/platform/RawFile.h", "INCLUDE/platform/RawFile.cpp",
       "functions/cfilef.h"},
      {"in angle brackets", "INCLUDE/functions/CppCas.cpp", "INCLUDE/functions/CppCas.cpp",
       "<pgminc/VarCout.h>"},
      {"a unit of the tool by its name", "INCLUDE/pgminc/ProgramError.cpp",
       "INCLUDE/pgminc/ProgramError.cpp", "FileDeclaration.h"},
      {"the decoders from a rule of the tool", "PROG/Rosba/Rinex3Record.cpp",
       "PROG/Rosba/Rinex3Record.cpp", "decoding/ByteSource.h"},
  };
  const ProductCopy copy;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path planted = copy.tree() / c.plantedIn;
    const std::string before = ReadFile(planted);
    const std::string header = c.header;
    const std::string spelt = header[0] == '<' ? header : '"' + header + '"';
    WriteFile(planted, before + "#include " + spelt + '\n');

    const auto result = copy.Check(c.unit);
    EXPECT_NE(result.exitStatus, 0);
    const std::string name = header[0] == '<' ? header.substr(1, header.size() - 2) : header;
    // GCC's words, and Clang's.
    EXPECT_TRUE(result.out.find(name + ": No such file or directory") != std::string::npos ||
                result.out.find("'" + name + "' file not found") != std::string::npos)
        << result.out;

    WriteFile(planted, before);
  }
}

}  // namespace
