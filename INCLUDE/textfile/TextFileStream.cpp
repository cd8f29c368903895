#include "textfile/TextFileStream.h"

#include <cstring>

#include "decoding/DecodedInput.h"
#include "platform/FileIdentity.h"
#include "platform/RawFile.h"
#include "textfile/TextModeBytes.h"

namespace textfile {

namespace {

// The modes of std::fstream that a text-mode file can honour as it means them.
bool AccessFor(std::ios_base::openmode mode, platform::rawfile::Access& access) {
  using std::ios_base;
  if (mode == ios_base::in) {
    access = platform::rawfile::Access::kRead;
  } else if (mode == ios_base::out || mode == (ios_base::out | ios_base::trunc)) {
    access = platform::rawfile::Access::kWriteTruncate;
  } else if (mode == (ios_base::out | ios_base::app) || mode == ios_base::app) {
    access = platform::rawfile::Access::kWriteAppend;
  } else {
    return false;
  }
  return true;
}

// True when a Ctrl-Z is the end marker of the file (textmode::kCtrlZ), false
// when it marks a damaged file: `rest`, the rest of the block after it, and
// the rest of the file are read ahead for that.
bool CtrlZEndsTheFile(decoding::DecodedInput& source, const char* rest, std::size_t size) {
  if (!textmode::AllEndPadding(rest, size)) return false;
  char block[4096];
  for (;;) {
    const long n = source.Read(block, sizeof block);
    if (n == 0) return true;
    if (n < 0 || !textmode::AllEndPadding(block, static_cast<std::size_t>(n))) return false;
  }
}

}  // namespace

TextFileBuf::~TextFileBuf() { close(); }

bool TextFileBuf::open(const char* name, std::ios_base::openmode mode) {
  platform::rawfile::Access access = platform::rawfile::Access::kRead;
  if (is_open() || !AccessFor(mode, access)) return false;
  fd_ = platform::rawfile::Open(name, access);
  if (fd_ < 0) return false;
  reading_ = access == platform::rawfile::Access::kRead;
  writing_ = !reading_;
  source_.Start(reading_ ? fd_ : -1);
  endKind_ = End::kNotYet;
  lineFailed_ = false;
  heldCR_ = false;
  setg(input_, input_, input_);
  if (writing_) {
    setp(output_, output_ + kOutputSize);
  } else {
    setp(nullptr, nullptr);
  }
  return true;
}

bool TextFileBuf::close() {
  if (!is_open()) return false;
  bool ok = !writing_ || FlushOutput();
  if (!platform::rawfile::Close(fd_)) ok = false;
  fd_ = -1;
  source_.Start(-1);
  reading_ = writing_ = false;
  setg(nullptr, nullptr, nullptr);
  setp(nullptr, nullptr);
  return ok;
}

bool TextFileBuf::SameFileAs(const char* name) const {
  return is_open() && platform::SameFile(fd_, name);
}

TextFileBuf::int_type TextFileBuf::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (!reading_ || !FillInput()) return traits_type::eof();
  return traits_type::to_int_type(*gptr());
}

bool TextFileBuf::FillInput() {
  while (endKind_ == End::kNotYet) {
    std::size_t size = 0;
    if (heldCR_) input_[size++] = '\r';
    const long n = source_.Read(input_ + size, kInputSize - size);
    if (n < 0) {
      endKind_ = End::kFailed;
    } else if (n == 0) {
      endKind_ = End::kClean;
    } else {
      const char* const fresh = input_ + size;
      const std::size_t read = static_cast<std::size_t>(n);
      const std::size_t text = textmode::TextBeforeCtrlZ(fresh, read);
      if (text < read) {
        endKind_ = CtrlZEndsTheFile(source_, fresh + text + 1, read - text - 1) ? End::kClean
                                                                             : End::kFailed;
      }
      size += text;
    }
    size = textmode::DropCRBeforeLF(input_, size, endKind_ == End::kNotYet, heldCR_);
    if (size > 0) {
      setg(input_, input_, input_ + size);
      return true;
    }
  }
  setg(input_, input_, input_);
  return false;
}

TextFileBuf::LineRead TextFileBuf::ReadLine(char* line, std::size_t limit, std::size_t& length) {
  length = 0;
  std::size_t stored = 0;
  while (reading_ && !lineFailed_) {
    if (gptr() == egptr() && !FillInput()) {
      if (readFailed()) break;
      line[stored] = '\0';
      length = stored;
      return stored > 0 ? LineRead::kLine : LineRead::kEnd;
    }
    const char* const begin = gptr();
    const std::size_t available = static_cast<std::size_t>(egptr() - begin);
    const char* const lf = static_cast<const char*>(std::memchr(begin, '\n', available));
    const std::size_t take = lf != nullptr ? static_cast<std::size_t>(lf - begin) : available;
    if (take > limit - 1 - stored) break;
    std::memcpy(line + stored, begin, take);
    stored += take;
    if (lf != nullptr) {
      setg(eback(), const_cast<char*>(lf) + 1, egptr());
      line[stored] = '\0';
      length = stored;
      return LineRead::kLine;
    }
    setg(eback(), egptr(), egptr());
  }
  lineFailed_ = true;
  line[0] = '\0';
  return LineRead::kFailed;
}

bool TextFileBuf::WriteLine(const char* line, std::size_t length) {
  return writing_ && FlushOutput() && WriteTranslated(line, length, true);
}

TextFileBuf::int_type TextFileBuf::overflow(int_type c) {
  if (!writing_ || !FlushOutput()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int TextFileBuf::sync() {
  if (!writing_) return 0;
  return FlushOutput() ? 0 : -1;
}

bool TextFileBuf::FlushOutput() {
  const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
  setp(output_, output_ + kOutputSize);
  return size == 0 || WriteTranslated(output_, size, false);
}

// Writes `text` translated, in pieces that fit the wire buffer, and a line end
// after it when asked: one write call when it all fits.
bool TextFileBuf::WriteTranslated(const char* text, std::size_t size, bool lineEnd) {
  for (;;) {
    const std::size_t piece = size < kOutputSize ? size : kOutputSize;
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

TextFileStream::TextFileStream() : std::iostream(nullptr) { rdbuf(&buf_); }

TextFileStream::TextFileStream(const char* name, std::ios_base::openmode mode)
    : TextFileStream() {
  open(name, mode);
}

void TextFileStream::open(const char* name, std::ios_base::openmode mode) {
  if (buf_.open(name, mode)) {
    clear();
  } else {
    setstate(failbit);
  }
}

void TextFileStream::close() {
  if (!buf_.close()) setstate(failbit);
}

}  // namespace textfile
