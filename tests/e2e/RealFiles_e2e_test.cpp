// Real navigation files from receivers and networks, read in place from the
// shared data folder beside the project (skipped where that folder is absent).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "TempDir.h"
#include "ToolRun.h"

namespace {

using testsupport::ReadFile;
using testsupport::TempDir;

// The lines of a text: its LFs, and a last line without one.
std::size_t LineCount(const std::string& text) {
  const auto lfs = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  return lfs + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

// The model test replays these files and checks every byte of each copy
// (ModelRealFiles); here the copies are held to what the files' sources say:
// how many records have epoch seconds other than zero, four lines each.
TEST(RealFiles, EveryFileLosesItsBadRecordsOnly) {
  const std::filesystem::path data = ROSBA_SHARED_DATA_DIR;
  if (!std::filesystem::is_directory(data)) GTEST_SKIP() << "no shared data beside the project";
  // Two of the files are RINEX 3 GLONASS files with RINEX 2 names (hksc155c.20g,
  // INS_1580.19G): corrected by the rules of RINEX 3, with nothing to drop.
  // Records with epoch seconds other than zero, as the sources of the files count them.
  const std::map<std::string, std::size_t> knownDrops = {{"brdc0790.19g", 450}, {"brdc1580.16g", 6}};

  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    const std::string name = entry.path().filename().string();
    if (!std::regex_match(name, std::regex(R"(.*\.\d\d[gG])"))) continue;
    SCOPED_TRACE(name);
    ++files;
    TempDir dir;
    tool::ExpectSilentSuccess(tool::Run({entry.path().string(), dir / "out.g"}));
    const std::string input = ReadFile(entry.path().string());
    const std::string output = ReadFile(dir / "out.g");
    const auto known = knownDrops.find(name);
    const std::size_t dropped = known == knownDrops.end() ? 0 : known->second;
    EXPECT_EQ(LineCount(input) - LineCount(output), 4 * dropped);
    EXPECT_EQ(std::regex_search(output, std::regex("[^\r]\n")), false) << "CR LF line ends only";
  }
  EXPECT_GE(files, 10);
}

}  // namespace
