#include "textfile/LineReader.h"

#include <cstring>

namespace textfile {

void LineReader::PlaceSentinel() {
  *end_ = '\n';
  std::memset(end_ + 1, 0, textmode::kScanOverrun);
}

void LineReader::Start(decoding::ByteSource* source) {
  source_ = source;
  sourceEnded_ = source == nullptr;
  endFailure_ = failure_ = ReadFailure{};
  stopped_ = false;
  line_ = previous_ = kNoLine;
  next_ = scan_ = end_ = readStart();
  PlaceSentinel();
}

LineReader::LineRead LineReader::Stop(ReadFailure failure) {
  stopped_ = true;
  failure_ = failure;
  return failure.kind == ReadFailure::kNone ? LineRead::kEnd : LineRead::kFailed;
}

void LineReader::SourceFailed() {
  sourceEnded_ = true;
  endFailure_ = ReadFailure{ReadFailure::kSource, source_->failure()};
}

char* LineReader::LineEndAt(char* found) {
  if (found == end_ || *found == '\n') {
    scan_ = found;
    return found;
  }
  EndTextAtCtrlZ(found);
  return end_;
}

void LineReader::EndTextAtCtrlZ(char* ctrlZ) {
  const bool padded =
      textmode::AllEndPadding(ctrlZ + 1, static_cast<std::size_t>(end_ - ctrlZ - 1));
  end_ = scan_ = ctrlZ;
  PlaceSentinel();
  // The search reaches a Ctrl-Z before more is read: the source has not ended.
  sourceEnded_ = true;
  if (!padded) {
    endFailure_ = ReadFailure{ReadFailure::kDataAfterCtrlZ};
    return;
  }
  // The rest of the source decides: end padding up to its end, or damage.
  char ahead[4096];
  for (;;) {
    const long n = source_->Read(ahead, sizeof ahead);
    if (n == 0) return;
    if (n < 0) {
      SourceFailed();
      return;
    }
    if (!textmode::AllEndPadding(ahead, static_cast<std::size_t>(n))) {
      endFailure_ = ReadFailure{ReadFailure::kDataAfterCtrlZ};
      return;
    }
  }
}

void LineReader::ReadMore() {
  if (static_cast<std::size_t>(readEnd() - end_) < kMinimumRead) {
    // The line before the one being read stays where the caller sees it: both
    // move, at most kKeptSize bytes.
    const bool keepPrevious = previous_.text != kNoLine.text;
    char* const keep = keepPrevious ? block_ + (previous_.text - block_) : next_;
    const std::size_t kept = static_cast<std::size_t>(end_ - keep);
    char* const to = readStart() - kept;
    std::memmove(to, keep, kept);
    const std::ptrdiff_t shift = to - keep;
    next_ += shift;
    scan_ += shift;
    end_ = readStart();
    if (keepPrevious) previous_.text += shift;
  }
  const long n = source_->Read(end_, static_cast<std::size_t>(readEnd() - end_));
  if (n < 0) {
    SourceFailed();
  } else if (n == 0) {
    sourceEnded_ = true;
  } else {
    end_ += n;
  }
  PlaceSentinel();
}

LineReader::LineRead LineReader::ReadLineFrom(std::size_t longest, char* found) {
  line_ = kNoLine;
  if (stopped_) return failure_.kind == ReadFailure::kNone ? LineRead::kEnd : LineRead::kFailed;
  for (;;) {
    char* const lf = LineEndAt(found);
    if (lf != end_) {
      char* const end = textmode::LineTextEnd(next_, lf);
      if (static_cast<std::size_t>(end - next_) > longest) {
        return Stop(ReadFailure{ReadFailure::kLineTooLong});
      }
      TakeLine(end, lf + 1);
      return LineRead::kLine;
    }
    const std::size_t length = static_cast<std::size_t>(end_ - next_);
    if (!sourceEnded_) {
      // The line's text should an LF come next: a CR at the end of what has
      // been read may be the first half of a CR LF.
      const std::size_t counted =
          static_cast<std::size_t>(textmode::LineTextEnd(next_, end_) - next_);
      if (counted > longest) return Stop(ReadFailure{ReadFailure::kLineTooLong});
      ReadMore();
      found = textmode::FindLineEnd(scan_, end_);
      continue;
    }
    // The end of the text: a CR before it is data.
    if (length > longest) return Stop(ReadFailure{ReadFailure::kLineTooLong});
    if (endFailure_.kind != ReadFailure::kNone || length == 0) return Stop(endFailure_);
    TakeLine(end_, end_);
    // The zero that ends the last line stands where the sentinel stood: no
    // search may follow it.
    Stop(ReadFailure{});
    return LineRead::kLine;
  }
}

bool LineReader::ReadText(char*& begin, char*& end) {
  line_ = previous_ = kNoLine;
  while (!stopped_) {
    char* const lf = LineEndAt(textmode::FindLineEnd(scan_, end_));
    begin = next_;
    if (lf != end_ && textmode::LineTextEnd(next_, lf) != lf) {
      // The text before the CR LF; its LF is a piece of its own.
      end = lf - 1;
      next_ = scan_ = lf;
    } else if (lf != end_) {
      end = next_ = scan_ = lf + 1;
    } else {
      // A CR at the end of what has been read may be the first half of a CR LF.
      end = sourceEnded_ ? end_ : textmode::LineTextEnd(next_, end_);
      next_ = end;
    }
    if (end > begin) return true;
    if (lf != end_) continue;
    if (!sourceEnded_) {
      ReadMore();
    } else {
      Stop(endFailure_);
    }
  }
  return false;
}

}  // namespace textfile
