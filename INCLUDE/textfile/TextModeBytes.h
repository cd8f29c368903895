#ifndef ROSBA_TEXTFILE_TEXTMODEBYTES_H
#define ROSBA_TEXTFILE_TEXTMODEBYTES_H

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "portable/CtrlZ.h"
#include "portable/LineEnd.h"

// The byte rules of a text-mode file, on bytes in memory: what the line reader
// (LineReader.h) and the line writer (LineWriter.h) apply to the text they read
// and write. Nothing here reads or writes a file.
//
// Reading: a line is everything up to the next LF, less a CR before it that
// belongs to the line end (portable/LineEnd.h: LineTextEnd, by the byte before
// the LF within the line).
//
// The end of a file: a byte 26 (Ctrl-Z) ends the text, as on the systems the
// files come from. It is the file's end marker when nothing but end padding
// (more Ctrl-Z bytes, CRs and LFs) follows it up to the end of the file;
// followed by anything else it marks a damaged file.
namespace textfile::textmode {

using platform::kCtrlZ;
using platform::LineTextEnd;

// Bytes that a caller of FindLineEnd keeps readable after its sentinel.
constexpr std::size_t kScanOverrun = 32;

// The ways of FindLineEnd (below) for the processors that have them.
#if defined(__SSE2__)
inline char* FindLineEndSse2(char* text) {
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i ctrlZ = _mm_set1_epi8(kCtrlZ);
  for (;; text += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    const int found =
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, ctrlZ)));
    if (found != 0) return text + __builtin_ctz(static_cast<unsigned>(found));
  }
}
#endif
#if defined(__x86_64__) && defined(__GNUC__)
// AVX2 finds a line end in half the instructions; whether the processor has
// it is asked once, when the program starts.
extern const bool kHasAvx2;
char* FindLineEndAvx2(char* text);
#endif
inline char* FindLineEndBytewise(char* text, const char* sentinel) {
  char* const lf =
      static_cast<char*>(std::memchr(text, '\n', static_cast<std::size_t>(sentinel - text) + 1));
  char* const ctrlZ =
      static_cast<char*>(std::memchr(text, kCtrlZ, static_cast<std::size_t>(lf - text)));
  return ctrlZ != nullptr ? ctrlZ : lf;
}

// The first LF or Ctrl-Z at or after `text`: one pass finds the end of a line
// and the end of the text alike. `sentinel`, at or after `text`, must hold an
// LF, which stops the search at the latest, and kScanOverrun bytes after it
// must be readable (their values do not matter): the search reads whole
// groups of bytes, by the fastest way the processor has.
inline char* FindLineEnd(char* text, const char* sentinel) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (kHasAvx2) return FindLineEndAvx2(text);
#endif
#if defined(__SSE2__)
  static_cast<void>(sentinel);
  return FindLineEndSse2(text);
#else
  return FindLineEndBytewise(text, sentinel);
#endif
}

// True when every byte of `text` is end padding.
bool AllEndPadding(const char* text, std::size_t size);

// Writing: copies `text` into `wire` with every LF turned into CR LF and returns
// the bytes written. `wire` has room for twice the size.
std::size_t LFToCRLF(const char* text, std::size_t size, char* wire);

}  // namespace textfile::textmode

#endif
