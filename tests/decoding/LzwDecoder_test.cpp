#include "decoding/LzwDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Compression.h"

namespace {

using decoding::LzwDecoder;
using Result = LzwDecoder::Result;

struct Decoded {
  std::string bytes;
  bool damaged = false;
  decoding::Failure damage = decoding::Failure::kNone;
  bool endsWell = false;
  // Where the code width changed: the bytes given before, and the new width.
  std::vector<std::pair<std::size_t, unsigned>> widths;
};

// Decodes `stream` handed over `inPiece` bytes at a time into an output of
// `outPiece` bytes, as a reader of a file would: a piece of the input is
// handed over until it is taken. It ends where its memory ends, so that the
// sanitizers see a read past it; bytes after the output show a write past it.
Decoded Decode(const std::string& stream, std::size_t inPiece = 65536,
               std::size_t outPiece = 65536) {
  static const auto decoder = std::make_unique<LzwDecoder>();
  decoder->Reset();
  Decoded d;
  std::size_t at = 0;
  constexpr std::size_t kGuard = 16;
  constexpr char kGuardByte = '\xA5';
  std::vector<char> out(outPiece + kGuard, kGuardByte);
  const std::size_t room = std::min(inPiece, stream.size());
  const auto memory = std::make_unique<unsigned char[]>(room);
  const unsigned char* const pieceEnd = memory.get() + room;
  const unsigned char* in = pieceEnd;
  unsigned width = 9;
  for (;;) {
    if (in == pieceEnd && at < stream.size()) {
      const std::size_t size = std::min(inPiece, stream.size() - at);
      std::copy_n(stream.data() + at, size, memory.get() + room - size);
      at += size;
      in = pieceEnd - size;
    }
    char* o = out.data();
    const Result result = decoder->Decode(in, pieceEnd, o, out.data() + outPiece);
    d.bytes.append(out.data(), o);
    if (std::any_of(out.end() - kGuard, out.end(), [](char c) { return c != kGuardByte; })) {
      ADD_FAILURE() << "a write past the output, after " << d.bytes.size() << " bytes";
      return d;
    }
    if (decoder->width() != width) {
      width = decoder->width();
      d.widths.emplace_back(d.bytes.size(), width);
    }
    if (result == Result::kDamaged) {
      d.damaged = true;
      d.damage = decoder->damage();
      return d;
    }
    if (result == Result::kNeedInput && in == pieceEnd && at == stream.size()) break;
    EXPECT_LT(d.bytes.size(), 100 * stream.size() + 1000) << "no end to the output";
    if (d.bytes.size() > 100 * stream.size() + 1000) return d;
  }
  d.endsWell = decoder->EndsWell();
  return d;
}

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (const int b : bytes) s += static_cast<char>(b);
  return s;
}

// Codes of 9 bits, least significant bit first, after a header.
std::string Stream(const std::string& header, const std::vector<unsigned>& codes) {
  std::string s = header;
  unsigned long bits = 0;
  int count = 0;
  for (const unsigned code : codes) {
    bits |= static_cast<unsigned long>(code) << count;
    for (count += 9; count >= 8; count -= 8, bits >>= 8) s += static_cast<char>(bits & 0xFF);
  }
  if (count > 0) s += static_cast<char>(bits & 0xFF);
  return s;
}

// A stream of 9-bit codes without block mode whose table is full after its
// first code and 256 more, then `more` codes: every code is "a".
std::string NineBitsFullTable(std::size_t more) {
  return Stream(Bytes({0x1F, 0x9D, 0x09}), std::vector<unsigned>(257 + more, 'a'));
}

// The bits after the last code set, as no writer sets them.
std::string PaddedWithOnes(std::string stream) {
  stream.back() = static_cast<char>(stream.back() | 0xFE);
  return stream;
}

TEST(LzwDecoder, HeaderAndCodeRules) {
  const std::string block = Bytes({0x1F, 0x9D, 0x90});  // 16 bits, block mode
  const std::string plain = Bytes({0x1F, 0x9D, 0x10});  // 16 bits, no block mode
  struct Case {
    const char* name;
    std::string stream;
    std::string bytes;
    bool damaged;
    bool endsWell;
  } cases[] = {
      {"a header alone: an empty stream", block, "", false, true},
      {"9 bits", Stream(Bytes({0x1F, 0x9D, 0x89}), {'a', 'b'}), "ab", false, true},
      {"a header cut short", block.substr(0, 2), "", false, false},
      {"no header at all", "", "", false, false},
      {"another magic", Bytes({0x1F, 0x8B, 0x08}), "", true, false},
      {"8 bits", Bytes({0x1F, 0x9D, 0x88}), "", true, false},
      {"17 bits", Bytes({0x1F, 0x9D, 0x91}), "", true, false},
      {"flag bit 5", Bytes({0x1F, 0x9D, 0xB0}), "", true, false},
      {"flag bit 6", Bytes({0x1F, 0x9D, 0xD0}), "", true, false},
      {"a string that names itself", Stream(block, {'a', 257, 'b'}), "aaab", false, true},
      {"table entries", Stream(block, {'a', 'b', 257, 259, 258}), "ababababa", false, true},
      {"a first code of 256 (clear)", Stream(block, {256, 'a'}), "", true, false},
      {"a first code beyond 256", Stream(block, {257}), "", true, false},
      {"without block mode 256 is a first code too", Stream(plain, {256}), "", true, false},
      {"without block mode 256 is an entry", Stream(plain, {'a', 'b', 256}), "abab", false, true},
      {"a code beyond the next free entry", Stream(block, {'a', 'b', 259}), "ab", true, false},
      {"the next free entry without block mode", Stream(plain, {'a', 257}), "a", true, false},
      // The clear code ends its group of eight codes: the rest of it is skipped.
      {"a clear, then a first code", Stream(block, {'a', 256, 0, 0, 0, 0, 0, 0, 'b'}), "ab", false,
       true},
      {"a clear, then a code beyond 256", Stream(block, {'a', 256, 0, 0, 0, 0, 0, 0, 258}), "a",
       true, false},
      // compress -b 9 writes the codes after a full table so that they read
      // back as other text: they are damage, the text before them stands.
      {"9 bits up to a full table", NineBitsFullTable(0), std::string(257, 'a'), false, true},
      {"9 bits, a code after a full table", NineBitsFullTable(1), std::string(257, 'a'), true,
       false},
      {"bits too few for a code are ignored", PaddedWithOnes(Stream(block, {'a'})), "a", false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::size_t piece : {std::size_t{1}, std::size_t{65536}}) {
      const Decoded d = Decode(c.stream, piece, piece);
      EXPECT_EQ(d.bytes, c.bytes);
      EXPECT_EQ(d.damaged, c.damaged);
      EXPECT_EQ(d.endsWell, c.endsWell);
      // Damage in the three bytes of the header is a bad header, in the codes
      // an invalid stream.
      EXPECT_EQ(d.damage, !c.damaged             ? decoding::Failure::kNone
                          : c.stream.size() <= 3 ? decoding::Failure::kBadHeader
                                                 : decoding::Failure::kInvalidStream);
    }
  }
}

// Bytes of four letters, then random bytes: compress fills its table with the
// first half, sees its ratio drop in the second and clears the table.
std::string TableFillingBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) {
    bytes[i] = i < size / 2 ? "ACGT"[random() % 4] : static_cast<char>(random() & 0xFF);
  }
  return bytes;
}

// What compress writes, at every width it reads back (its 9-bit streams it
// misreads itself), decoded to the very bytes compressed: whole, handed over
// a byte at a time, and cut off at every length around each change of the
// code width and each clear of the table.
TEST(LzwDecoder, ReadsWhatCompressWrites) {
  for (int width = 10; width <= 16; ++width) {
    SCOPED_TRACE("-b " + std::to_string(width));
    const std::string bytes = TableFillingBytes(width < 15 ? 60000 : 400000, width);
    const std::string stream = testsupport::Compress(bytes, width);
    EXPECT_EQ(Decode(stream).bytes, bytes);
    // A byte at a time, so that every change of the width shows.
    const Decoded whole = Decode(stream, 1, 1);
    ASSERT_EQ(whole.bytes, bytes);
    EXPECT_TRUE(whole.endsWell);

    unsigned widest = 0;
    int clears = 0;
    for (const auto& [at, next] : whole.widths) {
      widest = std::max(widest, next);
      if (next == 9) ++clears;
      for (std::size_t length = at - 2; length <= at + 2; ++length) {
        SCOPED_TRACE("the first " + std::to_string(length) + " bytes");
        const std::string part = bytes.substr(0, length);
        const Decoded d = Decode(testsupport::Compress(part, width));
        EXPECT_EQ(d.bytes, part);
        EXPECT_TRUE(d.endsWell);
      }
    }
    EXPECT_EQ(widest, static_cast<unsigned>(width));
    EXPECT_GE(clears, 1) << "compress cleared the table";
  }
}

// Text whose strings have every length from one byte to a few dozen: the
// alphabet over and over (each time round, strings one byte longer), then runs
// of one letter (codes of the very entry that they add, and later codes of
// such entries).
std::string StringsOfEveryLength() {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "abcdefghijklmnopqrstuvwxyz";
  for (int length = 1; length <= 60; ++length) {
    text += std::string(static_cast<std::size_t>(length), static_cast<char>('A' + length % 26));
  }
  return text;
}

// An output of any small size gets the bytes of the whole output: a string
// meets the end of the output at every offset of it, whatever its length, and
// the rest follows in the next calls. The input comes whole or a byte at a
// time. compress -b 9 fills the table of this text: it gives the text up to
// that point, then damage.
TEST(LzwDecoder, OutputsOfEverySize) {
  struct Case {
    const char* name;
    std::string text;
    int width;
  } cases[] = {
      {"strings of every length", StringsOfEveryLength(), 16},
      {"a full table, clears, widths 9 to 12", TableFillingBytes(60000, 12), 12},
      {"9 bits up to a full table", StringsOfEveryLength(), 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string stream = testsupport::Compress(c.text, c.width);
    const Decoded whole = Decode(stream);
    if (c.width > 9) {
      EXPECT_EQ(whole.bytes, c.text);
      EXPECT_TRUE(whole.endsWell);
    } else {
      EXPECT_TRUE(whole.damaged);
      // The first code and one for each entry from 257 to 511.
      EXPECT_GE(whole.bytes.size(), 256U);
      EXPECT_EQ(whole.bytes, c.text.substr(0, whole.bytes.size()));
    }
    for (std::size_t outPiece = 1; outPiece <= 20; ++outPiece) {
      for (const std::size_t inPiece : {std::size_t{1}, std::size_t{65536}}) {
        SCOPED_TRACE("output " + std::to_string(outPiece) + ", input " + std::to_string(inPiece));
        const Decoded d = Decode(stream, inPiece, outPiece);
        EXPECT_EQ(d.bytes, whole.bytes);
        EXPECT_EQ(d.damaged, whole.damaged);
        EXPECT_EQ(d.endsWell, whole.endsWell);
      }
    }
  }
}

// A stream cut short gives the bytes of its whole codes: a shorter right
// result. A stream with a bit changed gives damage or other bytes, never a
// crash, a write out of bounds or an endless output.
TEST(LzwDecoder, CutAndChangedStreams) {
  const std::string bytes = TableFillingBytes(30000, 7);
  for (const int width : {12, 16}) {
    SCOPED_TRACE("-b " + std::to_string(width));
    const std::string stream = testsupport::Compress(bytes, width);
    for (std::size_t length = 0; length < stream.size(); length += 1 + length / 50) {
      SCOPED_TRACE("cut at " + std::to_string(length));
      const Decoded d = Decode(stream.substr(0, length), 1000, 333);
      EXPECT_FALSE(d.damaged);
      EXPECT_EQ(d.bytes, bytes.substr(0, d.bytes.size()));
    }
    std::mt19937 random(width);
    for (int i = 0; i < 300; ++i) {
      std::string changed = stream;
      const std::size_t bit = 24 + random() % (8 * stream.size() - 24);
      changed[bit / 8] = static_cast<char>(changed[bit / 8] ^ (1 << (bit % 8)));
      const Decoded d = Decode(changed, 4096, 4096);
      EXPECT_TRUE(d.damaged || d.endsWell);
    }
  }
}

}  // namespace
