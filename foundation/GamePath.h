#pragma once
// Game paths are Shift-JIS texts with '\' (or '/') separators, matched the way Windows matches
// names. This maps one to the file on disk: each name is tried as it is written (in UTF-8), then
// without regard to case (ASCII and full-width Latin), then against names on disk that are raw
// Shift-JIS bytes. A folder is listed once and its listing kept until the program itself changes
// something in it (NoteDiskChange).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The disk path of an existing file or folder, or, when none exists, the path where a new one
// of that name would go (existing folders matched, the rest converted as written). "." and ".."
// are resolved by name first. Empty for a path on a Windows drive, which names nothing here.
std::filesystem::path GamePathToDisk(std::string_view gamePath);

// The program created, renamed or removed diskPath: the kept listings of its folder, and of
// diskPath itself and everything below it, are read again when next needed.
void NoteDiskChange(const std::filesystem::path& diskPath);

// The Shift-JIS name of a name on disk: a UTF-8 name converted, any other bytes (or a UTF-8 name
// without a Shift-JIS form) taken as they are.
std::string DiskNameToGame(std::string_view diskName);

struct DISKENTRY {
  std::string strName;  // Shift-JIS
  std::filesystem::path diskName;
  bool bFolder = false;
};
// The entries of a folder on disk, read afresh and sorted by name without regard to case; the
// listing is also kept for the resolver. Empty when the folder cannot be read.
std::vector<DISKENTRY> ListDiskFolder(const std::filesystem::path& folder);
