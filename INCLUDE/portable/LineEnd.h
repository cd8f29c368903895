#ifndef ROSBA_PORTABLE_LINEEND_H
#define ROSBA_PORTABLE_LINEEND_H

namespace platform {

// The end of a line of text, as the systems the files and answers come from
// write it: a line ends at an LF, and a CR directly before that LF belongs to
// the line end (a Windows console sends one, a file with CR LF line ends holds
// one), so that CR LF and LF lines read alike. Every other CR is data.
//
// Said here alone, for every reader of lines: the line reader of files
// (textfile/LineReader.h), which looks back from the LF it has found, and the
// readers of typed answers (AnswerLineEnd.h), which hold a CR back until the
// next character tells.
template <typename Char>
constexpr bool BelongsToLineEnd(Char beforeLF) {
  return beforeLF == Char{'\r'};
}

// Where the text of a line ends that runs from `line` to its LF at `lf`.
template <typename Char>
constexpr Char* LineTextEnd(Char* line, Char* lf) {
  return lf > line && BelongsToLineEnd(lf[-1]) ? lf - 1 : lf;
}

}  // namespace platform

#endif
