// Real navigation files from receivers and networks, read in place from the
// shared data folder beside the project (skipped where that folder is absent).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "TempDir.h"
#include "ToolRun.h"

namespace {

using testsupport::ReadFile;
using testsupport::TempDir;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(begin, end - begin);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    begin = end + 1;
  }
  return lines;
}

// What a user expects of the corrected copy: the input, line for line, less every
// record whose epoch (I2 1X I2 1X I2 1X I2 1X I2 1X I2 F5.1) has seconds other
// than 0.0, with CR LF line ends.
std::string Expected(const std::string& input, int& dropped) {
  static const std::regex epoch(R"(^[ \d]\d [ \d]\d [ \d]\d [ \d]\d [ \d]\d [ \d]\d[ \d]{2}\d\.\d)");
  std::string expected;
  bool inData = false;
  dropped = 0;
  const std::vector<std::string> lines = Lines(input);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (inData && std::regex_search(line, epoch) && line.compare(17, 5, "  0.0") != 0) {
      ++dropped;
      i += 3;
      continue;
    }
    inData = inData || line.find("END OF HEADER") != std::string::npos;
    expected += line + "\r\n";
  }
  return expected;
}

TEST(RealFiles, EveryFileIsCorrectedAsAUserExpects) {
  const std::filesystem::path data = ROSBA_SHARED_DATA_DIR;
  if (!std::filesystem::is_directory(data)) GTEST_SKIP() << "no shared data beside the project";
  // Records with epoch seconds other than zero, as the sources of the files count them.
  const std::map<std::string, int> knownDrops = {{"brdc0790.19g", 450}, {"brdc1580.16g", 6}};
  // RINEX 3 files with the names of RINEX 2 GLONASS files: refused, no output.
  const std::set<std::string> rinex3 = {"hksc155c.20g", "INS_1580.19G"};

  int files = 0;
  std::size_t refused = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    const std::string name = entry.path().filename().string();
    if (!std::regex_match(name, std::regex(R"(.*\.\d\d[gG])"))) continue;
    SCOPED_TRACE(name);
    ++files;
    TempDir dir;
    const auto result = tool::Run({entry.path().string(), dir / "out.g"});
    if (rinex3.count(name) != 0) {
      tool::ExpectReport(result, tool::kNotGlonass2);
      EXPECT_FALSE(testsupport::PathExists(dir / "out.g"));
      ++refused;
      continue;
    }
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err, "");

    const std::string input = ReadFile(entry.path().string());
    const std::string output = ReadFile(dir / "out.g");
    int dropped = 0;
    EXPECT_EQ(output, Expected(input, dropped));
    const auto known = knownDrops.find(name);
    EXPECT_EQ(dropped, known == knownDrops.end() ? 0 : known->second);
    EXPECT_EQ(std::regex_search(output, std::regex("[^\r]\n")), false) << "CR LF line ends only";
  }
  EXPECT_GE(files, 10);
  EXPECT_EQ(refused, rinex3.size());
}

}  // namespace
