#pragma once
// Conversion between the program's Shift-JIS (code page 932) text and UTF-8 at the edges.
#include <optional>
#include <string>
#include <string_view>

// Bytes that are not valid code page 932 become U+FFFD.
std::string SjisToUtf8(std::string_view sjis);
// Characters without a code page 932 form become '?'.
std::string Utf8ToSjis(std::string_view utf8);
// Exact conversions: nothing when the text does not convert without loss.
std::optional<std::string> SjisToUtf8Exact(std::string_view sjis);
std::optional<std::string> Utf8ToSjisExact(std::string_view utf8);
