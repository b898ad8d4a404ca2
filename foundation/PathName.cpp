/*
 * Works on Shift-JIS paths byte by byte, skipping each double-byte pair before testing for a
 * separator. StripFolder and StripFileName share LastBackslash, while game paths are split by
 * SplitGamePath and then resolved by NormalizeParts.
 */
#include "foundation/PathName.h"

#include <cstring>

namespace {

constexpr size_t npos = std::string_view::npos;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The position of the last real backslash before end, or npos.
size_t LastBackslash(std::string_view path, size_t end) {
  size_t last = npos;
  // The scan starts at byte 0, because only a scan from the start knows which bytes are lead
  // bytes. A pair whose lead byte sits just before end is skipped whole.
  for (size_t i = 0; i < end;) {
    if (i + 1 < path.size() && IsDBCSPair(path.data() + i)) {
      i += 2;
      continue;
    }
    if (path[i] == '\\') last = i;
    ++i;
  }
  return last;
}

size_t StripFolderCut(std::string_view path) {
  if (path.empty()) return npos;
  // Ending the search one byte early leaves out a trailing backslash, so "a\b\" keeps "b\".
  return LastBackslash(path, path.size() - 1);
}

}  // namespace

void StripFolder(char* path) {
  const size_t cut = StripFolderCut(path);
  // The move includes the NUL, and memmove is needed because source and destination overlap within
  // the same buffer.
  if (cut != npos) std::memmove(path, path + cut + 1, std::strlen(path + cut + 1) + 1);
}

void StripFolderStr(cString& path) {
  const size_t cut = StripFolderCut(path.c_str());
  if (cut != npos) path.erase(0, cut + 1);
}

void StripFileName(char* path) {
  const std::string_view view(path);
  const size_t cut = LastBackslash(view, view.size());
  // Without a backslash the NUL goes at position 0 and the path becomes empty. For example,
  // "dir\f.txt" keeps "dir\".
  path[cut == npos ? 0 : cut + 1] = '\0';
}

int ChangeExtension(cString& dst, const char* src, const char* ext) {
  cString text(src);
  const size_t dot = text.rfind('.');
  if (dot == std::string::npos) {
    dst = text;
    return 0;
  }
  if (ext) text.replace(dot + 1, std::string::npos, ext);
  else text.erase(dot);
  dst = text;
  return 1;
}

int RemoveExtension(char* path) {
  char* dot = std::strrchr(path, '.');
  if (!dot) return 0;
  *dot = '\0';
  return 1;
}

int RemoveExtensionStr(cString& path) {
  path.GetLength();
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return 0;
  path.erase(dot);
  return 1;
}

int GetExtension(cString& dst, const char* path) {
  const char* dot = std::strrchr(path, '.');
  dst = dot ? dot + 1 : "";
  return dot ? 1 : 0;
}

int MakeNumberedName(cString& dst, const char* src, int n) {
  cString ext;
  if (!GetExtension(ext, src)) return 0;
  cString name;
  ChangeExtension(name, src, nullptr);
  // The name is the source without its last dot and what follows, so "a.b.txt" with n 2 gives "a.b
  // (2).txt".
  StrFormat(dst, "%s (%d).%s", name.c_str(), n, ext.c_str());
  return 1;
}

bool HasDrivePrefix(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

bool IsAbsoluteGamePath(std::string_view path) {
  return (!path.empty() && IsSeparator(path[0])) || HasDrivePrefix(path);
}

bool EndsWithSeparator(std::string_view path) {
  bool last = false;
  for (size_t i = 0; i < path.size(); ++i) {
    last = false;
    // Each step resets last, so a final double-byte character whose trail byte is 0x5C does not
    // count as a separator.
    if (i + 1 < path.size() && IsDBCSPair(path.data() + i)) ++i;
    else last = IsSeparator(path[i]);
  }
  return last;
}

std::vector<std::string> SplitGamePath(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (size_t i = 0; i < path.size(); ++i) {
    if (i + 1 < path.size() && IsDBCSPair(path.data() + i)) {
      current += path[i];
      current += path[++i];
    } else if (IsSeparator(path[i])) {
      // Runs of separators leave current empty and add nothing, so "a//b" gives a and b.
      if (!current.empty()) parts.push_back(std::move(current));
      current.clear();
    } else {
      current += path[i];
    }
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

std::vector<std::string> NormalizeParts(const std::vector<std::string>& parts, bool rooted) {
  std::vector<std::string> out;
  for (const std::string& part : parts) {
    if (part == ".") continue;
    if (part != "..") {
      out.push_back(part);
    } else if (!out.empty() && out.back() != "..") {
      out.pop_back();
    } else if (!rooted) {
      out.push_back(part);
    }
  }
  return out;
}
