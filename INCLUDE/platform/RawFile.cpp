/*
 * Wraps the system's descriptor calls, Windows and Linux each behind the same private names. The
 * public calls add what callers rely on: retry when a signal interrupts a call, refusal of
 * directories, and a loop until a write is whole. Descriptors are opened so that child processes
 * do not inherit them. On Windows, files open in binary, with no sharing denied, and names go
 * through WidePath.
 */
#include "platform/RawFile.h"

#include <cerrno>
#include <climits>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <sys/types.h>

#include "platform/WidePath.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {
namespace rawfile {

namespace {

#ifdef _WIN32
// _O_BINARY keeps CR LF untranslated; the permission mode counts only when the file is created.
int SystemOpen(const char* name, Access access) {
  int flags = _O_BINARY | _O_NOINHERIT;
  switch (access) {
    case Access::kRead: flags |= _O_RDONLY; break;
    case Access::kWriteTruncate: flags |= _O_WRONLY | _O_CREAT | _O_TRUNC; break;
    case Access::kWriteAppend: flags |= _O_WRONLY | _O_CREAT | _O_APPEND; break;
  }
  int fd = -1;
  if (_wsopen_s(&fd, WidePath(name).c_str(), flags, _SH_DENYNO, _S_IREAD | _S_IWRITE) != 0) {
    return -1;
  }
  return fd;
}
bool IsDirectory(int fd) {
  struct _stat64 st;
  return _fstat64(fd, &st) == 0 && (st.st_mode & _S_IFMT) == _S_IFDIR;
}
long SystemRead(int fd, char* buffer, std::size_t size) {
  // _read takes an unsigned count but returns an int, so the count is capped at INT_MAX to keep
  // the result representable.
  const unsigned chunk = size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
  return _read(fd, buffer, chunk);
}
long SystemWrite(int fd, const char* data, std::size_t size) {
  const unsigned chunk = size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
  return _write(fd, data, chunk);
}
int SystemClose(int fd) { return _close(fd); }
#else
int SystemOpen(const char* name, Access access) {
  int flags = O_CLOEXEC;
  switch (access) {
    case Access::kRead: flags |= O_RDONLY; break;
    case Access::kWriteTruncate: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case Access::kWriteAppend: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
  }
  int fd;
  do {
    // An open interrupted by a signal is retried. 0666 is then reduced by the umask.
    fd = ::open(name, flags, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}
bool IsDirectory(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}
long SystemRead(int fd, char* buffer, std::size_t size) {
  // Capped at LONG_MAX so that the count fits the result type.
  const std::size_t chunk = size > LONG_MAX ? LONG_MAX : size;
  return static_cast<long>(::read(fd, buffer, chunk));
}
long SystemWrite(int fd, const char* data, std::size_t size) {
  const std::size_t chunk = size > LONG_MAX ? LONG_MAX : size;
  return static_cast<long>(::write(fd, data, chunk));
}
int SystemClose(int fd) { return ::close(fd); }
#endif

}  // namespace

// Returns -1 with errno set on failure.
int Open(const char* name, Access access) {
  const int fd = SystemOpen(name, access);
  if (fd < 0) return -1;
  // Linux opens a directory for reading without complaint; a directory is
  // never a file to read or write here.
  if (IsDirectory(fd)) {
    SystemClose(fd);
    // Set after the close, which could otherwise overwrite it.
    errno = EISDIR;
    return -1;
  }
  return fd;
}

// The count read, which may be less than `size`: 0 at the end, negative on an error other than
// EINTR.
long Read(int fd, char* buffer, std::size_t size) {
  long n;
  do {
    n = SystemRead(fd, buffer, size);
  } while (n < 0 && errno == EINTR);
  return n;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  // Nearly every write of a line is whole at the first call: it costs no more
  // than that call.
  const long first = size > 0 ? SystemWrite(fd, data, size) : 0;
  // A size of 0 gives first == 0, so it succeeds here.
  if (first == static_cast<long>(size)) return true;
  if (first > 0) {
    data += first;
    size -= static_cast<std::size_t>(first);
  } else if (first == 0 || errno != EINTR) {
    return false;
  }
  while (size > 0) {
    const long n = SystemWrite(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write of zero bytes would otherwise repeat forever.
    if (n == 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool Close(int fd) {
  // On Linux a close interrupted by a signal has still released the descriptor:
  // retrying could close another file.
  return SystemClose(fd) == 0 || errno == EINTR;
}

}  // namespace rawfile
}  // namespace platform
