/*
 * Implements the cString helpers that treat text as ending at its first NUL, the bounded printf
 * formatters, and Shift-JIS character counting.
 */
#include "foundation/String.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

cString strWork;

int cString::GetLength() {
  size_t nul = find('\0');
  // resize truncates in place, so the string itself loses the NUL and everything after it.
  if (nul != npos) resize(nul);
  return static_cast<int>(size());
}

cString cString::Mid(int start, int count) const {
  cString text(c_str());  // the text up to its first NUL
  const int length = static_cast<int>(text.size());
  if (start < 0) {
    // Example: Mid(-2, 5) on "abcdef" becomes start 0, count 3, giving "abc".
    count += start;
    start = 0;
  } else if (start > length) {
    return cString();
  }
  if (count == 0) return cString();
  // Example: Mid(4, 10) on "abcdef" cuts the count to 2, giving "ef".
  if (count < 0 || start + count > length) count = length - start;
  return cString(text.substr(start, count));
}

void StrFormatV(char* buffer, std::size_t size, const char* format, va_list args) {
  // vsnprintf truncates silently; only an encoding error, with its negative return, empties the
  // buffer.
  if (std::vsnprintf(buffer, size, format, args) < 0) buffer[0] = '\0';
}

void StrFormat(cString& out, const char* format, ...) {
  char buffer[kFormatBufferSize];
  va_list args;
  va_start(args, format);
  StrFormatV(buffer, sizeof buffer, format, args);
  va_end(args);
  out.assign(buffer);
}

cString& StrFormatAppend(cString& out, const char* format, ...) {
  char buffer[kFormatBufferSize];
  va_list args;
  va_start(args, format);
  StrFormatV(buffer, sizeof buffer, format, args);
  va_end(args);
  out.append(buffer);
  return out;
}

bool IsSjisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

static bool IsSjisTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

int IsDBCSPair(const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  return IsSjisLeadByte(p[0]) && IsSjisTrailByte(p[1]) ? 1 : 0;
}

int CountChars(const char* text) {
  int count = 0;
  // A lead byte followed by the NUL is no valid pair, so it counts as one byte and the walk never
  // steps past the end.
  for (const char* p = text; *p;) {
    if (IsDBCSPair(p)) {
      ++count;
      p += 2;
    } else {
      if (*p != '\n') ++count;
      ++p;
    }
  }
  return count;
}
