#pragma once
// Game paths are Shift-JIS texts with '\' (or '/') separators, matched the way Windows matches
// names. This maps one to the file on disk.
#include <filesystem>
#include <string_view>

// The disk path of an existing file or folder, or, when none exists, the path where a new one
// of that name would go (existing folders matched, the rest converted as written).
std::filesystem::path GamePathToDisk(std::string_view gamePath);
