#pragma once
// The developer's log. Start-up leaves it switched off; then every call does nothing.
#include "platform/WinTypes.h"

void DebugLogInit(int bEnable, const char* path);
bool IsDebugLogEnabled();
void DebugLog(const char* text);
void DebugLogText(const char* text);
void DebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// DebugPrintf, then the fatal-error path towards hWnd.
void DebugPrintfFatal(HWND hWnd, const char* format, ...) __attribute__((format(printf, 2, 3)));
// An error box, only while the debug log is enabled.
void DebugErrorBoxf(const char* format, ...) __attribute__((format(printf, 1, 2)));
