#include "textfile/LineWriter.h"

#include "platform/RawFile.h"
#include "textfile/TextModeBytes.h"

namespace textfile {

// Writes `text` translated, in pieces that fit the wire buffer, and a line end
// after it when asked: one write call when it all fits.
bool LineWriter::WriteTranslated(const char* text, std::size_t size, bool lineEnd) {
  for (;;) {
    const std::size_t piece = size < kBufferSize ? size : kBufferSize;
    std::size_t wire = textmode::LFToCRLF(text, piece, wire_);
    text += piece;
    size -= piece;
    if (size == 0 && lineEnd) {
      wire_[wire++] = '\r';
      wire_[wire++] = '\n';
    }
    if (wire > 0 && !platform::rawfile::WriteAll(fd_, wire_, wire)) return false;
    if (size == 0) return true;
  }
}

}  // namespace textfile
