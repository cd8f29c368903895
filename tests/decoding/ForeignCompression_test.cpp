/*
 * Checks decoding::BeginsForeignCompression against a table of starting bytes: the bzip2, xz, zip,
 * zstd, 7-Zip and lzip magics must be flagged, while near-misses (a wrong or missing last byte,
 * lower case, BZh0 or BZh:), a RINEX first line and nothing at all must not.
 */
#include "decoding/ForeignCompression.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool Foreign(const std::string& bytes) {
  // The whole size is passed, so zero bytes inside a magic, like xz's last byte, are part of the
  // check.
  return decoding::BeginsForeignCompression(reinterpret_cast<const unsigned char*>(bytes.data()),
                                            bytes.size());
}

TEST(ForeignCompression, EachMagicAndItsNearMisses) {
  const struct {
    const char* name;
    std::string bytes;
    bool foreign;
  } cases[] = {
      {"bzip2, block size 9", "BZh91AY&SY", true},
      {"bzip2, block size 1", "BZh1", true},
      {"xz", std::string("\xFD\x37\x7A\x58\x5A\x00", 6), true},
      {"zip", std::string("\x50\x4B\x03\x04\x14\x00", 6), true},
      {"zstd", "\x28\xB5\x2F\xFD\x04", true},
      {"7-Zip", "\x37\x7A\xBC\xAF\x27\x1C\x00\x04", true},
      {"lzip", "LZIP\x01", true},
      // Near-misses stay text.
      {"BZh and no digit", "BZh RINEX text", false},
      {"BZh0", "BZh0", false},
      {"BZh and a colon", "BZh:", false},
      {"bz in lower case", "bzh9", false},
      {"shorter than the bzip2 magic", "BZh", false},
      {"xz less its last byte", "\xFD\x37\x7A\x58\x5A", false},
      {"xz with another last byte", std::string("\xFD\x37\x7A\x58\x5A\x01", 6), false},
      {"zip's empty archive (another signature)", "\x50\x4B\x05\x06", false},
      {"7-Zip less its last byte", "\x37\x7A\xBC\xAF\x27", false},
      {"lzip in lower case", "lzip", false},
      {"a RINEX first line", "     3.04           N: GNSS NAV DATA    M: MIXED", false},
      {"nothing", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A prefix shorter than its magic, such as "BZh" or five of xz's six bytes, must read as not
    // foreign.
    EXPECT_EQ(Foreign(c.bytes), c.foreign);
  }
}

}  // namespace
