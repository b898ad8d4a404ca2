/*
 * Folds Shift-JIS names to upper case and matches them against wildcard patterns, treating each
 * double-byte character as one unit. MatchWildcard folds both texts with FoldName and then splits
 * them with Characters before comparing.
 */
#include "foundation/NameMatch.h"

#include <vector>

#include "foundation/String.h"

namespace {

// A lead byte in the last position has no trail byte, so it counts as a single-byte character.
bool IsPair(std::string_view text, size_t i) {
  return i + 1 < text.size() && IsDBCSPair(text.data() + i);
}

// The folded name split into characters (one or two bytes each).
std::vector<std::string_view> Characters(const std::string& text) {
  std::vector<std::string_view> chars;
  std::string_view view(text);
  for (size_t i = 0; i < view.size();) {
    const size_t length = IsPair(view, i) ? 2 : 1;
    chars.push_back(view.substr(i, length));
    i += length;
  }
  return chars;
}

}  // namespace

std::string FoldName(std::string_view sjisName) {
  std::string folded(sjisName);
  for (size_t i = 0; i < folded.size(); ++i) {
    const auto c = static_cast<unsigned char>(folded[i]);
    if (IsPair(folded, i)) {
      const auto trail = static_cast<unsigned char>(folded[i + 1]);
      // Full-width a-z (82 81 to 82 9A) become A-Z (82 60 to 82 79).
      if (c == 0x82 && trail >= 0x81 && trail <= 0x9A) folded[i + 1] = static_cast<char>(trail - 0x21);
      // Steps over the trail byte, so a trail byte in the a-z range is never upper-cased on the
      // next pass.
      ++i;
    } else if (c >= 'a' && c <= 'z') {
      folded[i] = static_cast<char>(c - 'a' + 'A');
    }
  }
  return folded;
}

bool MatchWildcard(std::string_view sjisName, std::string_view pattern) {
  const std::string foldedName = FoldName(sjisName);
  const std::string foldedPattern = FoldName(pattern);
  const std::vector<std::string_view> name = Characters(foldedName);
  const std::vector<std::string_view> pat = Characters(foldedPattern);
  // Greedy match with one back-tracking point: the last '*' seen.
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pat.size() && (pat[p] == "?" || pat[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pat.size() && pat[p] == "*") {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // A mismatch after a '*' lets that star take one more name character and retries from there.
      // For name ABC and pattern *C, the star first takes A, then AB, and only then does C match.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == "*") ++p;
  return p == pat.size();
}
