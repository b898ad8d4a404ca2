#include "app/ShowInExplorer.h"

#include "foundation/GamePath.h"
#include "foundation/PathName.h"
#include "foundation/String.h"
#include "platform/DesktopOpen.h"

void ShowInExplorer(const char* path, HWND) {
  // The folder with its backslash; a trail byte 0x5C is not one.
  cString folder = path ? path : "";
  cString name = folder;
  StripFolderStr(name);
  folder.resize(folder.size() - name.size());
  const std::filesystem::path disk = GamePathToDisk(folder.empty() ? "." : folder.c_str());
  std::error_code error;
  if (!disk.empty()) OpenFolderOnDesktop(std::filesystem::absolute(disk, error));
}
