#ifndef ROSBA_TESTS_SUPPORT_COMPRESSION_H
#define ROSBA_TESTS_SUPPORT_COMPRESSION_H

#include <string>

// Compressed files as users get them, made for a test.
namespace testsupport {

// One gzip member holding `bytes`, deflated at `level` (1 to 9) by zlib, as
// gzip writes it.
std::string GzipMember(const std::string& bytes, int level = 6);

// `bytes` as `gzip -level` writes them (one member, the file's name in it).
std::string Gzip(const std::string& bytes, int level = 6);

// `bytes` as `compress -b width` (Debian package ncompress) writes them.
std::string Compress(const std::string& bytes, int width = 16);

// The text that the gzip file `bytes` holds, as `gzip -dc` gives it.
std::string Gunzip(const std::string& bytes);

}  // namespace testsupport

#endif
