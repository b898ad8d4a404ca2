/*
 * Builds absolute and relative game paths from lists of names. The current disk folder is split
 * into Shift-JIS names, combined with the path's own names, and written back with '\' separators.
 * The buffer forms run the cString forms through OnBuffer, which copies a result back only when it
 * fits together with its terminator.
 */
#include "foundation/FullPath.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/GamePath.h"
#include "foundation/NameMatch.h"

namespace {

bool CurrentFolderParts(std::vector<std::string>& parts) {
  std::error_code ec;
  const std::filesystem::path current = std::filesystem::current_path(ec);
  if (ec) return false;
  parts.clear();
  // relative_path drops the leading '/', so /home/user/game gives the names home, user and game.
  for (const std::filesystem::path& element : current.relative_path()) {
    if (element.empty()) continue;
    const std::string name = DiskNameToGame(element.string());
    // A name holding a separator could not be told apart from two names.
    if (SplitGamePath(name) != std::vector<std::string>{name}) return false;
    parts.push_back(name);
  }
  return true;
}

cString Join(bool rooted, const std::vector<std::string>& parts) {
  cString out(rooted ? "\\" : "");
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '\\';
    out += parts[i];
  }
  return out;
}

// Runs a string form on a path buffer; the buffer keeps its text unless the result fits.
template <class FORM>
int OnBuffer(char (&path)[kMaxPath], FORM form) {
  cString text(path);
  if (!form(text)) return 0;
  // The copy needs text.size() + 1 bytes, so a result of kMaxPath characters or more is refused
  // and the buffer keeps its text.
  if (text.size() >= static_cast<size_t>(kMaxPath)) return 0;
  std::memcpy(path, text.c_str(), text.size() + 1);
  return 1;
}

}  // namespace

int GetCurrentFolderGamePath(cString& out) {
  std::vector<std::string> parts;
  if (!CurrentFolderParts(parts)) return 0;
  out = Join(true, parts);
  return 1;
}

int MakeAbsolutePathStr(cString& path) {
  const std::string_view text(path.c_str());
  if (text.empty()) return 0;
  if (IsAbsoluteGamePath(text)) return 1;
  std::vector<std::string> parts;
  if (!CurrentFolderParts(parts)) return 0;
  const std::vector<std::string> relative = SplitGamePath(text);
  parts.insert(parts.end(), relative.begin(), relative.end());
  parts = NormalizeParts(parts, true);
  cString out = Join(true, parts);
  // A trailing separator survives: "data\" with the current folder \game becomes "\game\data\".
  if (EndsWithSeparator(text) && !parts.empty()) out += '\\';
  path = out;
  return 1;
}

int MakeAbsolutePath(char (&path)[kMaxPath]) {
  return OnBuffer(path, [](cString& text) { return MakeAbsolutePathStr(text); });
}

int MakeRelativePathStr(cString& path, int bStripDotSlash) {
  const std::string_view text(path.c_str());
  if (!IsAbsoluteGamePath(text)) return 1;
  if (HasDrivePrefix(text)) return 0;
  std::vector<std::string> current;
  if (!CurrentFolderParts(current)) return 0;
  const std::vector<std::string> target = NormalizeParts(SplitGamePath(text), true);
  size_t common = 0;
  // Names are compared after FoldName, so folders that differ only in case still count as shared.
  while (common < current.size() && common < target.size() &&
         FoldName(current[common]) == FoldName(target[common]))
    ++common;
  std::vector<std::string> up(current.size() - common, "..");
  const std::vector<std::string> down(target.begin() + common, target.end());
  if (up.empty()) up.push_back(".");
  up.insert(up.end(), down.begin(), down.end());
  cString out = Join(false, up);
  if (EndsWithSeparator(text) && !down.empty()) out += '\\';
  if (bStripDotSlash && out.compare(0, 2, ".\\") == 0) out.erase(0, 2);
  path = out;
  return 1;
}

int MakeRelativePath(char (&path)[kMaxPath], int bStripDotSlash) {
  return OnBuffer(path, [&](cString& text) { return MakeRelativePathStr(text, bStripDotSlash); });
}
