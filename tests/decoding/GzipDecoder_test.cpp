#include "decoding/GzipDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Compression.h"

namespace {

using decoding::GzipDecoder;
using Result = GzipDecoder::Result;
using decoding::Failure;
using testsupport::GzipMember;

struct Decoded {
  std::string bytes;
  bool damaged = false;
  Failure damage = Failure::kNone;
  bool endsWell = false;
};

// Decodes `file` handed over `piece` bytes at a time into an output of `piece`
// bytes, as a reader of a file would.
Decoded Decode(const std::string& file, std::size_t piece) {
  GzipDecoder decoder;
  Decoded d;
  const auto* in = reinterpret_cast<const unsigned char*>(file.data());
  const auto* const end = in + file.size();
  std::vector<char> out(piece);
  for (;;) {
    const auto* const pieceEnd = std::min(end, in + piece);
    char* o = out.data();
    const Result result = decoder.Decode(in, pieceEnd, o, out.data() + piece);
    d.bytes.append(out.data(), o);
    if (result == Result::kDamaged) {
      d.damaged = true;
      d.damage = decoder.damage();
      return d;
    }
    if (result == Result::kNeedInput && in == end) break;
  }
  d.endsWell = decoder.EndsWell();
  return d;
}

std::string Text(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) text += "line " + std::to_string(i * 7919 % 1000) + "\n";
  return text;
}

std::string Flipped(std::string bytes, std::size_t at, int bits = 0x10) {
  bytes[at] = static_cast<char>(bytes[at] ^ bits);
  return bytes;
}

TEST(GzipDecoder, MembersAndWhatFollowsThem) {
  const std::string a = Text(3000);
  const std::string b = "a second member\n";
  const std::string ma = GzipMember(a, 9);
  const std::string mb = GzipMember(b, 1);
  struct Case {
    const char* name;
    std::string file;
    std::string bytes;
    Failure damage;
    bool endsWell;
  } cases[] = {
      {"one member", ma, a, Failure::kNone, true},
      {"two members", ma + mb, a + b, Failure::kNone, true},
      {"an empty member between", ma + GzipMember("", 6) + mb, a + b, Failure::kNone, true},
      {"zeros after the last member", ma + mb + std::string(1000, '\0'), a + b, Failure::kNone,
       true},
      // Anything else after a member is damage: gzip warns of it, and a member
      // after it would be lost.
      {"other bytes after it", ma + "abc", a, Failure::kBadHeader, false},
      {"1F and another byte after it",
       ma + "\x1f"
            "abc",
       a, Failure::kBadHeader, false},
      {"a second member whose first byte is damaged", ma + Flipped(mb, 0), a, Failure::kBadHeader,
       false},
      {"a second member whose second byte is damaged", ma + Flipped(mb, 1), a,
       Failure::kBadHeader, false},
      {"zeros, then other bytes", ma + std::string(10, '\0') + "x", a, Failure::kBadHeader, false},
      {"zeros, then a member", ma + std::string(10, '\0') + mb, a, Failure::kBadHeader, false},
      {"a lone 1F at the end begins a member cut short", ma + "\x1f", a, Failure::kNone, false},
      {"a member cut in its header", ma + mb.substr(0, 5), a, Failure::kNone, false},
      {"a member cut in its data", ma.substr(0, ma.size() / 2), "", Failure::kNone, false},
      {"a member cut in its trailer", ma.substr(0, ma.size() - 1), a, Failure::kNone, false},
      // zlib checks the CRC and the length at the end of the member: what the
      // member holds is given before.
      {"a wrong CRC", Flipped(ma, ma.size() - 6), a, Failure::kCheckFailed, false},
      {"a wrong length", Flipped(ma, ma.size() - 2), a, Failure::kCheckFailed, false},
      {"reserved header flags", Flipped(ma, 3, 0x20), "", Failure::kBadHeader, false},
      {"not deflate", Flipped(ma, 2), "", Failure::kBadHeader, false},
      {"an invalid block type", ma.substr(0, 10) + "\x07" + ma.substr(11), "",
       Failure::kInvalidStream, false},
      {"a second member with a wrong CRC", ma + Flipped(mb, mb.size() - 6), a + b,
       Failure::kCheckFailed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{4096}}) {
      const Decoded d = Decode(c.file, piece);
      if (c.bytes.empty() && !c.endsWell) {
        EXPECT_EQ(d.bytes, a.substr(0, d.bytes.size())) << "a shorter right result";
      } else {
        EXPECT_EQ(d.bytes, c.bytes);
      }
      EXPECT_EQ(d.damaged, c.damage != Failure::kNone);
      EXPECT_EQ(d.damage, c.damage);
      EXPECT_EQ(d.endsWell, c.endsWell);
    }
  }
}

// A bit changed anywhere: damage, found at the latest at the member's end,
// never a crash or a wrong file taken for a whole one.
TEST(GzipDecoder, EveryChangedByteIsFound) {
  const std::string text = Text(200);
  const std::string member = GzipMember(text, 6);
  for (std::size_t at = 0; at < member.size(); ++at) {
    SCOPED_TRACE("byte " + std::to_string(at));
    const Decoded d = Decode(Flipped(member, at), 512);
    // The header's time, extra flags and system bytes are not checked.
    if (at >= 4 && at < 10) continue;
    EXPECT_FALSE(d.endsWell && d.bytes != text);
  }
}

}  // namespace
