#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

TEST(SampleToolTest, WritesTheProjectFolderTree) {
  cTempDir dir;
  const RUNRESULT run = RunProgram(VARNOKE_SAMPLE_TOOL, {(dir / "game").string()});
  ASSERT_EQ(run.nExitCode, 0) << run.strStderr;
  for (const char* folder : {"default", "default/database", "default/stg4", "bmp", "bmp/plt", "wave", "bgm"})
    EXPECT_TRUE(fs::is_directory(dir / "game" / folder)) << folder;
  EXPECT_FALSE(fs::exists(dir / "game" / "data"));  // made by the player on its first start
}

TEST(SampleToolTest, NeedsOneFolder) { EXPECT_EQ(RunProgram(VARNOKE_SAMPLE_TOOL, {}).nExitCode, 2); }

TEST(DataToolTest, RefusesUsageErrorsAndUnknownFiles) {
  cTempDir dir;
  WriteBytes(dir / "unknown.xyz", Hex("DF 03 00 00"));
  EXPECT_EQ(RunProgram(VARNOKE_DATA_TOOL, {}).nExitCode, 2);
  EXPECT_EQ(RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", (dir / "unknown.xyz").string()}).nExitCode, 2);
  const RUNRESULT run = RunProgram(VARNOKE_DATA_TOOL, {"info", (dir / "unknown.xyz").string()});
  EXPECT_EQ(run.nExitCode, 1);
  EXPECT_NE(run.strStderr.find("not a file kind"), std::string::npos);
}

}  // namespace
