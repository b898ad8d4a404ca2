/*
 * Runs the data tool on a hand-written Window.dat. Info must print its placement line for line,
 * roundtrip must give back the same bytes, and a file cut short must make info exit with 1.
 */
#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace testing_support;

namespace {

TEST(WindowPosToolTest, RoundTripKeepsTheFileAndInfoShowsThePlacement) {
  cTempDir dir;
  const Bytes file = Hex("DF030000 05000000 C0000000 90000000 00050000 C0030000 01000000 00000000");
  WriteBytes(dir / "Window.dat", file);
  const RUNRESULT info = RunProgram(VARNOKE_DATA_TOOL, {"info", (dir / "Window.dat").string()});
  ASSERT_EQ(info.nExitCode, 0) << info.strStderr;
  EXPECT_EQ(info.strStdout, "kind: window placement\nversion: 991\nposition: 192,144\nclient size: 1280x960\nmaximized: 1\n");
  ASSERT_EQ(RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", (dir / "Window.dat").string(), (dir / "out.dat").string()})
                .nExitCode,
            0);
  EXPECT_EQ(ReadBytes(dir / "out.dat"), file);
  // Three words are too short for the record, so info refuses the file.
  WriteBytes(dir / "Window.dat", Hex("DF030000 05000000 C0000000"));
  EXPECT_EQ(RunProgram(VARNOKE_DATA_TOOL, {"info", (dir / "Window.dat").string()}).nExitCode, 1);
}

}  // namespace
