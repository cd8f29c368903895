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

  const fs::path source_ = ROSBA_SOURCE_DIR;
  testsupport::TempDir scratch_;
  fs::path tree_;
  std::vector<std::string> commands_;
};

// A file made for one row, removed after it.
enum class Made { kNothing, kText, kCopyOf, kLinkTo };

struct Planting {
  const char* name;
  const char* plantedIn;  // the include goes at its end
  const char* unit;       // the unit whose command runs; "" for plantedIn itself
  const char* include;
  Made made;
  // A file made for the row: in the copy, or in a folder outside it for a name
  // that begins with "@outside@"; with `from` as its text, a copy of the file
  // `from` of the copy, or a link to `from`.
  const char* file;
  const char* from;
  bool refused;
  // What the check's report names: the unit and its layer, the files refused.
  std::initializer_list<const char*> named;
};

const Planting kPlantings[] = {
    {"a path from the unit's folder",
     "INCLUDE/textfile/TextFileStream.cpp",
     "",
     "#include \"../pgminc/ProgramError.h\"",
     Made::kNothing,
     "",
     "",
     true,
     {"INCLUDE/textfile/TextFileStream.cpp (textfile, which sees textfile, decoding, platform) "
      "opened",
      "INCLUDE/pgminc/ProgramError.h: pgminc, a layer that textfile does not use"}},
    {"the text files from the decoders",
     "INCLUDE/decoding/DecodedInput.cpp",
     "",
     "#include \"../textfile/TextModeBytes.h\"",
     Made::kNothing,
     "",
     "",
     true,
     {"INCLUDE/decoding/DecodedInput.cpp (decoding, which sees decoding, platform) opened",
      "INCLUDE/textfile/TextModeBytes.h: textfile, a layer that decoding does not use"}},
    {"the decoders from the platform",
     "INCLUDE/platform/RawFile.cpp",
     "",
     "#include \"../decoding/ByteSource.h\"",
     Made::kNothing,
     "",
     "",
     true,
     {"INCLUDE/platform/RawFile.cpp (platform, which sees platform) opened",
      "INCLUDE/decoding/ByteSource.h: decoding, a layer that platform does not use"}},
    {"the decoders from the general units",
     "INCLUDE/functions/DecimalText.cpp",
     "",
     "#include \"../decoding/ByteSource.h\"",
     Made::kNothing,
     "",
     "",
     true,
     {"INCLUDE/functions/DecimalText.cpp (functions, which sees functions, platform) opened",
      "INCLUDE/decoding/ByteSource.h: decoding, a layer that functions does not use"}},
    {"the text files from the console-program units",
     "INCLUDE/pgminc/ProgramOutput.cpp",
     "",
     "#include \"../textfile/LineWriter.h\"",
     Made::kNothing,
     "",
     "",
     true,
     {"INCLUDE/pgminc/ProgramOutput.cpp (pgminc, which sees pgminc, functions, platform) opened",
      "INCLUDE/textfile/LineWriter.h: textfile, a layer that pgminc does not use"}},
    {"a path in a header, from a unit that includes it",
     "INCLUDE/functions/cfilef.h",
     "INCLUDE/functions/cfilef.cpp",
     "  #  include \"./../pgminc/ProgramUtil.h\"",
     Made::kNothing,
     "",
     "",
     true,
     {"INCLUDE/functions/cfilef.cpp (functions, which sees functions, platform) opened",
      "INCLUDE/pgminc/ProgramUtil.h: pgminc, a layer that functions does not use"}},
    {"angle brackets, through the link of an include root",
     "INCLUDE/functions/CppCas.cpp",
     "",
     "#include <functions/../pgminc/VarCout.h>",
     Made::kNothing,
     "",
     "",
     true,
     {"INCLUDE/functions/CppCas.cpp (functions, which sees functions, platform) opened",
      "INCLUDE/pgminc/VarCout.h: pgminc, a layer that functions does not use (opened as "}},
    {"a unit of the tool by its path",
     "INCLUDE/pgminc/VarCout.cpp",
     "",
     "#include \"../../PROG/Rosba/Rinex2Record.h\"",
     Made::kNothing,
     "",
     "",
     true,
     {"INCLUDE/pgminc/VarCout.cpp (pgminc, which sees pgminc, functions, platform) opened",
      "PROG/Rosba/Rinex2Record.h: tool, a layer that pgminc does not use"}},
    {"an include made by a macro",
     "INCLUDE/platform/RawFile.cpp",
     "",
     "#define ROSBA_HEADER \"../pgminc/ProgramError.h\"\n#include ROSBA_HEADER",
     Made::kNothing,
     "",
     "",
     true,
     {"INCLUDE/platform/RawFile.cpp (platform, which sees platform) opened",
      "INCLUDE/pgminc/ProgramError.h: pgminc, a layer that platform does not use"}},
    // Where a backslash is no folder separator, a file whose name holds them,
    // a link, leads where Windows would take the name.
    {"backslashes",
     "INCLUDE/platform/FileRemoval.cpp",
     "",
     "#include \"..\\functions\\FunConst.h\"",
     Made::kLinkTo,
     "INCLUDE/platform/..\\functions\\FunConst.h",
     "../functions/FunConst.h",
     true,
     {"INCLUDE/platform/FileRemoval.cpp (platform, which sees platform) opened",
      "INCLUDE/functions/FunConst.h: functions, a layer that platform does not use (opened as ",
      "INCLUDE/platform/..\\functions\\FunConst.h)"}},
    {"a header outside the layer folders",
     "INCLUDE/platform/FileRemoval.cpp",
     "",
     "#include \"../Bridge.h\"",
     Made::kText,
     "INCLUDE/Bridge.h",
     "#include \"pgminc/ProgramError.h\"\n",
     true,
     {"INCLUDE/platform/FileRemoval.cpp (platform, which sees platform) opened",
      "INCLUDE/Bridge.h: in no layer",
      "INCLUDE/pgminc/ProgramError.h: pgminc, a layer that platform does not use"}},
    {"a header of the tests",
     "INCLUDE/functions/FunConst.cpp",
     "",
     "#include \"../../tests/support/Probe.h\"",
     Made::kText,
     "tests/support/Probe.h",
     "\n",
     true,
     {"INCLUDE/functions/FunConst.cpp (functions, which sees functions, platform) opened",
      "tests/support/Probe.h: in no layer"}},
    {"a path through the build folder's include roots",
     "INCLUDE/platform/CommandLine.cpp",
     "",
     "#include \"../../build/INCLUDE/pgminc/include-pgminc/pgminc/ProgramError.h\"",
     Made::kNothing,
     "",
     "",
     true,
     {"INCLUDE/platform/CommandLine.cpp (platform, which sees platform) opened",
      "INCLUDE/pgminc/ProgramError.h: pgminc, a layer that platform does not use (opened as",
      "include-pgminc/pgminc/ProgramError.h)"}},
    {"a copy of a header in the build folder",
     "INCLUDE/platform/RawFile.cpp",
     "",
     "#include \"../../build/ProgramError.h\"",
     Made::kCopyOf,
     "build/ProgramError.h",
     "INCLUDE/pgminc/ProgramError.h",
     true,
     {"INCLUDE/platform/RawFile.cpp (platform, which sees platform) opened",
      "build/ProgramError.h: in no layer"}},
    {"a copy of a header outside the tree",
     "INCLUDE/platform/RawFile.cpp",
     "",
     "#include \"@outside@/ProgramError.h\"",
     Made::kCopyOf,
     "@outside@/ProgramError.h",
     "INCLUDE/pgminc/ProgramError.h",
     true,
     {"INCLUDE/platform/RawFile.cpp (platform, which sees platform) opened",
      "/ProgramError.h: outside the source tree, and not a header of the compiler or of a "
      "library that platform links"}},
    {"a header outside the tree by the name of a system header",
     "INCLUDE/platform/RawFile.cpp",
     "",
     "#include \"@outside@/include/stdint.h\"",
     Made::kText,
     "@outside@/include/stdint.h",
     "\n",
     true,
     {"INCLUDE/platform/RawFile.cpp (platform, which sees platform) opened",
      "/include/stdint.h: outside the source tree, and not a header of the compiler"}},
    {"a header that the build wrote for another layer",
     "INCLUDE/platform/RawFile.cpp",
     "",
     "#include \"../../build/INCLUDE/pgminc/Made.h\"",
     Made::kText,
     "build/INCLUDE/pgminc/Made.h",
     "\n",
     true,
     {"INCLUDE/platform/RawFile.cpp (platform, which sees platform) opened",
      "build/INCLUDE/pgminc/Made.h: pgminc, a layer that platform does not use"}},
    {"a comment between the hash and include",
     "INCLUDE/platform/FileIdentity.cpp",
     "",
     "#/**/include \"../pgminc/ProgramError.h\"",
     Made::kNothing,
     "",
     "",
     true,
     {"INCLUDE/platform/FileIdentity.cpp (platform, which sees platform) opened",
      "INCLUDE/pgminc/ProgramError.h: pgminc, a layer that platform does not use"}},
    {"the digraph %:",
     "INCLUDE/functions/cfilef.cpp",
     "",
     "%:include \"../pgminc/VarCout.h\"",
     Made::kNothing,
     "",
     "",
     true,
     {"INCLUDE/functions/cfilef.cpp (functions, which sees functions, platform) opened",
      "INCLUDE/pgminc/VarCout.h: pgminc, a layer that functions does not use"}},
    {"a line splice in the directive",
     "INCLUDE/platform/ConsoleInput.cpp",
     "",
     "#inc\\\nlude \"../pgminc/VarCout.h\"",
     Made::kNothing,
     "",
     "",
     true,
     {"INCLUDE/platform/ConsoleInput.cpp (platform, which sees platform) opened",
      "INCLUDE/pgminc/VarCout.h: pgminc, a layer that platform does not use"}},
    {"a line splice in the name",
     "INCLUDE/platform/Utf8Utf16.cpp",
     "",
     "#include \"../pgm\\\ninc/ProgramError.h\"",
     Made::kNothing,
     "",
     "",
     true,
     {"INCLUDE/platform/Utf8Utf16.cpp (platform, which sees platform) opened",
      "INCLUDE/pgminc/ProgramError.h: pgminc, a layer that platform does not use"}},
    {"the console-program units from a rule of the tool",
     "PROG/Rosba/Rinex2Record.cpp",
     "",
     "#include \"../../INCLUDE/pgminc/ProgramError.h\"",
     Made::kNothing,
     "",
     "",
     true,
     {"PROG/Rosba/Rinex2Record.cpp (rosba_rules, which sees tool, functions, platform) opened",
      "INCLUDE/pgminc/ProgramError.h: pgminc, a layer that rosba_rules does not use"}},

    {"the tool's unit as it is", "", "PROG/Rosba/Rosba.cpp", "", Made::kNothing, "", "", false, {}},
    {"a layer used, by a path, in a header",
     "INCLUDE/pgminc/VarCout.h",
     "INCLUDE/pgminc/VarCout.cpp",
     "#include \"../platform/RawFile.h\"",
     Made::kNothing,
     "",
     "",
     false,
     {}},
    {"the general units from a rule of the tool",
     "PROG/Rosba/Rinex2Record.cpp",
     "",
     "#include \"../../INCLUDE/functions/FunConst.h\"",
     Made::kNothing,
     "",
     "",
     false,
     {}},
    {"a header that the build wrote for the unit's layer",
     "INCLUDE/platform/RawFile.cpp",
     "",
     "#include \"../../build/INCLUDE/platform/Made.h\"",
     Made::kText,
     "build/INCLUDE/platform/Made.h",
     "\n",
     false,
     {}},
    {"a header of the compiler",
     "INCLUDE/platform/RawFile.cpp",
     "",
     "#include <vector>",
     Made::kNothing,
     "",
     "",
     false,
     {}},
    {"zlib's header, from the decoders",
     "INCLUDE/decoding/LzwDecoder.cpp",
     "",
     "#include <zlib.h>",
     Made::kNothing,
     "",
     "",
     false,
     {}},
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
    const fs::path made = place(row.file);
    if (row.made != Made::kNothing) fs::create_directories(made.parent_path());
    if (row.made == Made::kText) WriteFile(made, row.from);
    if (row.made == Made::kCopyOf) fs::copy_file(copy.tree() / row.from, made);
    if (row.made == Made::kLinkTo) fs::create_symlink(row.from, made);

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
    if (row.made != Made::kNothing) fs::remove(made);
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
