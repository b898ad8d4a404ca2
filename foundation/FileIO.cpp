#include "foundation/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

#include "foundation/GamePath.h"
#include "platform/RegularFile.h"

namespace fs = std::filesystem;

bool ReadWholeGameFile(std::string_view gamePath, std::vector<std::uint8_t>& bytes) {
  return !gamePath.empty() && ReadRegularFile(GamePathToDisk(gamePath), bytes);
}

namespace {

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

// The reason of the first step that failed; none when the file is in place.
std::error_code WriteThroughTemporary(const fs::path& path, std::span<const std::uint8_t> bytes, bool bReadOnly) {
  static std::atomic<unsigned> counter{0};
  // The temporary name does not hold the target's, so that no listing pattern of the target
  // (such as "*.rpl4*") takes a left-over temporary file for one of its own.
  const fs::path temp =
      path.parent_path() / (".varnoke-write-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return LastError();
  std::error_code reason;
  size_t done = 0;
  while (!reason && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n >= 0) done += static_cast<size_t>(n);
    else if (errno != EINTR) reason = LastError();
  }
  if (!reason && bReadOnly && ::fchmod(fd, 0444) != 0) reason = LastError();
  if (!reason && ::fsync(fd) != 0) reason = LastError();
  if (::close(fd) != 0 && !reason) reason = LastError();
  if (!reason) fs::rename(temp, path, reason);
  std::error_code ignored;
  if (reason) fs::remove(temp, ignored);
  return reason;
}

}  // namespace

bool WriteFileAtomic(const fs::path& path, std::span<const std::uint8_t> bytes, bool bReadOnly,
                     std::error_code* pReason) {
  if (path.empty()) {
    if (pReason) *pReason = std::make_error_code(std::errc::invalid_argument);
    return false;
  }
  const std::error_code reason = WriteThroughTemporary(path, bytes, bReadOnly);
  NoteDiskChange(path);
  if (pReason) *pReason = reason;
  return !reason;
}

bool WriteGameFileAtomic(std::string_view gamePath, std::span<const std::uint8_t> bytes) {
  if (gamePath.empty()) return false;
  return WriteFileAtomic(GamePathToDisk(gamePath), bytes);
}
