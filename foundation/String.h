#pragma once
// The program's string: Shift-JIS bytes in a standard string, and the printf-style formatters.
#include <cstdarg>
#include <cstddef>
#include <string>

class cString : public std::string {
 public:
  using std::string::string;
  cString() = default;
  cString(const std::string& text) : std::string(text) {}
  cString(std::string&& text) : std::string(std::move(text)) {}

  // Cuts the text at its first NUL byte and returns the remaining length in bytes.
  int GetLength();
  // Byte substring: a negative start shortens the count; a negative count or one past the end
  // takes the rest; a start past the end or a count of 0 gives the empty string.
  cString Mid(int start, int count) const;
};

// A scratch string of the front end (UI thread), in which lists of files are put together.
extern cString strWork;

// Formatted texts are cut to this many bytes including the NUL, never written past it.
constexpr int kFormatBufferSize = 5120;

// Formats into buffer, cutting the text to fit; an unformattable text gives the empty string.
void StrFormatV(char* buffer, std::size_t size, const char* format, va_list args);

void StrFormat(cString& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
cString& StrFormatAppend(cString& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// 1 when the byte at text is a Shift-JIS lead byte followed by a valid trail byte.
int IsDBCSPair(const char* text);
bool IsSjisLeadByte(unsigned char c);
// Characters of a Shift-JIS text: a double-byte pair counts once, a line feed not at all.
int CountChars(const char* text);
