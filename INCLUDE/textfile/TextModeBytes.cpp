/*
 * Holds the byte rules kept out of line: the AVX2 line-end search, whose use is decided once at
 * start-up, the end-padding test that separates a Ctrl-Z end marker from a damaged file, and the
 * LF to CR LF copy used when writing.
 */
#include "textfile/TextModeBytes.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace textfile::textmode {

#if defined(__x86_64__) && defined(__GNUC__)
const bool kHasAvx2 = static_cast<bool>(__builtin_cpu_supports("avx2"));

__attribute__((target("avx2"))) char* FindLineEndAvx2(char* text) {
  const __m256i lf = _mm256_set1_epi8('\n');
  const __m256i ctrlZ = _mm256_set1_epi8(kCtrlZ);
  for (;; text += 32) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text));
    const int found = _mm256_movemask_epi8(
        _mm256_or_si256(_mm256_cmpeq_epi8(bytes, lf), _mm256_cmpeq_epi8(bytes, ctrlZ)));
    // The lowest mask bit is the first LF or Ctrl-Z among the 32 bytes; the caller's sentinel LF
    // guarantees a hit, and kScanOverrun covers the last load.
    if (found != 0) return text + __builtin_ctz(static_cast<unsigned>(found));
  }
}
#endif

bool AllEndPadding(const char* text, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    const char c = text[i];
    if (c != kCtrlZ && c != '\r' && c != '\n') return false;
  }
  return true;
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
  // For example, "a\nb" (3 bytes) becomes "a\r\nb" (4 bytes).
  return static_cast<std::size_t>(out - wire);
}

}  // namespace textfile::textmode
