#pragma once
// The stage data's view of the loaded project: database sizes and sword frames from dbProject,
// the test-play switch from sysProject.
#include <filesystem>

// Installs it; stage and palette reads and writes from then on check against the project.
void InstallProjectStageDataHost();

// For the developer tools: loads the databases and the system data of a data folder where they
// exist (missing or damaged files keep the defaults, nothing is reported) and installs the host.
void LoadProjectDataFolder(const std::filesystem::path& dataFolder);
