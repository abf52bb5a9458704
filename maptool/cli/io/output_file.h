#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <streambuf>

namespace maptool {

// A buffered stream onto a file descriptor whose every write is checked:
// the first failure is kept with the system's error number and everything
// after it is dropped, so that a command that goes on writing into a full
// disk costs nothing and the failure is reported once, at the end.
class OutputFile : public std::ostream {
 public:
  // Writes to `fd`, which Close() closes.
  explicit OutputFile(int fd);
  ~OutputFile() override;

  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Writes out what is buffered and closes the descriptor. Returns the
  // error number of the first write, flush or close that failed, 0 when
  // none did. A descriptor that was never open and never written to is no
  // failure. Only the first call does anything.
  int Close();

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(int fd);

    int fd() const { return fd_; }
    int error() const { return error_; }
    bool has_written() const { return has_written_; }
    // Writes out what is buffered; false after any failure.
    bool Drain();

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize size) override;
    int sync() override;

   private:
    bool WriteAll(const char* bytes, std::size_t size);

    int fd_;
    int error_ = 0;
    bool has_written_ = false;
    // Large enough that writing a big listing costs few system calls.
    std::array<char, std::size_t{1} << 16> bytes_{};
  };

  Buffer buffer_;
  bool is_closed_ = false;
  int close_error_ = 0;
};

}  // namespace maptool
