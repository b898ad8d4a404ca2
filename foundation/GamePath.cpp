#include "foundation/GamePath.h"

#include <string>
#include <system_error>
#include <vector>

#include "foundation/String.h"
#include "platform/TextCodec.h"

namespace fs = std::filesystem;

namespace {

// Splits on real separators: a 0x5C that is the trail byte of a double-byte character is not one.
std::vector<std::string> SplitGamePath(std::string_view path, bool& absolute) {
  std::vector<std::string> parts;
  std::string current;
  absolute = !path.empty() && (path[0] == '\\' || path[0] == '/');
  for (size_t i = 0; i < path.size(); ++i) {
    const char c = path[i];
    if (i + 1 < path.size() && IsDBCSPair(path.data() + i)) {
      current += c;
      current += path[++i];
    } else if (c == '\\' || c == '/') {
      if (!current.empty()) parts.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// The entry of folder that matches name, exactly or ignoring case; empty when none does.
fs::path FindEntry(const fs::path& folder, const std::string& utf8Name) {
  std::error_code ec;
  fs::path exact = folder / utf8Name;
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (EqualsIgnoringAsciiCase(entry, utf8Name)) return folder / entry;
  }
  return {};
}

}  // namespace

fs::path GamePathToDisk(std::string_view gamePath) {
  bool absolute = false;
  std::vector<std::string> parts = SplitGamePath(gamePath, absolute);
  fs::path result = absolute ? fs::path("/") : fs::path();
  bool resolving = true;
  for (const std::string& part : parts) {
    if (part == ".") continue;
    const std::string name = SjisToUtf8(part);
    if (part == ".." || !resolving) {
      result /= name;
      continue;
    }
    fs::path found = FindEntry(result, name);
    if (found.empty()) {
      resolving = false;
      result /= name;
    } else {
      result = found;
    }
  }
  return result;
}
