#pragma once
// Names the calling thread for the system's tools (top, /proc/PID/task/TID/comm); at most 15
// bytes are kept.

void NameCurrentThread(const char* name);
