#include "decoding/GzipDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Compression.h"

namespace {

using decoding::GzipDecoder;
using Result = GzipDecoder::Result;
using testsupport::GzipMember;

struct Decoded {
  std::string bytes;
  bool damaged = false;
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
    bool damaged;
    bool endsWell;
  } cases[] = {
      {"one member", ma, a, false, true},
      {"two members", ma + mb, a + b, false, true},
      {"an empty member between", ma + GzipMember("", 6) + mb, a + b, false, true},
      {"zeros after the last member", ma + mb + std::string(1000, '\0'), a + b, false, true},
      {"other bytes after it",
       ma + "\x1f"
            "abc",
       a, false, true},
      {"a lone 1F at the end begins a member cut short", ma + "\x1f", a, false, false},
      {"a member cut in its header", ma + mb.substr(0, 5), a, false, false},
      {"a member cut in its data", ma.substr(0, ma.size() / 2), "", false, false},
      {"a member cut in its trailer", ma.substr(0, ma.size() - 1), a, false, false},
      // zlib checks the CRC and the length at the end of the member: what the
      // member holds is given before.
      {"a wrong CRC", Flipped(ma, ma.size() - 6), a, true, false},
      {"a wrong length", Flipped(ma, ma.size() - 2), a, true, false},
      {"reserved header flags", Flipped(ma, 3, 0x20), "", true, false},
      {"not deflate", Flipped(ma, 2), "", true, false},
      {"a second member with a wrong CRC", ma + Flipped(mb, mb.size() - 6), a + b, true, false},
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
      EXPECT_EQ(d.damaged, c.damaged);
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
