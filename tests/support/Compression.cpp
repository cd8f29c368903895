/*
 * Makes compressed test data: GzipMember deflates in memory with zlib, while Gzip, Compress and
 * Gunzip write the bytes to a temporary file, run the external program on it and return what the
 * program writes to standard output.
 */
#include "Compression.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

#include "Process.h"
#include "TempDir.h"

namespace testsupport {

std::string GzipMember(const std::string& bytes, int level) {
  z_stream stream{};
  // A window of 16 + MAX_WBITS asks zlib to wrap the deflate data in a gzip header and trailer.
  EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // deflateBound sizes the output so one Z_FINISH call can hold the whole member; the string is
  // cut to total_out afterwards.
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

namespace {

// What `program` writes to standard output for the file `bytes` with `options`.
std::string Written(const char* program, const std::string& bytes,
                    const std::vector<std::string>& options) {
  TempDir dir;
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), options.begin(), options.end());
  // The file name comes last, after the options.
  argv.push_back(dir.Write("data", bytes));
  const ProcessResult run = RunProgram(argv);
  EXPECT_EQ(run.exitStatus, 0) << program << ": " << run.err;
  return run.out;
}

}  // namespace

std::string Gzip(const std::string& bytes, int level) {
  return Written(ROSBA_GZIP_PROGRAM, bytes, {"-" + std::to_string(level), "-c"});
}

std::string Compress(const std::string& bytes, int width) {
  return Written(ROSBA_COMPRESS_PROGRAM, bytes, {"-f", "-b", std::to_string(width), "-c"});
}

std::string Gunzip(const std::string& bytes) { return Written(ROSBA_GZIP_PROGRAM, bytes, {"-dc"}); }

}  // namespace testsupport
