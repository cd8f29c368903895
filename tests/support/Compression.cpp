#include "Compression.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "Process.h"
#include "TempDir.h"

namespace testsupport {

std::string GzipMember(const std::string& bytes, int level) {
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string member(deflateBound(&stream, bytes.size()), '\0');
  stream.next_in = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<unsigned char*>(member.data());
  stream.avail_out = static_cast<uInt>(member.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  member.resize(stream.total_out);
  deflateEnd(&stream);
  return member;
}

std::string Compress(const std::string& bytes, int width) {
  TempDir dir;
  const std::string file = dir.Write("data", bytes);
  const ProcessResult run =
      RunProgram({ROSBA_COMPRESS_PROGRAM, "-b", std::to_string(width), "-c", file});
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  return run.out;
}

}  // namespace testsupport
