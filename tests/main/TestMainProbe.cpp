// A test program of its own for the tests' main (TestMainTest runs it): one test that passes,
// one that skips, and one of a real X window that fails when it runs outside the wrapper's
// X server.
#include <gtest/gtest.h>

#include "support/XvfbOnlyTests.h"

namespace {

const char* const kXvfbTests = testing_support::XvfbOnly("Window.*");

TEST(Plain, Passes) { SUCCEED(); }

TEST(Skipping, Skips) { GTEST_SKIP() << "skipped on purpose"; }

TEST(Window, RunsOnlyUnderXvfb) {
  EXPECT_TRUE(testing_support::UnderXvfb()) << kXvfbTests << " ran outside the X server";
}

}  // namespace
