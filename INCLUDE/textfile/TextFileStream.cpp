/*
 * Maps std::fstream open modes onto raw file access, then wires the descriptor into either the
 * reading chain (file bytes, decoded input, line reader) or the line writer. The get area points
 * into the line reader's own text and is refilled on underflow. The put area is the writer's
 * buffer, emptied by FlushOutput on overflow, sync and close. Open refuses while a file is already
 * open, so each open must be paired with a close.
 */
#include "textfile/TextFileStream.h"

#include "platform/FileIdentity.h"
#include "platform/RawFile.h"

namespace textfile {

namespace {

// The modes of std::fstream that a text-mode file can honour as it means them.
bool AccessFor(std::ios_base::openmode mode, platform::rawfile::Access& access) {
  using std::ios_base;
  // Only these exact mode sets are accepted: in|binary or in|out, for example, match none of them
  // and are refused below.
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

}  // namespace

TextFileBuf::~TextFileBuf() { close(); }

bool TextFileBuf::open(const char* name, std::ios_base::openmode mode) {
  platform::rawfile::Access access = platform::rawfile::Access::kRead;
  if (is_open() || !AccessFor(mode, access)) return false;
  fd_ = platform::rawfile::Open(name, access);
  if (fd_ < 0) return false;
  reading_ = access == platform::rawfile::Access::kRead;
  writing_ = !reading_;
  // When writing, the reading chain is started with -1 and null; underflow and ReadLine test
  // reading_ before they touch it.
  file_.Start(reading_ ? fd_ : -1);
  input_.Start(reading_ ? &file_ : nullptr);
  reader_.Start(reading_ ? &input_ : nullptr);
  setg(nullptr, nullptr, nullptr);
  if (writing_) {
    writer_.Start(fd_);
    setp(writer_.buffer(), writer_.buffer() + kOutputSize);
  } else {
    setp(nullptr, nullptr);
  }
  return true;
}

bool TextFileBuf::close() {
  if (!is_open()) return false;
  // The descriptor is closed even when the flush fails, and either failure makes the result false.
  bool ok = !writing_ || FlushOutput();
  if (!platform::rawfile::Close(fd_)) ok = false;
  fd_ = -1;
  file_.Start(-1);
  input_.Start(nullptr);
  reader_.Start(nullptr);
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
  char* begin = nullptr;
  char* end = nullptr;
  if (!reading_ || !reader_.ReadText(begin, end)) {
    setg(nullptr, nullptr, nullptr);
    return traits_type::eof();
  }
  // The get area is the reader's text in place, with no copy; ReadLine later gives back whatever
  // gptr has not yet taken.
  setg(begin, begin, end);
  return traits_type::to_int_type(*gptr());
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

// The base is built with no buffer because buf_ does not exist yet; it is attached here, once
// members are constructed.
TextFileStream::TextFileStream() : std::iostream(nullptr) { rdbuf(&buf_); }

TextFileStream::TextFileStream(const char* name, std::ios_base::openmode mode) : TextFileStream() {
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
