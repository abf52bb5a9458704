/*
 * Implements OutputFile's stream buffer: bytes gather in a 64 KiB array and reach the descriptor
 * through toolkit::platform::WriteAll when the array fills, on flush and on Close. The first
 * failing write leaves its error number in error_, after which WriteAll does nothing, so later
 * output is dropped and Close reports that first error.
 */
#include "maptool/cli/io/output_file.h"

#include <cerrno>
#include <cstring>

#include "toolkit/core/platform/platform.h"

namespace maptool {

OutputFile::Buffer::Buffer(int fd) : fd_(fd) {
  setp(bytes_.data(), bytes_.data() + bytes_.size());
}

bool OutputFile::Buffer::WriteAll(const char* bytes, std::size_t size) {
  if (error_ != 0) return false;
  // Set even when the write then fails, so that Close can tell a descriptor that was never used
  // from one that failed.
  has_written_ = has_written_ || size > 0;
  error_ = toolkit::platform::WriteAll(fd_, bytes, static_cast<qint64>(size));
  return error_ == 0;
}

bool OutputFile::Buffer::Drain() {
  const bool is_written =
      WriteAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  // What could not be written is dropped, as everything after it will be.
  setp(bytes_.data(), bytes_.data() + bytes_.size());
  return is_written;
}

OutputFile::Buffer::int_type OutputFile::Buffer::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    // A flush-only call; any value other than eof tells the stream it succeeded.
    return traits_type::not_eof(c);
  }
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize OutputFile::Buffer::xsputn(const char* text,
                                           std::streamsize size) {
  if (error_ != 0) return 0;
  const auto room = static_cast<std::streamsize>(epptr() - pptr());
  if (size <= room) {
    std::memcpy(pptr(), text, static_cast<std::size_t>(size));
    pbump(static_cast<int>(size));
    return size;
  }
  // More than fits: what is buffered goes first, then the text itself.
  if (!Drain() || !WriteAll(text, static_cast<std::size_t>(size))) return 0;
  return size;
}

int OutputFile::Buffer::sync() { return Drain() ? 0 : -1; }

OutputFile::OutputFile(int fd) : std::ostream(nullptr), buffer_(fd) {
  rdbuf(&buffer_);
}

OutputFile::~OutputFile() { Close(); }

int OutputFile::Close() {
  if (is_closed_) return close_error_;
  is_closed_ = true;
  buffer_.Drain();
  int error = buffer_.error();
  const int closed = toolkit::platform::Close(buffer_.fd());
  if (closed != 0 && error == 0) {
    // A descriptor the program was started without fails only the writes.
    if (closed != EBADF || buffer_.has_written()) error = closed;
  }
  close_error_ = error;
  return error;
}

}  // namespace maptool
