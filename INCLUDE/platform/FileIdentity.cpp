/*
 * Reads the identity of a file (the file system that holds it and its number there) either from a
 * name or from an open descriptor, and compares two identities. On Windows the identity is the
 * volume serial number and the 64-bit file index of an open handle; on Linux it is stat's device
 * and inode. SameFile reads the descriptor's identity first and looks up the name only when that
 * succeeded, so a failure on either side gives false.
 */
#include "platform/FileIdentity.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include "platform/WidePath.h"
#else
#include <sys/stat.h>
#endif

namespace platform {

#ifdef _WIN32

namespace {

// The file index comes in two 32-bit halves: a high half of 1 and a low half of 5 give
// 0x100000005.
FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info) {
  return {info.dwVolumeSerialNumber,
          (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

// FILE_FLAG_BACKUP_SEMANTICS lets a directory be opened as well, and sharing everything keeps the
// open from failing against other openers.
bool ReadIdentity(const char* name, FileIdentity& identity) {
  // No access rights are asked for: the identity can be read even of a file that
  // another program holds open or that may not be read.
  const HANDLE file =
      CreateFileW(WidePath(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool ok = GetFileInformationByHandle(file, &info) != 0;
  // The handle is closed whether or not the information was read; `identity` is left untouched on
  // failure.
  CloseHandle(file);
  if (ok) identity = IdentityOf(info);
  return ok;
}

bool ReadIdentity(int descriptor, FileIdentity& identity) {
  // The handle belongs to the descriptor, so it is not closed here; -1 means the descriptor has no
  // handle.
  const intptr_t handle = _get_osfhandle(descriptor);
  if (handle == -1) return false;
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileInformationByHandle(reinterpret_cast<HANDLE>(handle), &info) == 0) return false;
  identity = IdentityOf(info);
  return true;
}

}  // namespace

#else

namespace {

// st_dev and st_ino are widened to 64 bits.
FileIdentity IdentityOf(const struct stat& st) { return {st.st_dev, st.st_ino}; }

bool ReadIdentity(const char* name, FileIdentity& identity) {
  struct stat st;
  if (::stat(name, &st) != 0) return false;
  identity = IdentityOf(st);
  return true;
}

bool ReadIdentity(int descriptor, FileIdentity& identity) {
  struct stat st;
  if (::fstat(descriptor, &st) != 0) return false;
  identity = IdentityOf(st);
  return true;
}

}  // namespace

#endif

bool SameIdentity(const FileIdentity& a, const FileIdentity& b) {
  return a.fileSystem == b.fileSystem && a.number == b.number;
}

bool SameFile(int descriptor, const char* name) {
  // Zero-filled, so no field is read uninitialised when a read fails.
  FileIdentity a{};
  FileIdentity b{};
  return ReadIdentity(descriptor, a) && ReadIdentity(name, b) && SameIdentity(a, b);
}

}  // namespace platform
