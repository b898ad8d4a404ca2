// varnoke-data on "Boot.dat", "Free.dat" and "Replay.dat": the fields, and a round trip that
// gives the file back byte for byte.
#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace testing_support;

namespace {

TEST(StartUserFileToolTest, InfoAndRoundTripOfEachFile) {
  struct FILECASE {
    const char* pszName;
    const char* pszBytes;
    std::string strInfo;
  };
  // Each case pairs the raw bytes of a file with the exact text that "info" must print for it.
  const FILECASE cases[] = {
      {"Boot.dat", "DF030000 02000000 00000000 01000000 00000000",
       "kind: boot choice\nversion: 991\nlibrary: DirectDraw\nask at start: 0\n"},
      {"Free.dat", "DF030000 02000000 04000000 00000000 01000000 05000000 41 2E 73 74 00",
       "kind: free list position\nversion: 991\nrow: 4\nname: A.st\n"},
      {"Replay.dat", "DF030000 02000000 01000000 02000000 01000000 01000000",
       "kind: replay list position\nversion: 991\nrow: 1\nsort: 2\nname: \n"},
  };
  // Each case gets a new temporary folder, so the out.dat or shortened file of one case never
  // meets the next.
  for (const FILECASE& c : cases) {
    cTempDir dir;
    const Bytes file = Hex(c.pszBytes);
    WriteBytes(dir / c.pszName, file);
    const RUNRESULT info = RunProgram(VARNOKE_DATA_TOOL, {"info", (dir / c.pszName).string()});
    ASSERT_EQ(info.nExitCode, 0) << info.strStderr;
    EXPECT_EQ(info.strStdout, c.strInfo);
    ASSERT_EQ(RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", (dir / c.pszName).string(), (dir / "out.dat").string()})
                  .nExitCode,
              0);
    // The roundtrip must give back every byte of the input, not just equal field values.
    EXPECT_EQ(ReadBytes(dir / "out.dat"), file) << c.pszName;
    // With its last byte dropped, the file no longer holds every field, so info must exit 1
    // instead of printing a partial report.
    WriteBytes(dir / c.pszName, Bytes(file.begin(), file.end() - 1));
    EXPECT_EQ(RunProgram(VARNOKE_DATA_TOOL, {"info", (dir / c.pszName).string()}).nExitCode, 1) << c.pszName;
  }
}

}  // namespace
