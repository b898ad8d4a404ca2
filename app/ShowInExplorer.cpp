/*
 * Converts a game path to a disk path, makes it absolute and normalised, and hands it to the
 * desktop; an empty path or conversion does nothing.
 */
#include "app/ShowInExplorer.h"

#include "foundation/GamePath.h"
#include "platform/DesktopOpen.h"

void ShowInExplorer(const char* path, HWND) {
  if (!path || !*path) return;
  const std::filesystem::path disk = GamePathToDisk(path);
  std::error_code error;
  const std::filesystem::path file = disk.empty() ? disk : std::filesystem::absolute(disk, error);
  if (!file.empty() && !error) ShowFileOnDesktop(file.lexically_normal());
}
