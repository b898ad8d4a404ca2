#pragma once
// The report file: every failure of the run is written down here. Each line is appended by
// reopening the file, so the report is complete on disk after every call. Lines are stored in
// UTF-8 with CR LF line ends.
#include <filesystem>

// Creates or empties the report file; the path is made absolute and kept for the run. 0 on failure.
int ReportInit(const char* path);
const std::filesystem::path& ReportPath();

// The text is written as it is, a percent sign included.
int ReportText(const char* text);
int ReportPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formatted into 1024 bytes; also written to the debug log.
int ReportPrintfDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Also written to standard error, in UTF-8: for a failure the user should hear of even when the
// program runs without a window and shows no box.
int ReportPrintfConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));
// As ReportPrintfDebug, then shown in an error box.
int ReportPrintfBox(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Text-mode line ends: every LF becomes CR LF, and the text is converted to UTF-8.
std::string ToTextFileLine(const char* sjisText);
