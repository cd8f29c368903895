#include "textfile/LineReader.h"

#include <cstring>

#include "textfile/TextModeBytes.h"

namespace textfile {

void LineReader::Start(decoding::ByteSource* source) {
  source_ = source;
  endKind_ = source != nullptr ? End::kNotYet : End::kClean;
  endFailure_ = lineFailure_ = ReadFailure::kNone;
  heldCR_ = false;
  next_ = end_ = block_;
}

ReadFailure LineReader::failure() const {
  if (lineFailure_ != ReadFailure::kNone) return lineFailure_;
  return textFailed() ? endFailure_ : ReadFailure::kNone;
}

decoding::Failure LineReader::sourceFailure() const {
  return source_ != nullptr ? source_->failure() : decoding::Failure::kNone;
}

// True when a Ctrl-Z is the end marker of the text (textmode::kCtrlZ), false
// when it marks a damaged file or the source fails behind it (endFailure_
// says which): `rest`, the rest of the block after it, and the rest of the
// source are read ahead for that.
bool LineReader::CtrlZEndsTheText(const char* rest, std::size_t size) {
  endFailure_ = ReadFailure::kDataAfterCtrlZ;
  if (!textmode::AllEndPadding(rest, size)) return false;
  char ahead[4096];
  for (;;) {
    const long n = source_->Read(ahead, sizeof ahead);
    if (n == 0) break;
    if (n < 0) {
      endFailure_ = ReadFailure::kSource;
      return false;
    }
    if (!textmode::AllEndPadding(ahead, static_cast<std::size_t>(n))) return false;
  }
  endFailure_ = ReadFailure::kNone;
  return true;
}

bool LineReader::Fill() {
  while (next_ == end_ && endKind_ == End::kNotYet) {
    std::size_t size = 0;
    if (heldCR_) block_[size++] = '\r';
    const long n = source_->Read(block_ + size, kBlockSize - size);
    if (n < 0) {
      endKind_ = End::kFailed;
      endFailure_ = ReadFailure::kSource;
    } else if (n == 0) {
      endKind_ = End::kClean;
    } else {
      const char* const fresh = block_ + size;
      const std::size_t read = static_cast<std::size_t>(n);
      const std::size_t text = textmode::TextBeforeCtrlZ(fresh, read);
      if (text < read) {
        endKind_ = CtrlZEndsTheText(fresh + text + 1, read - text - 1) ? End::kClean : End::kFailed;
      }
      size += text;
    }
    size = textmode::DropCRBeforeLF(block_, size, endKind_ == End::kNotYet, heldCR_);
    next_ = block_;
    end_ = block_ + size;
  }
  return next_ < end_;
}

LineReader::LineRead LineReader::ReadLine(char* line, std::size_t limit, std::size_t& length) {
  length = 0;
  std::size_t stored = 0;
  while (lineFailure_ == ReadFailure::kNone) {
    // Most lines lie within the text already read: Fill is asked only at its end.
    if (next_ == end_ && !Fill()) {
      if (textFailed()) {
        lineFailure_ = endFailure_;
        break;
      }
      line[stored] = '\0';
      length = stored;
      return stored > 0 ? LineRead::kLine : LineRead::kEnd;
    }
    const std::size_t available = static_cast<std::size_t>(end_ - next_);
    const char* const lf = static_cast<const char*>(std::memchr(next_, '\n', available));
    const std::size_t take = lf != nullptr ? static_cast<std::size_t>(lf - next_) : available;
    if (take > limit - 1 - stored) {
      lineFailure_ = ReadFailure::kLineTooLong;
      break;
    }
    std::memcpy(line + stored, next_, take);
    stored += take;
    if (lf != nullptr) {
      next_ += take + 1;
      line[stored] = '\0';
      length = stored;
      return LineRead::kLine;
    }
    next_ = end_;
  }
  line[0] = '\0';
  return LineRead::kFailed;
}

}  // namespace textfile
