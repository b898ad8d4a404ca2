#pragma once
// Showing a file in the desktop's file manager.
#include <filesystem>
#include <string>

// Asks the file manager on the session bus to show the file selected
// (org.freedesktop.FileManager1.ShowItems with its URI, sent by "dbus-send"); when no file
// manager answers, or there is no bus, opens the file's folder with "xdg-open". Returns at once:
// the work runs in a process of its own, which the system reaps. Nothing is reported when
// either program is missing or fails, and nothing they print reaches the terminal.
void ShowFileOnDesktop(const std::filesystem::path& file);

// "file://" and the absolute path, every byte but the unreserved characters and "/"
// percent-encoded (so that a comma never splits the URI in a list).
std::string FileUri(const std::filesystem::path& absolutePath);
