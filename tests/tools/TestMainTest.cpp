// The tests' main decides which tests a ctest entry runs: a run that tests nothing fails, and the
// tests of a real X window run only in the X server that their wrapper starts, so that no entry
// passes by skipping them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestSupport.h"

using namespace testing_support;

namespace {

struct PROBECASE {
  const char* szName;
  std::vector<std::string> vArgs;
  std::vector<std::string> vEnv;
  int nExitCode;
  std::vector<std::string> vRun;      // tests that ran
  std::vector<std::string> vNotRun;   // tests that did not
  const char* szStderr;               // a text of standard error, or null
};

const PROBECASE kProbeCases[] = {
    {"AllButTheWindowTestsOutsideTheServer", {}, {}, 0, {"Plain.Passes", "Skipping.Skips"}, {"Window.RunsOnlyUnderXvfb"}, nullptr},
    {"AFilterNamingAWindowTestOutsideTheServerSelectsNothing", {"--gtest_filter=Window.*"}, {}, 1, {}, {"Window.RunsOnlyUnderXvfb"},
     "No test matches the filter."},
    {"ANegativeFilterKeepsTheWindowTestsOut", {"--gtest_filter=*-Skipping.*"}, {}, 0, {"Plain.Passes"},
     {"Skipping.Skips", "Window.RunsOnlyUnderXvfb"}, nullptr},
    {"TheWindowTestsRunInTheServer", {"--gtest_filter=Window.*"}, {"VARNOKE_UNDER_XVFB=1"}, 0, {"Window.RunsOnlyUnderXvfb"}, {}, nullptr},
    {"OnlySkippedTestsFail", {"--gtest_filter=Skipping.*"}, {}, 1, {"Skipping.Skips"}, {}, "Every test the filter selects skipped."},
    {"NoTestFails", {"--gtest_filter=Nothing.*"}, {}, 1, {}, {"Plain.Passes"}, "No test matches the filter."},
};

class TestMainTest : public ::testing::TestWithParam<PROBECASE> {};

TEST_P(TestMainTest, SelectsAndFailsAsCtestNeeds) {
  const PROBECASE& c = GetParam();
  const RUNRESULT run = RunProgram(TESTMAIN_PROBE, c.vArgs, {}, c.vEnv);
  EXPECT_EQ(run.nExitCode, c.nExitCode) << run.strStdout << run.strStderr;
  for (const std::string& test : c.vRun) EXPECT_NE(run.strStdout.find("[ RUN      ] " + test), std::string::npos) << test;
  for (const std::string& test : c.vNotRun) EXPECT_EQ(run.strStdout.find("[ RUN      ] " + test), std::string::npos) << test;
  if (c.szStderr) {
    EXPECT_NE(run.strStderr.find(c.szStderr), std::string::npos) << run.strStderr;
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, TestMainTest, ::testing::ValuesIn(kProbeCases),
                         [](const ::testing::TestParamInfo<PROBECASE>& info) { return std::string(info.param.szName); });

// ctest registers what the listing holds: the window tests are not in it outside the server.
TEST(TestMainListingTest, TheListingLeavesTheWindowTestsOutOutsideTheServer) {
  const RUNRESULT outside = RunProgram(TESTMAIN_PROBE, {"--gtest_list_tests"});
  EXPECT_EQ(outside.nExitCode, 0) << outside.strStderr;
  EXPECT_NE(outside.strStdout.find("Plain."), std::string::npos) << outside.strStdout;
  EXPECT_EQ(outside.strStdout.find("Window."), std::string::npos) << outside.strStdout;
  const RUNRESULT inside = RunProgram(TESTMAIN_PROBE, {"--gtest_list_tests"}, {}, {"VARNOKE_UNDER_XVFB=1"});
  EXPECT_NE(inside.strStdout.find("Window."), std::string::npos) << inside.strStdout;
}

}  // namespace
