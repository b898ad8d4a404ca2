#pragma once
// The project data that files of a game are read against: the databases, the system data, the
// common palette and the world map of a data folder, where they exist.
#include <filesystem>
#include <string>

void LoadProjectData(const std::filesystem::path& dataFolder);
// The absolute folder that holds the file named by the Shift-JIS game path.
std::filesystem::path FolderOf(const std::string& gamePath);
// The data folder of the project whose "user_data\<folder>\" holds the user file.
std::filesystem::path DataFolderOfUserFile(const std::string& gamePath);
