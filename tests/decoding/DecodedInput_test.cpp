#include "decoding/DecodedInput.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Compression.h"
#include "MemorySource.h"
#include "RefusedDecoderMemory.h"
#include "TempDir.h"
#include "decoding/FileByteSource.h"
#include "platform/RawFile.h"

namespace {

using decoding::DecodedInput;
using Kind = DecodedInput::Kind;
using decoding::Failure;
using testsupport::Compress;
using testsupport::GzipMember;
using testsupport::MemorySource;
using testsupport::TempDir;

struct Reads {
  std::string bytes;
  bool failed = false;
  Failure failure = Failure::kNone;
  Kind kind = Kind::kNotYetKnown;
  int layers = 0;
};

// Everything read from `file`, `piece` bytes at most a read, to the end or the
// first failure; the reads after those stay as they were.
Reads ReadAll(decoding::ByteSource& file, std::size_t piece) {
  DecodedInput input;
  input.Start(&file);
  Reads r;
  std::vector<char> buffer(piece);
  for (;;) {
    const long n = input.Read(buffer.data(), piece);
    if (n <= 0) {
      r.failed = n < 0;
      EXPECT_EQ(input.Read(buffer.data(), piece), n) << "and so do later reads";
      break;
    }
    r.bytes.append(buffer.data(), static_cast<std::size_t>(n));
  }
  r.kind = input.kind();
  r.layers = input.layers();
  r.failure = input.failure();
  return r;
}

Reads ReadAll(int fd, std::size_t piece) {
  decoding::FileByteSource file;
  file.Start(fd);
  return ReadAll(file, piece);
}

Reads ReadFile(const std::string& bytes, std::size_t piece) {
  TempDir dir;
  const int fd =
      platform::rawfile::Open(dir.Write("in", bytes).c_str(), platform::rawfile::Access::kRead);
  const Reads r = ReadAll(fd, piece);
  platform::rawfile::Close(fd);
  return r;
}

// The kind is the content's: the two bytes that begin it.
TEST(DecodedInput, ReadsTheTextThatAFileHolds) {
  const std::string text = "     2.11           G: GLONASS NAV DATA\n";
  const std::string gz = GzipMember(text);
  const std::string z = Compress(text);
  struct Case {
    const char* name;
    std::string file;
    std::string bytes;
    Failure failure;
    Kind kind;
  } cases[] = {
      {"plain text", text, text, Failure::kNone, Kind::kPlain},
      {"an empty file", "", "", Failure::kNone, Kind::kPlain},
      {"one byte", "\x1f", "\x1f", Failure::kNone, Kind::kPlain},
      {"1F then another byte", "\x1f\x8c", "\x1f\x8c", Failure::kNone, Kind::kPlain},
      {"gzip", gz, text, Failure::kNone, Kind::kGzip},
      {"gzip, two members and zeros", gz + gz + std::string(512, '\0'), text + text, Failure::kNone,
       Kind::kGzip},
      {"compress", z, text, Failure::kNone, Kind::kCompress},
      {"gzip cut short", gz.substr(0, gz.size() - 4), text, Failure::kCutShort, Kind::kGzip},
      {"gzip magic and nothing else", gz.substr(0, 2), "", Failure::kCutShort, Kind::kGzip},
      {"compress magic and nothing else", z.substr(0, 2), "", Failure::kCutShort, Kind::kCompress},
      {"compress with a wrong flags byte", z.substr(0, 2) + "\x60" + z.substr(3), "",
       Failure::kBadHeader, Kind::kCompress},
      {"gzip, then a byte that begins no member", gz + "x", text, Failure::kBadHeader, Kind::kGzip},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{65536}}) {
      const Reads r = ReadFile(c.file, piece);
      EXPECT_EQ(r.bytes, c.bytes);
      EXPECT_EQ(r.failed, c.failure != Failure::kNone);
      EXPECT_EQ(r.failure, c.failure);
      EXPECT_EQ(r.kind, c.kind);
    }
  }
}

// Damage is a failed read after the bytes decoded before it, wherever it is
// found, and its kind is kept; the file is read in blocks, and a large file's
// damage lies beyond the first. A read error of the file beneath is told apart
// from damage, under a decoder too.
TEST(DecodedInput, DamageAndReadErrorsAreToldApart) {
  std::string text;
  for (int i = 0; text.size() < 600000; ++i) text += std::to_string(i * 7919 % 100003) + "\n";
  const std::string gz = GzipMember(text, 1);
  const std::string z = Compress(text);
  // A changed byte in the deflated data gives other bytes until zlib finds
  // it (as an invalid stream, or at the check); one in the CRC or the length
  // is found only once the whole member has been given.
  for (const std::size_t at : {gz.size() / 3, gz.size() - 8, gz.size() - 1}) {
    SCOPED_TRACE("gzip, a byte changed at " + std::to_string(at));
    std::string damaged = gz;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x55);
    const Reads r = ReadFile(damaged, 65536);
    EXPECT_TRUE(r.failed);
    if (at >= gz.size() - 8) {
      EXPECT_TRUE(r.bytes == text);
      EXPECT_EQ(r.failure, Failure::kCheckFailed);
    } else {
      EXPECT_TRUE(r.failure == Failure::kInvalidStream || r.failure == Failure::kCheckFailed);
    }
  }
  // A code beyond the next free entry, after an "a".
  const std::string beyond = "\x1f\x9d\x90" + std::string("a\0", 2) + "\xff\xff\xff";
  const Reads r = ReadFile(beyond, 4096);
  EXPECT_EQ(r.failure, Failure::kInvalidStream);
  EXPECT_EQ(r.bytes, "a");
  const Reads cut = ReadFile(z.substr(0, z.size() / 2), 65536);
  EXPECT_FALSE(cut.failed) << "a .Z file cut short reads as a shorter one: it has no check";
  EXPECT_TRUE(cut.bytes == text.substr(0, cut.bytes.size()));
  EXPECT_GT(cut.bytes.size(), text.size() / 3);

  const struct {
    const char* name;
    std::string file;
  } readErrors[] = {{"plain", text}, {"gzip", gz}, {"compress", z}};
  for (const auto& c : readErrors) {
    SCOPED_TRACE(std::string("a read error under ") + c.name);
    MemorySource file(c.file.substr(0, c.file.size() / 2), 65536, {}, Failure::kReadError);
    const Reads e = ReadAll(file, 65536);
    EXPECT_EQ(e.failure, Failure::kReadError);
    EXPECT_TRUE(e.bytes == text.substr(0, e.bytes.size()));
  }
}

// The first bytes of what a file holds, decoded, refuse it when they are those
// of a compression not read here: at the first read, before any byte. The
// rule itself: ForeignCompression_test.cpp.
TEST(DecodedInput, AForeignCompressionFailsBeforeAnyByte) {
  const std::string bzip2 = "BZh91AY&SY";
  const std::string xz = std::string(
                             "\xFD"
                             "7zXZ\0",
                             6) +
                         "rest";
  const struct {
    const char* name;
    std::string file;
    Failure failure;
  } cases[] = {
      {"bzip2", bzip2, Failure::kForeignCompression},
      {"xz", xz, Failure::kForeignCompression},
      {"bzip2 in a gzip member", GzipMember(bzip2), Failure::kForeignCompression},
      {"xz in a compress stream", Compress(xz), Failure::kForeignCompression},
      {"text that begins with BZh", "BZh text\n", Failure::kNone},
      {"shorter than a magic", "BZh", Failure::kNone},
      {"text that begins with BZh, gzipped", GzipMember("BZh text\n"), Failure::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{65536}}) {
      MemorySource file(c.file, piece);
      const Reads r = ReadAll(file, piece);
      EXPECT_EQ(r.failure, c.failure);
      if (c.failure != Failure::kNone) {
        EXPECT_EQ(r.bytes, "");
      }
    }
  }
  // A read error within the first bytes: those bytes, then the read error.
  MemorySource file("BZh", 1, {}, Failure::kReadError);
  const Reads r = ReadAll(file, 4096);
  EXPECT_EQ(r.bytes, "BZh");
  EXPECT_EQ(r.failure, Failure::kReadError);
}

// A file compressed again, in layers of either kind, is read through up to four
// layers; a fifth is refused as a form that is not read. Damage in any layer is
// a failure of its kind after the bytes decoded before it.
TEST(DecodedInput, ReadsAFileCompressedAgainThroughItsLayers) {
  std::string text;
  for (int i = 0; text.size() < 100000; ++i) text += std::to_string(i * 7919 % 100003) + "\n";
  const auto gz = [](const std::string& bytes) { return GzipMember(bytes, 1); };
  const auto z = [](const std::string& bytes) { return Compress(bytes); };
  std::string crc = gz(text);
  crc[crc.size() - 6] = static_cast<char>(crc[crc.size() - 6] ^ 1);
  const std::string innerZ = z(text);
  const struct {
    const char* name;
    std::string file;
    std::string bytes;  // all of them, or those the read begins with
    bool whole;
    Failure failure;
    Kind kind;
    int layers;
  } cases[] = {
      {"gzip in gzip", gz(gz(text)), text, true, Failure::kNone, Kind::kGzip, 2},
      {"compress in gzip", gz(z(text)), text, true, Failure::kNone, Kind::kGzip, 2},
      {"gzip in compress", z(gz(text)), text, true, Failure::kNone, Kind::kCompress, 2},
      {"compress in compress", z(z(text)), text, true, Failure::kNone, Kind::kCompress, 2},
      {"three layers", gz(z(gz(text))), text, true, Failure::kNone, Kind::kGzip, 3},
      {"four layers", z(gz(z(gz(text)))), text, true, Failure::kNone, Kind::kCompress, 4},
      {"five layers", gz(z(gz(z(gz(text))))), "", true, Failure::kForeignCompression, Kind::kGzip,
       0},
      {"five of compress", z(z(z(z(z(text))))), "", true, Failure::kForeignCompression,
       Kind::kCompress, 0},
      {"bzip2 in gzip in compress", z(gz("BZh91AY&SY" + text)), "", true,
       Failure::kForeignCompression, Kind::kCompress, 0},
      {"a wrong CRC in the inner gzip", z(crc), text, true, Failure::kCheckFailed, Kind::kCompress,
       2},
      {"the inner gzip cut short", gz(gz(text).substr(0, 5000)), "", false, Failure::kCutShort,
       Kind::kGzip, 2},
      {"the inner compress cut within its header", gz(innerZ.substr(0, 2)), "", true,
       Failure::kCutShort, Kind::kGzip, 2},
      {"the outer gzip cut short", gz(z(text)).substr(0, 20000), "", false, Failure::kCutShort,
       Kind::kGzip, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{65536}}) {
      MemorySource file(c.file, 65536);
      const Reads r = ReadAll(file, piece);
      if (c.whole) {
        EXPECT_TRUE(r.bytes == c.bytes);
      } else {
        EXPECT_GT(r.bytes.size(), 0u);
        EXPECT_TRUE(r.bytes == text.substr(0, r.bytes.size())) << "what comes is the text";
      }
      EXPECT_EQ(r.failure, c.failure);
      EXPECT_EQ(r.kind, c.kind);
      EXPECT_EQ(r.layers, c.layers);
    }
  }
  // A read error of the file beneath the layers keeps its kind.
  MemorySource file(gz(z(text)).substr(0, 20000), 65536, {}, Failure::kReadError);
  const Reads r = ReadAll(file, 65536);
  EXPECT_EQ(r.failure, Failure::kReadError);
  EXPECT_TRUE(r.bytes == text.substr(0, r.bytes.size()));
}

// Without memory for a layer, or for zlib within it, the first read fails for
// want of it and gives no byte: not the compressed bytes it has looked at.
TEST(DecodedInput, WithoutMemoryForALayerNoByteIsGiven) {
  const std::string text = "\n     2.11           G: GLONASS NAV DATA\n";
  const struct {
    const char* name;
    std::string file;
    int granted;  // requests for memory that are granted
  } cases[] = {
      {"compress", Compress(text), 0},
      {"gzip", GzipMember(text), 0},
      {"gzip, zlib's state", GzipMember(text), 1},
      {"compress in gzip, the inner layer", GzipMember(Compress(text)), 3},
      {"gzip in compress, the inner layer", Compress(GzipMember(text)), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::RefusedDecoderMemory memory(c.granted);
    MemorySource file(c.file);
    const Reads r = ReadAll(file, 4096);
    EXPECT_EQ(r.bytes, "");
    EXPECT_EQ(r.failure, Failure::kNoMemory);
    EXPECT_GT(memory.requests(), c.granted) << "the refusal was met";
  }
  testsupport::RefusedDecoderMemory none;
  MemorySource plain(text);
  EXPECT_EQ(ReadAll(plain, 4096).bytes, text) << "a plain file takes no memory";
}

// From a pipe, the bytes that tell the kind may arrive one at a time: each is
// written once the reader has taken the one before, so that every read finds
// one byte.
TEST(DecodedInput, TellsTheKindFromBytesThatArriveApart) {
  const std::string text = "text\n";
  for (const std::string& file : {GzipMember(text), Compress(text)}) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    std::thread writer([&] {
      for (const char c : file) {
        EXPECT_EQ(::write(pipe[1], &c, 1), 1);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int queued = 1;
        while (::ioctl(pipe[1], FIONREAD, &queued) == 0 && queued > 0 &&
               std::chrono::steady_clock::now() < deadline) {
          std::this_thread::yield();
        }
      }
      ::close(pipe[1]);
    });
    const Reads r = ReadAll(pipe[0], 4096);
    writer.join();
    ::close(pipe[0]);
    EXPECT_EQ(r.bytes, text);
    EXPECT_FALSE(r.failed);
  }
}

TEST(DecodedInput, AFailedFirstReadIsAFailure) {
  TempDir dir;
  // Linux opens a directory for reading, and fails to read it.
  const int fd = ::open(dir.path().c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(ReadAll(fd, 4096).failure, Failure::kReadError);
  ::close(fd);
  EXPECT_EQ(ReadAll(-1, 4096).failure, Failure::kReadError) << "no file";
}

}  // namespace
