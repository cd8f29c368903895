// Compressed navigation files, read in place: gzip (.gz) and compress (.Z)
// files give the output of the text they hold; damaged ones, the report of the
// section where the damage was found, after the whole lines before it.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Compression.h"
#include "NavFixtures.h"
#include "TempDir.h"
#include "ToolRun.h"

namespace {

using testsupport::Compress;
using testsupport::Gzip;
using testsupport::GzipMember;
using testsupport::TempDir;
using tool::Correction;
using tool::ExpectLinesBefore;

// The file `input` under `name` in `dir`, corrected into `dir`/out.
Correction Correct(const TempDir& dir, const std::string& name, const std::string& input) {
  return tool::Correct(dir.Write(name, input), dir / "out");
}

const std::string kExample = tool::Example();
const std::string kExampleCorrected = tool::ExampleCorrected();

// The kind is told by the content, whatever the name; every kind of file that
// gzip and compress write, and what a user makes of them, gives the output of
// the text it holds.
TEST(Compressed, GivesTheOutputOfTheTextItHolds) {
  const std::string half = kExample.substr(0, kExample.size() / 2);
  const std::string rest = kExample.substr(half.size());
  struct Case {
    const char* name;
    std::string file;
    std::string input;
  } cases[] = {
      {"brdc3440.19g.gz", "gzip -1", Gzip(kExample, 1)},
      {"brdc3440.19g.gz", "gzip -9", Gzip(kExample, 9)},
      {"brdc3440.19g.gz", "two members", Gzip(half, 6) + Gzip(rest, 9)},
      {"brdc3440.19g.gz", "zeros after the member", Gzip(kExample) + std::string(4096, '\0')},
      {"brdc3440.19g.Z", "compress", Compress(kExample)},
      {"brdc3440.19g.Z", "compress -b 12", Compress(kExample, 12)},
      {"brdc3440.19g", "gzip under a plain name", GzipMember(kExample)},
      {"brdc3440.19g.Z", "gzip under a .Z name", Gzip(kExample)},
      {"brdc3440.19g.gz", "plain text under a .gz name", kExample},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.file);
    const Correction o = Correct(dir, c.name, c.input);
    tool::ExpectSilentSuccess(o.run);
    EXPECT_TRUE(o.output == kExampleCorrected);
  }
}

TEST(Compressed, DamageIsReportedAfterTheWholeLinesBeforeIt) {
  const std::string gz = GzipMember(kExample, 9);
  const std::string z = Compress(kExample);
  const std::string header = tool::WithCRLF(nav::kHeader);
  std::string crc = gz;
  crc[gz.size() - 6] = static_cast<char>(crc[gz.size() - 6] ^ 1);
  // Codes of all ones: beyond the next free entry, while the table fills.
  std::string beyond = z;
  beyond.replace(z.size() / 4, 4, "\xff\xff\xff\xff");
  struct Case {
    const char* name;
    std::string input;
    const char* report;
  } cases[] = {
      {"gzip cut in the header section", gz.substr(0, 40), tool::kHeaderEnd},
      {"gzip cut in the data section", gz.substr(0, gz.size() / 2), tool::kUnreadableLine},
      {"gzip cut at its last byte", gz.substr(0, gz.size() - 1), tool::kUnreadableLine},
      {"gzip with a wrong CRC", crc, tool::kUnreadableLine},
      {"gzip magic alone", gz.substr(0, 2), tool::kHeaderEnd},
      {"compress magic alone", z.substr(0, 2), tool::kHeaderEnd},
      {"compress with a code beyond the table", beyond, tool::kUnreadableLine},
      // After the last member only zeros may follow: anything else is damage,
      // found once the member's lines are written.
      {"gzip, then bytes that begin no member", gz + "junk\n", tool::kUnreadableLine},
      {"gzip, then zeros and other bytes", gz + std::string(512, '\0') + "x",
       tool::kUnreadableLine},
      {"a second member whose first byte is damaged", gz + "\x1e" + gz.substr(1),
       tool::kUnreadableLine},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectLinesBefore(Correct(dir, "in.19g.gz", c.input), kExampleCorrected, c.report);
  }
  // zlib checks a member's CRC at its end: the lines it holds are written before;
  // so are those of a member before bytes that begin none.
  EXPECT_TRUE(Correct(dir, "in.19g.gz", crc).output == kExampleCorrected);
  EXPECT_TRUE(Correct(dir, "in.19g.gz", gz + "\x1e" + gz.substr(1)).output == kExampleCorrected);
}

// A file compressed again (a .Z gzipped, a download gzipped twice) is read
// through, up to four layers of either kind; a fifth is refused as a form that
// is not read, before the output is touched. Damage in an inner layer is
// reported after the whole lines before it.
TEST(Compressed, AFileCompressedAgainIsReadThroughItsLayers) {
  const auto gz = [](const std::string& bytes) { return Gzip(bytes); };
  const auto z = [](const std::string& bytes) { return Compress(bytes); };
  const struct {
    const char* name;
    std::string input;
  } whole[] = {
      {"a .gz gzipped", gz(gz(kExample))},   {"a .Z gzipped", gz(z(kExample))},
      {"a .gz compressed", z(gz(kExample))}, {"a .Z compressed", z(z(kExample))},
      {"three layers", z(gz(z(kExample)))},  {"four layers", gz(z(gz(z(kExample))))},
  };
  TempDir dir;
  for (const auto& c : whole) {
    SCOPED_TRACE(c.name);
    const Correction o = Correct(dir, "in.19g.gz", c.input);
    tool::ExpectSilentSuccess(o.run);
    EXPECT_TRUE(o.output == kExampleCorrected);
  }
  const std::string gzipped = GzipMember(kExample);
  const struct {
    const char* name;
    std::string input;
    const char* report;
  } damaged[] = {
      {"the inner gzip cut in the data section", z(gzipped.substr(0, gzipped.size() / 2)),
       tool::kUnreadableLine},
      {"the inner gzip cut in the header section", gz(gzipped.substr(0, 40)), tool::kHeaderEnd},
      {"the inner .Z with a code beyond the table",
       gz(z(kExample).substr(0, 600) + "\xff\xff\xff\xff" + z(kExample).substr(604)),
       tool::kUnreadableLine},
  };
  for (const auto& c : damaged) {
    SCOPED_TRACE(c.name);
    ExpectLinesBefore(Correct(dir, "in.19g.gz", c.input), kExampleCorrected, c.report);
  }
  for (const auto& [name, input] :
       {std::pair<const char*, std::string>{"five layers", z(gz(z(gz(z(kExample)))))},
        {"bzip2 in gzip in compress", z(gz("BZh91AY&SY" + kExample))}}) {
    SCOPED_TRACE(name);
    const std::string in = dir.Write("in", input);
    const std::string kept = dir.Write("kept.19g", "what the output held\n");
    tool::ExpectReport(tool::Run({in, kept}), tool::kForeignCompression);
    EXPECT_EQ(testsupport::ReadFile(kept), "what the output held\n");
  }
}

// The first bytes of a compression that the tool does not read, or of what a
// gzip or compress file holds once decompressed: refused by name before the
// output is touched, an existing one kept, none created.
TEST(Compressed, AFileCompressedInAnotherFormIsRefusedAndTheOutputKept) {
  const std::string xz("\xFD\x37\x7A\x58\x5A\x00", 6);
  const struct {
    const char* name;
    std::string input;
  } cases[] = {
      {"bzip2", "BZh91AY&SY" + kExample},
      {"xz", xz + kExample},
      {"zip", std::string("\x50\x4B\x03\x04\x14\x00", 6) + kExample},
      {"zstd", "\x28\xB5\x2F\xFD" + kExample},
      {"7-Zip", "\x37\x7A\xBC\xAF\x27\x1C" + kExample},
      {"lzip", "LZIP\x01" + kExample},
      {"a .gz of a .bz2", GzipMember("BZh91AY&SY" + kExample)},
      {"a .Z of an .xz", Compress(xz + kExample)},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string in = dir.Write("in", c.input);
    const std::string kept = dir.Write("kept.19g", "what the output held\n");
    tool::ExpectReport(tool::Run({in, kept}), tool::kForeignCompression);
    EXPECT_EQ(testsupport::ReadFile(kept), "what the output held\n");
    const Correction none = tool::Correct(in, dir / "new.19g");
    tool::ExpectReport(none.run, tool::kForeignCompression);
    EXPECT_FALSE(none.outputExists);
  }
  // Near-misses are text: the first line "BZh" and no digit, and a file shorter
  // than a magic.
  const Correction bzh = Correct(dir, "in.19g", "BZh" + kExample);
  tool::ExpectSilentSuccess(bzh.run);
  EXPECT_TRUE(bzh.output == "BZh" + kExampleCorrected);
  const Correction shortFile = Correct(dir, "in.19g", "BZh");
  tool::ExpectReport(shortFile.run, tool::kHeaderEnd);
  EXPECT_EQ(shortFile.output, "BZh\r\n");
}

// Real files from archives and networks, beside the project.
class RealCompressed : public tool::RealFilesTest {
 protected:
  Correction CorrectFile(const std::string& path) { return tool::Correct(path, dir_ / "out"); }
  TempDir dir_;
};

TEST_F(RealCompressed, AZFileGivesTheOutputOfThePlainFile) {
  const Correction plain = CorrectFile(Data("rinex2-glonass/p1462100.18g"));
  const Correction z = CorrectFile(Data("compressed/p1462100.18g.Z"));
  tool::ExpectSilentSuccess(z.run);
  EXPECT_TRUE(z.output == plain.output);
  EXPECT_GT(z.output.size(), 40000u);
}

TEST_F(RealCompressed, AGpsZFileIsRefused) {
  const Correction gps = CorrectFile(Data("compressed/ab422100.18n.Z"));
  tool::ExpectReport(gps.run, tool::kNotGlonass);
  EXPECT_FALSE(gps.outputExists);
}

// A real file with 450 records to drop, as .Z and .gz files made here.
TEST_F(RealCompressed, BrdcFilesGiveTheOutputOfThePlainFile) {
  const std::string path = Data("rinex2-glonass/brdc0790.19g");
  const std::string text = testsupport::ReadFile(path);
  const Correction plain = CorrectFile(path);
  tool::ExpectSilentSuccess(plain.run);
  const std::string half = text.substr(0, text.size() / 2);
  const std::string gz9 = Gzip(text, 9);
  const std::string z = Compress(text);
  const std::pair<const char*, std::string> files[] = {
      {"gzip -1", Gzip(text, 1)},
      {"gzip -9", gz9},
      {"two members", Gzip(half, 1) + Gzip(text.substr(half.size()), 9)},
      {"zeros after it", gz9 + std::string(10000, '\0')},
      {"compress", z},
  };
  for (const auto& [name, file] : files) {
    SCOPED_TRACE(name);
    const Correction o = CorrectFile(dir_.Write("brdc0790.19g.gz", file));
    tool::ExpectSilentSuccess(o.run);
    EXPECT_TRUE(o.output == plain.output);
  }
  std::string beyond = z;
  beyond.replace(z.size() / 4, 4, "\xff\xff\xff\xff");
  for (const std::string& damaged : {gz9.substr(0, gz9.size() / 3), beyond}) {
    ExpectLinesBefore(CorrectFile(dir_.Write("damaged.19g.gz", damaged)), plain.output,
                      tool::kUnreadableLine);
  }
}

}  // namespace
