// The check of the layers that the build runs on every unit of the product
// (cmake/LayerCheck.cmake, the compiler launcher of INCLUDE/CMakeLists.txt), on
// a build of a copy of the product with one include planted in one unit.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>

#include "Process.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The product's sources copied into a scratch folder, its build folder `build`
// inside it as in a checkout, configured as the test build is.
class ProductCopy {
 public:
  ProductCopy() {
    for (const char* entry :
         {"CMakeLists.txt", "LICENSE", "README.md", "cmake", "INCLUDE", "PROG", "docs"}) {
      fs::copy(fs::path(ROSBA_SOURCE_DIR) / entry, fs::path(tree_.path()) / entry,
               fs::copy_options::recursive);
    }
    const auto configured =
        Run({ROSBA_CMAKE, "-S", tree_.path(), "-B", tree_ / "build", "-G", ROSBA_CMAKE_GENERATOR,
             "-D", "CMAKE_CXX_COMPILER=" ROSBA_CXX_COMPILER, "-D", "CMAKE_BUILD_TYPE=Debug", "-D",
             "ROSBA_BUILD_TESTS=OFF"});
    if (configured.exitStatus != 0) throw std::runtime_error("configure: " + configured.err);
  }

  // Builds the tool and its library: status, and what the build wrote.
  testsupport::ProcessResult Build() const {
    return Run({ROSBA_CMAKE, "--build", tree_ / "build", "--target", "rosba"});
  }

  std::string operator/(const std::string& name) const { return tree_ / name; }

 private:
  static testsupport::ProcessResult Run(const std::vector<std::string>& argv) {
    testsupport::ProcessOptions options;
    options.errorIntoOutput = true;
    options.timeoutSeconds = 600;
    return testsupport::RunProgram(argv, options);
  }

  testsupport::TempDir tree_;
};

TEST(IncludeOrder, AFileOfALayerAboveStopsTheBuildWhateverTheIncludesSpelling) {
  const struct {
    const char* name;
    const char* unit;  // planted into: the include goes at its end
    const char* include;
    const char* newFile;  // made for the row alone, with newText in it
    const char* newText;
    bool builds;
    // What the failing build names: the unit, the file opened or the include.
    std::initializer_list<const char*> named;
  } cases[] = {
      {"the units as they are", "", "", "", "", true, {}},
      {"a path from the unit's folder",
       "INCLUDE/textfile/TextFileStream.cpp",
       "#include \"../pgminc/ProgramError.h\"",
       "",
       "",
       false,
       {"INCLUDE/textfile/TextFileStream.cpp (textfile, which sees",
        "INCLUDE/pgminc/ProgramError.h: pgminc, a layer that textfile does not use"}},
      {"the text files beneath the decoders",
       "INCLUDE/decoding/DecodedInput.cpp",
       "#include \"../textfile/TextModeBytes.h\"",
       "",
       "",
       false,
       {"INCLUDE/decoding/DecodedInput.cpp (decoding, which sees",
        "INCLUDE/textfile/TextModeBytes.h: textfile, a layer that decoding does not use"}},
      {"the decoders beneath the platform",
       "INCLUDE/platform/RawFile.cpp",
       "#include \"../decoding/ByteSource.h\"",
       "",
       "",
       false,
       {"INCLUDE/platform/RawFile.cpp (platform, which sees",
        "INCLUDE/decoding/ByteSource.h: decoding, a layer that platform does not use"}},
      {"the include roots' spelling, in a header",
       "INCLUDE/platform/RawFile.h",
       "#include \"functions/cfilef.h\"",
       "",
       "",
       false,
       {"RawFile.h", "functions/cfilef.h"}},
      {"angle brackets",
       "INCLUDE/functions/CppCas.cpp",
       "#include <pgminc/VarCout.h>",
       "",
       "",
       false,
       {"CppCas.cpp", "pgminc/VarCout.h"}},
      {"blanks around the hash, and ./, in a header",
       "INCLUDE/functions/cfilef.h",
       "  #  include \"./../pgminc/ProgramUtil.h\"",
       "",
       "",
       false,
       {"(functions, which sees",
        "INCLUDE/pgminc/ProgramUtil.h: pgminc, a layer that functions does not use"}},
      {"backslashes",
       "INCLUDE/platform/FileRemoval.cpp",
       "#include \"..\\functions\\FunConst.h\"",
       "",
       "",
       false,
       {"FileRemoval.cpp", "..\\functions\\FunConst.h"}},
      {"a unit of the tool by its path",
       "INCLUDE/pgminc/VarCout.cpp",
       "#include \"../../PROG/Rosba/Rinex2Record.h\"",
       "",
       "",
       false,
       {"INCLUDE/pgminc/VarCout.cpp (pgminc, which sees",
        "PROG/Rosba/Rinex2Record.h: tool, a layer that pgminc does not use"}},
      {"a unit of the tool by its name",
       "INCLUDE/pgminc/ProgramError.cpp",
       "#include \"FileDeclaration.h\"",
       "",
       "",
       false,
       {"ProgramError.cpp", "FileDeclaration.h"}},
      {"an include made by a macro",
       "INCLUDE/platform/RawFile.cpp",
       "#include ROSBA_HEADER",
       "",
       "",
       false,
       {"RawFile.cpp", "ROSBA_HEADER"}},
      {"a header outside the layer folders",
       "INCLUDE/platform/FileRemoval.cpp",
       "#include \"../Bridge.h\"",
       "INCLUDE/Bridge.h",
       "#include \"pgminc/ProgramError.h\"\n",
       false,
       {"INCLUDE/platform/FileRemoval.cpp (platform, which sees", "INCLUDE/Bridge.h: in no layer",
        "INCLUDE/pgminc/ProgramError.h: pgminc, a layer that platform does not use"}},
      {"a header of the tests",
       "INCLUDE/functions/FunConst.cpp",
       "#include \"../../tests/support/Probe.h\"",
       "tests/support/Probe.h",
       "\n",
       false,
       {"INCLUDE/functions/FunConst.cpp (functions, which sees",
        "tests/support/Probe.h: in no layer"}},
      {"a path through the build folder's include roots",
       "INCLUDE/platform/CommandLine.cpp",
       "#include \"../../build/INCLUDE/pgminc/include-pgminc/pgminc/ProgramError.h\"",
       "",
       "",
       false,
       {"INCLUDE/platform/CommandLine.cpp (platform, which sees",
        "INCLUDE/pgminc/ProgramError.h: pgminc, a layer that platform does not use (opened as",
        "include-pgminc/pgminc/ProgramError.h)"}},
      {"a comment between the hash and include",
       "INCLUDE/platform/FileIdentity.cpp",
       "#/**/include \"../pgminc/ProgramError.h\"",
       "",
       "",
       false,
       {"INCLUDE/platform/FileIdentity.cpp (platform, which sees",
        "INCLUDE/pgminc/ProgramError.h: pgminc, a layer that platform does not use"}},
      {"the digraph %:",
       "INCLUDE/functions/cfilef.cpp",
       "%:include \"../pgminc/VarCout.h\"",
       "",
       "",
       false,
       {"INCLUDE/functions/cfilef.cpp (functions, which sees",
        "INCLUDE/pgminc/VarCout.h: pgminc, a layer that functions does not use"}},
      {"a line splice in the directive",
       "INCLUDE/platform/ConsoleInput.cpp",
       "#inc\\\nlude \"../pgminc/VarCout.h\"",
       "",
       "",
       false,
       {"INCLUDE/platform/ConsoleInput.cpp (platform, which sees",
        "INCLUDE/pgminc/VarCout.h: pgminc, a layer that platform does not use"}},
      {"a line splice in the name",
       "INCLUDE/platform/Utf8Utf16.cpp",
       "#include \"../pgm\\\ninc/ProgramError.h\"",
       "",
       "",
       false,
       {"INCLUDE/platform/Utf8Utf16.cpp (platform, which sees",
        "INCLUDE/pgminc/ProgramError.h: pgminc, a layer that platform does not use"}},
      {"a layer below, by a path",
       "INCLUDE/pgminc/VarCout.h",
       "#include \"../platform/RawFile.h\"",
       "",
       "",
       true,
       {}},
      {"the general units from a rule of the tool",
       "PROG/Rosba/Rinex2Record.cpp",
       "#include \"../../INCLUDE/functions/FunConst.h\"",
       "",
       "",
       true,
       {}},
      {"the console-program units from a rule of the tool",
       "PROG/Rosba/Rinex2Record.cpp",
       "#include \"../../INCLUDE/pgminc/ProgramError.h\"",
       "",
       "",
       false,
       {"PROG/Rosba/Rinex2Record.cpp (rosba_rules, which sees tool, functions, platform) opened",
        "INCLUDE/pgminc/ProgramError.h: pgminc, a layer that rosba_rules does not use"}},
      {"the decoders from the general units",
       "INCLUDE/functions/DecimalText.cpp",
       "#include \"../decoding/ByteSource.h\"",
       "",
       "",
       false,
       {"INCLUDE/functions/DecimalText.cpp (functions, which sees functions, platform) opened",
        "INCLUDE/decoding/ByteSource.h: decoding, a layer that functions does not use"}},
      {"a header of the system",
       "INCLUDE/platform/RawFile.cpp",
       "#include <vector>",
       "",
       "",
       true,
       {}},
  };
  const ProductCopy copy;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const std::string unit = *row.unit == '\0' ? "" : copy / row.unit;
    // A row that names no unit would plant into a new file, or nowhere, and show nothing.
    if (!unit.empty() && !fs::is_regular_file(unit)) FAIL() << "no unit " << row.unit;
    const std::string before = unit.empty() ? "" : Contents(unit);
    if (!unit.empty()) std::ofstream(unit, std::ios::app) << row.include << '\n';
    if (*row.newFile != '\0') {
      fs::create_directories(fs::path(copy / row.newFile).parent_path());
      std::ofstream(copy / row.newFile) << row.newText;
    }

    const auto result = copy.Build();
    ASSERT_FALSE(result.timedOut);
    if (row.builds) {
      EXPECT_EQ(result.exitStatus, 0) << result.out;
    } else {
      EXPECT_NE(result.exitStatus, 0);
      for (const char* text : row.named) {
        EXPECT_NE(result.out.find(text), std::string::npos) << text << " in:\n" << result.out;
      }
    }

    if (!unit.empty()) std::ofstream(unit, std::ios::binary) << before;
    if (*row.newFile != '\0') fs::remove(copy / row.newFile);
  }
}

}  // namespace
