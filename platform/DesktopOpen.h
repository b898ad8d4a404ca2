#pragma once
// Opening a folder in the desktop's file manager.
#include <filesystem>

// Runs "xdg-open" on the folder and does not wait for it; nothing is reported when it is
// missing or fails, and nothing it prints reaches the terminal.
void OpenFolderOnDesktop(const std::filesystem::path& folder);
