#ifndef ROSBA_PORTABLE_ANSWERLINEEND_H
#define ROSBA_PORTABLE_ANSWERLINEEND_H

#include "portable/LineEnd.h"

namespace platform {

// The line end of a typed answer (LineEnd.h), for every reader of answers
// (ConsoleInput.h, WideConsoleInput.h), which reads its characters one at a
// time.
//
// It is given the characters of the line one at a time, the LF excepted, and
// hands those of the answer to `keep`, a CR only once the next character shows
// that no LF follows it.
template <typename Keep>
class AnswerLineEnd {
 public:
  explicit AnswerLineEnd(Keep keep) : keep_(keep) {}

  // The next character of the line, of the character type of the reader.
  template <typename Char>
  void Put(Char c) {
    if (heldCR_) keep_(Char{'\r'});
    heldCR_ = BelongsToLineEnd(c);
    if (!heldCR_) keep_(c);
  }

  // The answer ends without its LF (at the end of the input, or at a Ctrl-Z): a
  // CR held back is part of it.
  template <typename Char>
  void EndWithoutLF() {
    if (heldCR_) keep_(Char{'\r'});
    heldCR_ = false;
  }

 private:
  Keep keep_;
  bool heldCR_ = false;
};

}  // namespace platform

#endif
