#pragma once
// Reading the per-frame trace of varnoke-run: one JSON object a line.
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// The non-blank lines of a text, without their line ends and trailing blanks.
std::vector<std::string> TraceLines(const std::string& text);
// The top-level fields of a one-line JSON object, each value as its raw text (an object's value
// is its own text, to be read by TraceFields again).
std::map<std::string, std::string> TraceFields(const std::string& line);

}  // namespace testing_support
