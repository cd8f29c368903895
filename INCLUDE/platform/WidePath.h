#ifndef ROSBA_PLATFORM_WIDEPATH_H
#define ROSBA_PLATFORM_WIDEPATH_H

#ifdef _WIN32

#include <string>

namespace platform {

// A file name as the wide-character calls of Windows take it, so that a name in
// any script, and a long one, reaches the file it names.
//
// Programs hold names as UTF-8 (see CommandLine.h, ConsoleInput.h); the narrow
// calls (CreateFileA, _sopen_s, _unlink) would take them in the ANSI code page,
// which has no place for most of the world's letters, and refuse a name whose
// full path has MAX_PATH (260) characters or more, which a program may take and
// a Linux build opens. The name is converted from UTF-8 (see Utf8Utf16.h); a
// name that is not UTF-8 becomes the empty name, which no file has. A name whose full path is that long becomes an
// extended-length path ("\\?\C:\...", "\\?\UNC\server\share\..."), which the
// system takes up to about 32,767 characters. Any other name is only converted,
// so that relative names and device names such as NUL keep their meaning.
std::wstring WidePath(const char* name);

}  // namespace platform

#endif

#endif
