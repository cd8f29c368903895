#ifndef ROSBA_PLATFORM_FILEIDENTITY_H
#define ROSBA_PLATFORM_FILEIDENTITY_H

#include <cstdint>

namespace platform {

// True when `name` leads to the file open on `descriptor` (a descriptor of the
// raw file unit), by whatever path: the same name, a symbolic link, a hard link,
// another spelling of the directory, or a name such as /dev/fd/3 that leads to
// the file only while it is open. False when `name` leads to no existing file.
bool SameFile(int descriptor, const char* name);

// What tells one file from every other: the file system that holds it (a
// device on Linux, a volume on Windows) and its number there (an inode, a file
// index). Each file system numbers its files on its own, so that two files on
// two file systems may have the same number.
struct FileIdentity {
  std::uint64_t fileSystem;
  std::uint64_t number;
};

// The comparison that SameFile makes of the two identities it reads.
bool SameIdentity(const FileIdentity& a, const FileIdentity& b);

}  // namespace platform

#endif
