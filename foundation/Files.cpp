/*
 * Maps game paths to disk paths through GamePathToDisk and answers each question with 1 or 0,
 * without exceptions, because every filesystem call takes an error code. Deleting and creating
 * report the change through NoteDiskChange, so later path lookups see it. Listing always reads the
 * folder afresh through ListDiskFolder.
 */
#include "foundation/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "foundation/GamePath.h"
#include "foundation/NameMatch.h"
#include "foundation/PathName.h"

namespace fs = std::filesystem;

namespace {

fs::path DiskPath(const char* path) {
  if (!path || !*path) return {};
  return GamePathToDisk(path);
}

void ToFileTime(const struct statx_timestamp& time, FILETIME* out) {
  if (!out) return;
  // Seconds between the Windows epoch and the Unix epoch; a tick is 100 ns, so tv_sec 0 becomes
  // 11644473600 × 10,000,000 = 116444736000000000 ticks.
  constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600LL;
  const std::uint64_t ticks =
      static_cast<std::uint64_t>(time.tv_sec + kSecondsFrom1601To1970) * 10000000ULL + time.tv_nsec / 100;
  out->dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
  out->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
}

bool IsReadOnly(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(file, ec);
  // symlink_status looks at the link itself, so a symbolic link never counts as read-only and is
  // removed whatever its target's mode.
  return !ec && !fs::is_symlink(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none;
}

bool DeleteTree(const fs::path& folder) {
  for (const DISKENTRY& entry : ListDiskFolder(folder)) {
    const fs::path path = folder / entry.diskName;
    std::error_code ec;
    // A link to a folder is not a folder under symlink_status, so it is removed as a link and its
    // target is left alone.
    if (fs::is_directory(fs::symlink_status(path, ec))) {
      if (!DeleteTree(path)) return false;
    } else if (IsReadOnly(path) || !fs::remove(path, ec)) {
      return false;
    }
  }
  std::error_code ec;
  return fs::remove(folder, ec);
}

}  // namespace

int FileExists(const char* path) {
  const fs::path disk = DiskPath(path);
  std::error_code ec;
  return !disk.empty() && fs::exists(fs::status(disk, ec)) ? 1 : 0;
}

int GetFileTimes(const char* path, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite) {
  const fs::path disk = DiskPath(path);
  std::error_code ec;
  if (disk.empty() || !fs::is_regular_file(disk, ec)) return 0;
  const int fd = ::open(disk.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  struct statx info {};
  // The times are read from the open descriptor (AT_EMPTY_PATH); a file system without a birth
  // time leaves STATX_BTIME out of stx_mask.
  const bool ok = ::statx(fd, "", AT_EMPTY_PATH, STATX_ATIME | STATX_MTIME | STATX_BTIME, &info) == 0;
  ::close(fd);
  if (!ok) return 0;
  ToFileTime((info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime, creation);
  ToFileTime(info.stx_atime, lastAccess);
  ToFileTime(info.stx_mtime, lastWrite);
  return 1;
}

int DeleteFolderTree(const char* folder) {
  const fs::path disk = DiskPath(folder);
  std::error_code ec;
  if (disk.empty() || !fs::is_directory(fs::symlink_status(disk, ec))) return 0;
  const bool deleted = DeleteTree(disk);
  NoteDiskChange(disk);
  return deleted ? 1 : 0;
}

int ListFiles(cVector<cString>& list, const char* folder, const char* ext) {
  cString prefix(folder ? folder : "");
  if (!prefix.empty() && !EndsWithSeparator(prefix)) prefix += '\\';
  const cString pattern = cString("*.") + (ext ? ext : "");
  // An empty folder lists the current disk folder, and the names are then appended without a
  // prefix.
  const fs::path disk = prefix.empty() ? fs::path(".") : GamePathToDisk(prefix);
  std::error_code ec;
  if (disk.empty() || !fs::is_directory(disk, ec)) return 0;
  int found = 0;
  for (const DISKENTRY& entry : ListDiskFolder(disk)) {
    if (!MatchWildcard(entry.strName, pattern)) continue;
    list.push_back(prefix + entry.strName);
    found = 1;
  }
  return found;
}

int FindNewestNumbered(cString& dst, const char* path, const char* ext) {
  cString base;
  ChangeExtension(base, path ? path : "", ext);
  cString name;
  for (int n = 999; n >= 0; --n) {
    // The three digits are written one by one, so n = 42 gives base + "_042". Counting down finds
    // the highest number first, after up to 1000 existence checks.
    StrFormat(name, "%s_%d%d%d", base.c_str(), n / 100, n / 10 % 10, n % 10);
    if (FileExists(name.c_str())) {
      dst = name;
      return 1;
    }
  }
  return 0;
}

int FindNewestNumberedStr(cString& path, const char* ext) {
  // This is a copy because path is both the source and the destination.
  const cString source = path;
  return FindNewestNumbered(path, source.c_str(), ext);
}

int CreateFolder(const char* path) {
  const fs::path disk = DiskPath(path);
  if (disk.empty()) return 0;
  std::error_code ec;
  // create_directory answers false for a folder that already exists, so that case returns 0 as
  // well.
  if (!fs::create_directory(disk, ec)) return 0;
  NoteDiskChange(disk);
  return 1;
}
