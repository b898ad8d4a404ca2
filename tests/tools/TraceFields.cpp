/*
 * Splits a text trace into its non-blank lines and reads the top-level fields of one compact JSON
 * object per line, keeping each value as raw text so that a nested object can be passed back to
 * TraceFields.
 */
#include "TraceFields.h"

#include <sstream>

namespace testing_support {

namespace {

std::string Trim(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

std::vector<std::string> TraceLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!Trim(line).empty()) lines.push_back(Trim(line));
  return lines;
}

std::map<std::string, std::string> TraceFields(const std::string& line) {
  std::map<std::string, std::string> fields;
  // For {"a":1,"b":{"c":2}} the scan gives a -> 1 and b -> {"c":2}; a string value keeps its
  // quotes.
  std::size_t i = line.find('{') + 1;
  while (i < line.size() && line[i] == '"') {
    const std::size_t keyEnd = line.find('"', i + 1);
    const std::string key = line.substr(i + 1, keyEnd - i - 1);
    // This assumes the colon directly follows the key's closing quote, with no space between them.
    std::size_t j = keyEnd + 2;  // past the colon
    const std::size_t start = j;
    int depth = 0;
    bool quoted = false;
    for (; j < line.size(); ++j) {
      const char c = line[j];
      if (quoted) {
        quoted = c != '"';
        continue;
      }
      if (c == '"') quoted = true;
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') {
        // A closing bracket at depth 0 belongs to the enclosing object and ends the last field.
        if (depth == 0) break;
        --depth;
      }
      if (c == ',' && depth == 0) break;
    }
    fields[key] = line.substr(start, j - start);
    i = j + 1;
  }
  return fields;
}

}  // namespace testing_support
