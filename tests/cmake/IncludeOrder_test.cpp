// The check of the layers that the build runs (cmake/IncludeOrder.cmake), on a
// copy of the product's units with one include planted in one of them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "Process.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

testsupport::ProcessResult CheckWithPlanted(const std::string& unit, const std::string& include) {
  const testsupport::TempDir tree;
  for (const char* folder : {"INCLUDE", "PROG"}) {
    fs::copy(fs::path(ROSBA_SOURCE_DIR) / folder, fs::path(tree.path()) / folder,
             fs::copy_options::recursive);
  }
  if (!unit.empty()) {
    // A row that names no unit would plant into a new file, or nowhere, and show nothing.
    if (!fs::is_regular_file(tree / unit)) throw std::runtime_error("no unit " + unit);
    std::ofstream(tree / unit, std::ios::app) << include << '\n';
  }
  return testsupport::RunProgram({ROSBA_CMAKE, "-D", "ROOT=" + tree.path(), "-P",
                                  ROSBA_SOURCE_DIR "/cmake/IncludeOrder.cmake"});
}

TEST(IncludeOrder, AnIncludeThatRunsUpwardsStopsTheBuildWhateverItsSpelling) {
  const struct {
    const char* name;
    const char* unit;
    const char* include;
    bool runsUpwards;
  } cases[] = {
      {"the units as they are", "", "", false},
      {"a path from the unit's folder", "INCLUDE/textfile/TextFileStream.cpp",
       "#include \"../pgminc/ProgramError.h\"", true},
      {"the include roots' spelling, in a header", "INCLUDE/platform/RawFile.h",
       "#include \"functions/cfilef.h\"", true},
      {"angle brackets", "INCLUDE/functions/CppCas.cpp", "#include <pgminc/VarCout.h>", true},
      {"blanks around the hash, and ./", "INCLUDE/functions/cfilef.h",
       "  #  include \"./../pgminc/ProgramUtil.h\"", true},
      {"backslashes", "INCLUDE/platform/FileRemoval.cpp", "#include \"..\\functions\\FunConst.h\"",
       true},
      {"a unit of the tool by its path", "INCLUDE/pgminc/VarCout.cpp",
       "#include \"../../PROG/Rosba/Rinex2Record.h\"", true},
      {"a unit of the tool by its name", "INCLUDE/pgminc/ProgramError.cpp",
       "#include \"FileDeclaration.h\"", true},
      {"an include made by a macro", "INCLUDE/platform/RawFile.cpp", "#include ROSBA_HEADER", true},
      {"a layer below, by a path", "INCLUDE/pgminc/VarCout.h", "#include \"../platform/RawFile.h\"",
       false},
      {"the library from a rule of the tool", "PROG/Rosba/Rinex2Record.cpp",
       "#include \"../../INCLUDE/pgminc/ProgramError.h\"", false},
      {"a header of the system", "INCLUDE/platform/RawFile.cpp", "#include <vector>", false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto result = CheckWithPlanted(row.unit, row.include);
    ASSERT_FALSE(result.timedOut);
    if (row.runsUpwards) {
      EXPECT_EQ(result.exitStatus, 1);
      EXPECT_NE(result.err.find(std::string(row.unit) + ": " + row.include), std::string::npos)
          << result.err;
    } else {
      EXPECT_EQ(result.exitStatus, 0) << result.err;
    }
  }
}

}  // namespace
