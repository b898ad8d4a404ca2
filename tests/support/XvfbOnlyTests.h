// Tests that run only in the X server of their own that a wrapper test starts through
// RunSelfUnderXvfb. Outside that server the tests' main leaves them out of the program's tests,
// and so of the listing from which ctest registers them: each is registered once, where it runs,
// and never counts as passed by skipping.
#pragma once

#include <string>

namespace testing_support {

// Marks the tests the gtest filter names as tests of a real X window (at static initialisation);
// returns the filter, which the wrapper hands to RunSelfUnderXvfb.
const char* XvfbOnly(const char* filter);

// The tests' main: true when this process runs inside the wrapper's X server.
bool UnderXvfb();
// The marked tests as one negative part of a gtest filter ("A.*:B.*"), empty when none are.
std::string XvfbOnlyFilter();

}  // namespace testing_support
