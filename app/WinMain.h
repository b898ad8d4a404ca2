#pragma once
#include <string>
#include <vector>

// The program: start-up, the game, shutdown. Returns the process exit code.
int WinMain(const std::vector<std::string>& args);
