/*
 * Checks that the data tool writes a default key configuration back unchanged, reads a damaged one
 * by clamping its binding count, and fails on a missing file.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "media/KeyConfig.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {

// The raw bytes of the defaults struct are exactly the file the tool must reproduce.
Bytes DefaultKeyConfigBytes() {
  KEYCONFIG config;
  DefaultKeyConfig(config);
  Bytes bytes(sizeof config);
  std::memcpy(bytes.data(), &config, sizeof config);
  return bytes;
}

TEST(KeyConfigToolTest, RoundTripKeepsAValidFileAndClampsADamagedOne) {
  cTempDir dir;
  const Bytes valid = DefaultKeyConfigBytes();
  WriteBytes(dir / "KeyConfig.dat", valid);
  ASSERT_EQ(RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", (dir / "KeyConfig.dat").string(), (dir / "out.dat").string()})
                .nExitCode,
            0);
  EXPECT_EQ(ReadBytes(dir / "out.dat"), valid);

  Bytes damaged = valid;
  damaged[96] = 0xFF;  // a binding count far beyond the twelve the record holds
  damaged.resize(100);  // and the file cut short
  WriteBytes(dir / "KeyConfig.dat", damaged);
  // Even a short file with an oversized count still gives exit code 0, with the count clamped to
  // the twelve bindings.
  const RUNRESULT info = RunProgram(VARNOKE_DATA_TOOL, {"info", (dir / "KeyConfig.dat").string()});
  ASSERT_EQ(info.nExitCode, 0) << info.strStderr;
  EXPECT_NE(info.strStdout.find("bindings: 12\n"), std::string::npos) << info.strStdout;

  const RUNRESULT missing = RunProgram(VARNOKE_DATA_TOOL, {"info", (dir / "no" / "KeyConfig.dat").string()});
  // A path that does not exist gives exit code 1.
  EXPECT_EQ(missing.nExitCode, 1);
}

}  // namespace
