/*
 * Turns each buffered LF into CR LF in the wire buffer and writes the result.
 */
#include "textfile/LineWriter.h"

#include "textfile/TextModeBytes.h"

namespace textfile {

bool LineWriter::WriteTranslated(std::size_t buffered) {
  const std::size_t wire = textmode::LFToCRLF(buffer_, buffered, wire_);
  return platform::rawfile::WriteAll(fd_, wire_, wire);
}

}  // namespace textfile
