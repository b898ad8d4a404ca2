/*
 * Reads a whole regular file into a vector and returns false when it cannot be opened, is not a
 * regular file, or a read fails.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Closes the descriptor when it goes out of scope, on every return path; copying is deleted so it
// is closed once.
class cFd {
 public:
  explicit cFd(int fd) : m_fd(fd) {}
  ~cFd() {
    if (m_fd >= 0) ::close(m_fd);
  }
  cFd(const cFd&) = delete;
  cFd& operator=(const cFd&) = delete;
  int Get() const { return m_fd; }

 private:
  int m_fd;
};

}  // namespace

bool ReadRegularFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
  // Without O_NONBLOCK opening a pipe would wait for a writer.
  const cFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat info {};
  if (fd.Get() < 0 || ::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return false;
  // Sized from fstat once, so a file that grows later is not read beyond that size.
  std::vector<std::uint8_t> data(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t got = ::read(fd.Get(), data.data() + done, data.size() - done);
    // A read cut short by a signal is retried.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;  // the file has shrunk since it was opened
    done += static_cast<std::size_t>(got);
  }
  // Trims the buffer when the file shrank.
  data.resize(done);
  bytes = std::move(data);
  return true;
}
