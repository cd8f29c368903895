// Real navigation files from receivers and networks, read in place from the
// shared data folder beside the project (skipped where that folder is absent),
// .gz files too.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "Compression.h"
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

class RealFiles : public tool::RealFilesTest {};

// The model test replays these files and checks every byte of each copy
// (ModelRealFiles); here the copies are held to what the files' sources say:
// how many records have epoch seconds other than zero, four lines each.
TEST_F(RealFiles, EveryFileLosesItsBadRecordsOnly) {
  const std::filesystem::path data = Data("rinex2-glonass");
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

// The text of a real file, a .gz file decompressed: for changing it.
std::string Decompressed(const std::filesystem::path& file) {
  const std::string bytes = ReadFile(file.string());
  return file.extension() == ".gz" ? testsupport::Gunzip(bytes) : bytes;
}

// A file made to have GLONASS records to drop, as receivers' files have them,
// and the copy that the tool must write of it.
struct Changed {
  std::string input;
  std::string corrected;  // with CR LF line ends
  int records = 0;        // records left out
};

// The seconds of every third GLONASS epoch line changed to 30, 05 or " 5" in
// turn. Such a record is its epoch line and the lines after it that begin with
// a blank; in RINEX 4 also the frame line before its epoch line. Every other
// line is corrected as it is.
Changed ChangeSomeGlonassSeconds(const std::string& text) {
  static const std::regex wholeMinute(R"(R\d\d \d{4} \d\d \d\d \d\d \d\d 00.*)");
  static const char* const seconds[] = {"30", "05", " 5"};
  Changed changed;
  std::vector<std::string> kept;
  bool leavingOut = false;
  int glonass = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t lf = text.find('\n', start);
    const std::size_t end = lf == std::string::npos ? text.size() : lf + 1;
    std::string line = text.substr(start, end - start);
    start = end;
    const std::string bare = line.substr(0, line.find_last_not_of("\r\n") + 1);
    if (bare.empty() || bare[0] != ' ') leavingOut = false;
    if (std::regex_match(bare, wholeMinute) && glonass++ % 3 == 0) {
      line.replace(21, 2, seconds[changed.records++ % 3]);
      leavingOut = true;
      if (!kept.empty() && kept.back().rfind("> EPH R", 0) == 0) kept.pop_back();
    }
    changed.input += line;
    if (!leavingOut) kept.push_back(bare);
  }
  for (const std::string& line : kept) changed.corrected += line + "\r\n";
  return changed;
}

// RINEX 3 and 4 files as data centres publish them, mixed and GLONASS-only.
// Their GLONASS records are all on whole minutes, so some are changed first;
// exactly those go. A .gz file is read in place as it is, and once changed, as
// gzip writes it again.
TEST_F(RealFiles, Rinex3And4FilesLoseTheChangedGlonassRecordsOnly) {
  const std::filesystem::path data = Data("rinex3-4");
  // RINEX 3 GLONASS files with RINEX 2 names, and the mixed files.
  std::vector<std::filesystem::path> files = {Data("rinex2-glonass/hksc155c.20g"),
                                              Data("rinex2-glonass/INS_1580.19G")};
  for (const auto& entry : std::filesystem::directory_iterator(data)) {
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, std::regex(R"(.*_MN\.rnx(\.gz)?)"))) files.push_back(entry.path());
  }
  int records = 0;
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string text = Decompressed(file);
    const Changed changed = ChangeSomeGlonassSeconds(text);
    ASSERT_FALSE(changed.input.empty());
    TempDir dir;
    const bool gz = file.extension() == ".gz";
    const std::string in = gz ? dir.Write("in.rnx.gz", testsupport::Gzip(changed.input))
                              : dir.Write("in.rnx", changed.input);
    tool::ExpectSilentSuccess(tool::Run({in, dir / "out.rnx"}));
    EXPECT_EQ(ReadFile(dir / "out.rnx"), changed.corrected);
    records += changed.records;
    if (gz) {
      tool::ExpectSilentSuccess(tool::Run({file.string(), dir / "from-gz.rnx"}));
      tool::ExpectSilentSuccess(tool::Run({dir.Write("plain.rnx", text), dir / "from-plain.rnx"}));
      EXPECT_EQ(ReadFile(dir / "from-gz.rnx"), ReadFile(dir / "from-plain.rnx"));
    }
  }
  EXPECT_GE(files.size(), 5U);
  EXPECT_GE(records, 20) << "records changed in all";
}

// A RINEX 3 navigation file of GPS alone has nothing to correct.
TEST_F(RealFiles, ARinex3GpsFileIsRefusedAndTheOutputLeftAlone) {
  const std::string gz = Data("rinex3-4/HERT00GBR_R_20240920000_01D_GN.rnx.gz");
  TempDir dir;
  const std::string out = dir.Write("out.rnx", "keep me\n");
  tool::ExpectReport(tool::Run({gz, out}), tool::kNotGlonass);
  EXPECT_EQ(ReadFile(out), "keep me\n");
  tool::ExpectReport(tool::Run({gz, dir / "new.rnx"}), tool::kNotGlonass);
  EXPECT_FALSE(testsupport::PathExists(dir / "new.rnx"));
}

}  // namespace
