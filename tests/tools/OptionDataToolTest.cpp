/*
 * Checks that the data tool's "info" output reports the fields of an option file, that "roundtrip"
 * writes a current file back unchanged, that an older file is written back at the current version,
 * and that a cut-off file fails.
 */
#include <gtest/gtest.h>

#include "foundation/Record.h"
#include "project/OptionData.h"
#include "support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

TEST(OptionDataToolTest, InfoAndRoundTrip) {
  cTempDir dir;
  cOptionData options;
  options.m_nReplayMsgProgress = 25;
  options.m_strRankingName = "ABC";
  // The file is saved through dir.Game and then read back as dir / "Option.dat", so the test
  // relies on both naming the same file.
  ASSERT_EQ(options.SaveFile(dir.Game("Option.dat").c_str()), 1);

  const RUNRESULT info = RunProgram(VARNOKE_DATA_TOOL, {"info", (dir / "Option.dat").string()});
  ASSERT_EQ(info.nExitCode, 0) << info.strStderr;
  // The lines other than the ranking name come from the values of a freshly constructed
  // cOptionData.
  for (const char* line : {"kind: options\n", "version: 991\n", "game pad: 1\n", "bgm volume: 7\n",
                           "ranking name: ABC\n", "replay message progress: OFF\n"})
    EXPECT_NE(info.strStdout.find(line), std::string::npos) << line << info.strStdout;
  // The copy keeps the name Option.dat, so it goes in its own folder rather than overwriting the
  // input it is compared against.
  fs::create_directory(dir / "out");
  const fs::path out = dir / "out" / "Option.dat";
  ASSERT_EQ(RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", (dir / "Option.dat").string(), out.string()}).nExitCode, 0);
  EXPECT_EQ(ReadBytes(out), ReadBytes(dir / "Option.dat"));
}

TEST(OptionDataToolTest, OlderFileIsWrittenBackUpgraded) {
  cTempDir dir;
  // Version 931: colour 1, BGM 7, SE 9, ranking mode 0, name "aaa".
  WriteBytes(dir / "Option.dat", Hex("A3 03 00 00 | 04 00 00 00 | 01 00 00 00 | 07 00 00 00 | 09 00 00 00 | 00 00 00 00"
                                     "| 01 00 00 00 | 04 00 00 00 61 61 61 00"));
  fs::create_directory(dir / "out");
  const fs::path out = dir / "out" / "Option.dat";
  ASSERT_EQ(RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", (dir / "Option.dat").string(), out.string()}).nExitCode, 0);
  // The upgraded file is longer than the input because it also holds the fields the old version
  // lacks. The header gives the current version, and the name "aaa" is kept at the end.
  EXPECT_EQ(ToHex(ReadBytes(out)),
            ToHex(Hex("DF 03 00 00 | 08 00 00 00 | 01 00 00 00 | 07 00 00 00 | 07 00 00 00 | 0A 00 00 00"
                      "| 00 00 00 00 | 00 00 00 00 | 02 00 00 00 | 15 00 00 00 | 01 00 00 00 | 04 00 00 00 61 61 61 00")));

  // A current-version header followed by too few bytes must fail, with exit code 1 and the
  // load-failure message naming the file.
  WriteBytes(dir / "Option.dat", Hex("DF 03 00 00 | 08 00 00 00 | 01 00"));
  const RUNRESULT run = RunProgram(VARNOKE_DATA_TOOL, {"info", (dir / "Option.dat").string()});
  EXPECT_EQ(run.nExitCode, 1);
  EXPECT_NE(run.strStderr.find(Utf8(u8"Option.dat の読み込みに失敗しました！")), std::string::npos) << run.strStderr;
}

}  // namespace
