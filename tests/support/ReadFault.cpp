// Read errors, a failing close, and a file that goes away, on demand: for
// running the built tool against a failing disk and against a user who removes
// its input.
//
// Preloaded into a program (LD_PRELOAD), this library acts on one file:
//
//   ROSBA_READ_FAULT_FILE=<path>   the file
//   ROSBA_READ_FAULT_AT=<N>        the byte offset where its reads start to fail
//   ROSBA_REMOVE_AT_OPEN=<K>       removes it just before the K-th open of it
//                                  (1 for the first), which then finds it gone
//   ROSBA_FAIL_CLOSE=1             every close of a descriptor open on it fails
//                                  with EIO, the descriptor released all the same
//                                  (as Linux tells of a write that a disk or a
//                                  network file system could not make in the end)
//
// Every read from a descriptor open on that file (the same device and inode,
// whatever name opened it) at a file offset of N or more fails with EIO, even
// at the end of the file; a read that would cross offset N returns only the
// bytes before it. The program thus sees bytes [0, N) of the file and then an
// error. Reads of every other file, and of anything that has no offset (pipes,
// terminals), pass through untouched. Opens are counted by the name they are
// given, when it leads to the file.

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>

namespace {

using ReadFunction = ssize_t (*)(int, void*, size_t);
using OpenFunction = int (*)(const char*, int, ...);
using CloseFunction = int (*)(int);

struct Fault {
  bool armed = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t at = LLONG_MAX;  // no read fault
  long removeAtOpen = 0;  // never removed
  bool failClose = false;
};

const Fault& TheFault() {
  static const Fault fault = [] {
    Fault f;
    const char* file = std::getenv("ROSBA_READ_FAULT_FILE");
    const char* at = std::getenv("ROSBA_READ_FAULT_AT");
    const char* removeAtOpen = std::getenv("ROSBA_REMOVE_AT_OPEN");
    const char* failClose = std::getenv("ROSBA_FAIL_CLOSE");
    struct stat st;
    if (file == nullptr || ::stat(file, &st) != 0) return f;
    f.armed = true;
    f.device = st.st_dev;
    f.inode = st.st_ino;
    if (at != nullptr) f.at = static_cast<off_t>(std::strtoll(at, nullptr, 10));
    if (removeAtOpen != nullptr) f.removeAtOpen = std::strtol(removeAtOpen, nullptr, 10);
    f.failClose = failClose != nullptr && std::strtol(failClose, nullptr, 10) == 1;
    return f;
  }();
  return fault;
}

bool IsTheFile(const struct stat& st) {
  const Fault& fault = TheFault();
  return fault.armed && st.st_dev == fault.device && st.st_ino == fault.inode;
}

bool IsOpenOnTheFile(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 && IsTheFile(st);
}

// Counts an open of `name` and removes the file when this is the open asked for.
void BeforeOpen(const char* name) {
  static long opens = 0;
  const Fault& fault = TheFault();
  struct stat st;
  if (fault.removeAtOpen <= 0 || ::stat(name, &st) != 0 || !IsTheFile(st)) return;
  if (++opens == fault.removeAtOpen) ::unlink(name);
}

// The mode argument exists only when the flags create a file.
mode_t ModeOf(int flags, va_list arguments) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

int ForwardOpen(const char* symbol, const char* name, int flags, mode_t mode) {
  BeforeOpen(name);
  const auto next = reinterpret_cast<OpenFunction>(::dlsym(RTLD_NEXT, symbol));
  return next(name, flags, mode);
}

ReadFunction SystemRead() {
  static const auto next = reinterpret_cast<ReadFunction>(::dlsym(RTLD_NEXT, "read"));
  return next;
}

// How many of `size` bytes may be read from `fd` now: `size` when the fault
// does not concern it, fewer before the fault offset, -1 at or after it.
long Allowed(int fd, size_t size) {
  const Fault& fault = TheFault();
  if (!fault.armed || !IsOpenOnTheFile(fd)) return static_cast<long>(size);
  const off_t offset = ::lseek(fd, 0, SEEK_CUR);
  if (offset < 0) return static_cast<long>(size);
  if (offset >= fault.at) return -1;
  const off_t left = fault.at - offset;
  return static_cast<off_t>(size) < left ? static_cast<long>(size) : static_cast<long>(left);
}

}  // namespace

extern "C" ssize_t read(int fd, void* buffer, size_t size) {
  const long allowed = Allowed(fd, size);
  if (allowed < 0) {
    errno = EIO;
    return -1;
  }
  return SystemRead()(fd, buffer, static_cast<size_t>(allowed));
}

// A program built with _FORTIFY_SOURCE calls this instead of read when it knows
// the size of the buffer.
extern "C" ssize_t __read_chk(int fd, void* buffer, size_t size, size_t bufferSize) {
  if (size > bufferSize) std::abort();
  return read(fd, buffer, size);
}

extern "C" int open(const char* name, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  const mode_t mode = ModeOf(flags, arguments);
  va_end(arguments);
  return ForwardOpen("open", name, flags, mode);
}

// Where file offsets are 64 bits, as on every system the tests run on, open64
// is open, in the C library too.
static_assert(sizeof(off_t) == 8, "open64 is taken for open");
extern "C" int open64(const char* name, int flags, ...) __attribute__((alias("open")));

extern "C" int close(int fd) {
  static const auto next = reinterpret_cast<CloseFunction>(::dlsym(RTLD_NEXT, "close"));
  const bool fail = TheFault().failClose && IsOpenOnTheFile(fd);
  const int result = next(fd);
  if (fail && result == 0) {
    errno = EIO;
    return -1;
  }
  return result;
}
