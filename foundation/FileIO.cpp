#include "foundation/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "foundation/GamePath.h"

namespace fs = std::filesystem;

bool ReadWholeFile(const fs::path& path, std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::vector<std::uint8_t> data;
  std::uint8_t buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) data.insert(data.end(), buffer, buffer + got);
  const bool ok = !std::ferror(file);
  std::fclose(file);
  if (!ok) return false;
  bytes = std::move(data);
  return true;
}

bool ReadWholeGameFile(std::string_view gamePath, std::vector<std::uint8_t>& bytes) {
  if (gamePath.empty()) return false;
  std::error_code ec;
  fs::path path = GamePathToDisk(gamePath);
  if (!fs::is_regular_file(path, ec)) return false;
  return ReadWholeFile(path, bytes);
}

bool WriteFileAtomic(const fs::path& path, std::span<const std::uint8_t> bytes, bool bReadOnly) {
  if (path.empty()) return false;
  static std::atomic<unsigned> counter{0};
  // The temporary name does not hold the target's, so that no listing pattern of the target
  // (such as "*.rpl4*") takes a left-over temporary file for one of its own.
  const fs::path temp =
      path.parent_path() / (".varnoke-write-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  size_t done = 0;
  while (ok && done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
    } else {
      done += static_cast<size_t>(n);
    }
  }
  if (ok && bReadOnly && ::fchmod(fd, 0444) != 0) ok = false;
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  std::error_code ec;
  if (ok) {
    fs::rename(temp, path, ec);
    ok = !ec;
  }
  if (!ok) fs::remove(temp, ec);
  NoteDiskChange(path);
  return ok;
}

bool WriteGameFileAtomic(std::string_view gamePath, std::span<const std::uint8_t> bytes) {
  if (gamePath.empty()) return false;
  return WriteFileAtomic(GamePathToDisk(gamePath), bytes);
}
