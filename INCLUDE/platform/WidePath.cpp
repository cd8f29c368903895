/*
 * Turns a UTF-8 file name into the wide name that Windows calls take. Widen converts the name,
 * FullPath asks the system for its absolute form, and StartsWith tells the path kinds apart. The
 * extended-length prefix is added only when the full path reaches MAX_PATH.
 */
#include "platform/WidePath.h"

#include <windows.h>

#include <cstring>

#include "portable/Utf8Utf16.h"

namespace platform {

namespace {

std::wstring Widen(const char* name) {
  std::u16string units;
  if (!Utf8ToUtf16(name, std::strlen(name), units)) return std::wstring();
  return std::wstring(units.begin(), units.end());
}

std::wstring FullPath(const std::wstring& name) {
  // A first call without a buffer returns the size needed, including the terminating zero. A
  // result at or above `size` means the path grew between the calls.
  const DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (size == 0) return std::wstring();
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(name.c_str(), size, &full[0], nullptr);
  if (length == 0 || length >= size) return std::wstring();
  full.resize(length);
  return full;
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix) {
  return text.compare(0, std::wcslen(prefix), prefix) == 0;
}

}  // namespace

std::wstring WidePath(const char* name) {
  const std::wstring wide = Widen(name);
  const std::wstring full = FullPath(wide);
  // This branch also takes an empty full path, after failed conversion.
  if (full.size() < MAX_PATH) return wide;
  // Already a device or extended-length path: the system takes it as it is.
  if (StartsWith(full, L"\\\\?\\") || StartsWith(full, L"\\\\.\\")) return full;
  // For example, \\server\share\f becomes \\?\UNC\server\share\f.
  if (StartsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

}  // namespace platform
