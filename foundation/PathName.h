#pragma once
// Paths as text: Shift-JIS with '\' separators (game paths also take '/'). A 0x5C byte that is
// the trail byte of a double-byte character belongs to that character and never separates.
// Searches for the extension dot are plain byte searches, so a dot in a folder name counts when
// the file name has none.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/String.h"

// A path buffer of the data model: at most 259 bytes and the NUL.
constexpr int kMaxPath = 260;

// Keeps the text after the last real backslash; one in the last position is not considered.
void StripFolder(char* path);
void StripFolderStr(cString& path);
// Keeps the folder with its trailing backslash; empty without a backslash.
void StripFileName(char* path);
// The source with the text after its last dot replaced by ext, or without the dot and that text
// when ext is null; 0 (destination = source) when it has no dot.
int ChangeExtension(cString& dst, const char* src, const char* ext);
// Removes the last dot and what follows; 0 (unchanged) without a dot.
int RemoveExtension(char* path);
int RemoveExtensionStr(cString& path);
// The text after the last dot; 0 (empty) without a dot.
int GetExtension(cString& dst, const char* path);
// "name (n).ext" from "name.ext"; 0 (destination unchanged) when the source has no extension.
int MakeNumberedName(cString& dst, const char* src, int n);

// A Windows drive ("C:") at the start; such a path names nothing on this system.
bool HasDrivePrefix(std::string_view path);
// Rooted ('\' or '/' first) or on a drive.
bool IsAbsoluteGamePath(std::string_view path);
bool EndsWithSeparator(std::string_view path);
// The names between the real separators ('\' or '/'), empty names left out.
std::vector<std::string> SplitGamePath(std::string_view path);
// "." and ".." resolved by name; above the root a ".." is dropped, above the start of a relative
// path it is kept.
std::vector<std::string> NormalizeParts(const std::vector<std::string>& parts, bool rooted);
