#include "project/DataFolder.h"

#include <filesystem>
#include <system_error>

#include "foundation/Files.h"
#include "foundation/GamePath.h"
#include "platform/MessageBox.h"
#include "project/Paths.h"

namespace fs = std::filesystem;

namespace {

// Where the copy is made before it is renamed to "data": an interrupted copy is never taken for
// the data folder, and the next start removes it.
constexpr const char* kCopyFolder = ".data-copy";
// Deeper trees than this are taken for a loop of folder links.
constexpr int kMaxCopyDepth = 64;

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

// Copies the contents of one folder into an existing one: folders and regular files only (links
// followed); anything else fails the copy.
bool CopyContents(const fs::path& from, const fs::path& to, int depth) {
  if (depth > kMaxCopyDepth) return false;
  std::error_code ec;
  fs::directory_iterator it(from, ec);
  if (ec) return false;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return false;
    const fs::path target = to / it->path().filename();
    const fs::file_status status = fs::status(it->path(), ec);
    if (ec) return false;
    if (fs::is_directory(status)) {
      if (!fs::create_directory(target, ec) || !CopyContents(it->path(), target, depth + 1)) return false;
    } else if (!fs::is_regular_file(status) || !fs::copy_file(it->path(), target, ec)) {
      return false;
    }
  }
  return !ec;
}

// Copies "default\" to a fresh temporary folder, then renames it to "data".
bool CopyDefaultData(const fs::path& source) {
  const fs::path destination = GamePathToDisk(strPath[PATH_DATA]);
  const fs::path temporary = destination.parent_path() / kCopyFolder;
  std::error_code ec;
  fs::remove_all(temporary, ec);
  bool ok = !ec && fs::create_directory(temporary, ec) && CopyContents(source, temporary, 0);
  if (ok) {
    fs::rename(temporary, destination, ec);
    ok = !ec;
  }
  if (!ok) fs::remove_all(temporary, ec);
  NoteDiskChange(destination);
  return ok;
}

}  // namespace

int PrepareDataFolder(HWND hWnd) {
  if (IsFolder(GamePathToDisk(strPath[PATH_DATA]))) return 1;
  const fs::path source = GamePathToDisk(strPath[PATH_DEFAULT]);
  if (!IsFolder(source)) return 0;
  if (MessageBoxA(hWnd, "データが存在しません！デフォルトデータを作成しますか？\n", "デフォルトデータ作成の確認",
                  MB_YESNO) != IDYES)
    return 0;
  return CopyDefaultData(source) ? 1 : 0;
}

void CreateWorkFolders() {
  for (const char* const* folder = tblWorkFolder; *folder; ++folder) CreateFolder(*folder);
}
