#include "textfile/TextModeBytes.h"

#include <cstring>

namespace textfile::textmode {

std::size_t DropCRBeforeLF(char* text, std::size_t size, bool more, bool& heldCR) {
  heldCR = more && size > 0 && text[size - 1] == '\r';
  if (heldCR) --size;
  const char* const end = text + size;
  char* write = static_cast<char*>(std::memchr(text, '\r', size));
  if (write == nullptr) return size;
  const char* read = write;
  for (;;) {
    // `read` stands on a CR. Runs between CRs move as a whole.
    if (read + 1 < end && read[1] == '\n') {
      ++read;
    } else {
      *write++ = *read++;
    }
    const char* cr = static_cast<const char*>(std::memchr(read, '\r', end - read));
    const char* const stop = cr != nullptr ? cr : end;
    std::memmove(write, read, stop - read);
    write += stop - read;
    read = stop;
    if (cr == nullptr) break;
  }
  return static_cast<std::size_t>(write - text);
}

std::size_t LFToCRLF(const char* text, std::size_t size, char* wire) {
  const char* const end = text + size;
  char* out = wire;
  while (text < end) {
    const char* lf = static_cast<const char*>(std::memchr(text, '\n', end - text));
    const char* const stop = lf != nullptr ? lf : end;
    std::memcpy(out, text, stop - text);
    out += stop - text;
    if (lf == nullptr) break;
    *out++ = '\r';
    *out++ = '\n';
    text = lf + 1;
  }
  return static_cast<std::size_t>(out - wire);
}

std::size_t TextBeforeCtrlZ(const char* text, std::size_t size) {
  const void* ctrlZ = std::memchr(text, kCtrlZ, size);
  return ctrlZ != nullptr ? static_cast<std::size_t>(static_cast<const char*>(ctrlZ) - text) : size;
}

bool AllEndPadding(const char* text, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    const char c = text[i];
    if (c != kCtrlZ && c != '\r' && c != '\n') return false;
  }
  return true;
}

}  // namespace textfile::textmode
