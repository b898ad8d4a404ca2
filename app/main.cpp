/*
 * Passes the command-line arguments, without the program name, to WinMain and returns its exit
 * code.
 */
#include <string>
#include <vector>

#include "app/WinMain.h"

int main(int argc, char** argv) { return WinMain(std::vector<std::string>(argv + 1, argv + argc)); }
