#pragma once
// The first-start preparation of the project folder: "data\" made from the factory copy
// "default\" when the user agrees, and the working folders that start-up creates.
#include "platform/WinTypes.h"

// 1 when "data\" exists or has just been made from "default\"; 0 when it is missing and cannot
// or may not be made. A failed copy leaves no "data\" behind.
int PrepareDataFolder(HWND hWnd);
// Creates every folder of tblWorkFolder in order; existing folders and failures are ignored.
void CreateWorkFolders();
