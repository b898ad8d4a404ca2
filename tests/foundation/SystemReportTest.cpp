// The description of the machine at the start of the report.
#include "foundation/SystemReport.h"

#include <gtest/gtest.h>

#include <regex>

#include "foundation/Report.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {

TEST(SystemReportTest, NineLinesDescribeTheMachine) {
  cTempDir dir;
  ASSERT_EQ(ReportInit((dir / "Report_Game.txt").c_str()), 1);
  ASSERT_EQ(WriteSystemReport(), 1);
  const std::string report = ReadText(dir / "Report_Game.txt");
  // Nine CRLF lines come in fixed order. Memory totals carry three decimals, free amounts are
  // whole MB counts, and the OS line ends with PID 2 Build 0.
  const std::regex lines(
      "OS : .+ PID 2 Build 0\r\n"
      "CPU : .* .* [0-9]+\r\n"
      "Mem Total : [0-9]+\\.[0-9]{3}MB\r\n"
      "Mem Free : +[0-9]+MB\r\n"
      "Vir Total : [0-9]+\\.[0-9]{3}MB\r\n"
      "Vir Free : +[0-9]+MB\r\n"
      "HD Free : +[0-9]+MB\r\n"
      "Display : \\([0-9]+,[0-9]+\\)\r\n" +
      Utf8(u8"System Font : ＭＳ Ｐゴシック \\(0,-12\\) 50\r\n"));
  EXPECT_TRUE(std::regex_match(report, lines)) << report;
}

TEST(SystemReportTest, TheSystemAnswersAsVersionTen) {
  cString name;
  int major = 0, minor = -1;
  GetOSName(&name, &major, &minor);
  EXPECT_EQ(major, 10);
  EXPECT_EQ(minor, 0);
  EXPECT_NE(name.find(" PID 2 Build 0"), std::string::npos);
  struct CASE {
    int major, minor, answer;
  };
  // Each case is compared against the reported 10.0: 6.0, 10.0 and 5.9 pass, while 10.1 and 11.0
  // do not.
  for (const CASE& c : {CASE{6, 0, 1}, CASE{10, 0, 1}, CASE{10, 1, 0}, CASE{11, 0, 0}, CASE{5, 9, 1}})
    EXPECT_EQ(IsOSVersionAtLeast(c.major, c.minor), c.answer) << c.major << "." << c.minor;
}

TEST(SystemReportTest, FreeDiskSpaceStopsAtTheLargestInt32) {
  // With a null path the int result is never negative, and a folder that does not exist yields 0.
  const int free = GetDiskFreeBytes(nullptr);
  EXPECT_GE(free, 0);
  EXPECT_EQ(GetDiskFreeBytes("/no/such/folder/at/all"), 0);
}

}  // namespace
