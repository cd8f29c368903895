/*
 * Reads a descriptor through rawfile, turning any negative result into a lasting kReadError; a
 * descriptor below zero fails from Start on.
 */
#include "decoding/FileByteSource.h"

#include "platform/RawFile.h"

namespace decoding {

void FileByteSource::Start(int fd) {
  fd_ = fd;
  failure_ = fd < 0 ? Failure::kReadError : Failure::kNone;
}

long FileByteSource::Read(char* buffer, std::size_t size) {
  if (failure_ != Failure::kNone) return -1;
  const long n = platform::rawfile::Read(fd_, buffer, size);
  if (n < 0) failure_ = Failure::kReadError;
  return n;
}

}  // namespace decoding
