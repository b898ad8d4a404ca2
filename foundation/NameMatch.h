#pragma once
// How file names compare, as Windows compares them: without regard to the case of ASCII and
// full-width Latin letters. Names are Shift-JIS; a trail byte is never taken for a letter.
#include <string>
#include <string_view>

// The name with ASCII and full-width Latin letters made upper case; equal folds name the same file.
std::string FoldName(std::string_view sjisName);
// Whether the name matches a pattern of '*' (any characters) and '?' (one character, a double-byte
// character counting once), without regard to case.
bool MatchWildcard(std::string_view sjisName, std::string_view pattern);
