#pragma once
// The desktop's clipboard as text, UTF-8.
#include <string>
#include <string_view>

// Empty when the clipboard holds no text.
std::string GetClipboardUtf8();
void SetClipboardUtf8(std::string_view utf8);
