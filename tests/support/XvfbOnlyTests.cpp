#include "support/XvfbOnlyTests.h"

#include <cstdlib>
#include <vector>

namespace testing_support {

namespace {

// Filled by static initialisers of the test files, so it must exist before the first of them.
std::vector<std::string>& Marked() {
  static std::vector<std::string> filters;
  return filters;
}

}  // namespace

const char* XvfbOnly(const char* filter) {
  Marked().emplace_back(filter);
  return filter;
}

bool UnderXvfb() { return std::getenv("VARNOKE_UNDER_XVFB") != nullptr; }

std::string XvfbOnlyFilter() {
  std::string joined;
  for (const std::string& filter : Marked()) joined += (joined.empty() ? "" : ":") + filter;
  return joined;
}

}  // namespace testing_support
