/*
 * Checks varnoke-data against cSystemData on System.dat files. The sample project's file is loaded
 * directly, and its fields are compared with the sample manifest's tables; then the tool's info
 * output and a byte-exact roundtrip are checked. A file saved at an older version is reported at
 * that version and rewritten at the current one. A truncated file makes roundtrip fail with the
 * load-failure message and write nothing. The tests set the global nVersion before saving and read
 * the loaded version from nFileVersion.
 */
#include <gtest/gtest.h>

#include "foundation/Record.h"
#include "project/SystemData.h"
#include "support/TestSupport.h"
#include "tools/varnoke-sample/SampleManifest.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

TEST(SystemDataToolTest, SampleSystemDataServesEveryModeAndRoundTrips) {
  cTempDir dir;
  const fs::path file = SampleProject() / "default" / "System.dat";
  ASSERT_TRUE(fs::is_regular_file(file));

  cSystemData data;
  ASSERT_EQ(data.LoadFile(file.c_str()), 1);
  EXPECT_EQ(nFileVersion, 991);
  EXPECT_FALSE(data.m_strTitle.empty());
  // Each system sound must equal the manifest's entry at the same index.
  for (int i = 0; i < kSystemSoundCount; ++i) EXPECT_EQ(data.m_vSystemSound[i], sample::kSystemSounds[i]) << i;
  ASSERT_EQ(data.m_vSceneBgm.size(), 6u);
  const char* const music[] = {"bgm\\Title.mid", "bgm\\WorldMap.mid", "bgm\\Stage1.mid",
                               "bgm\\Stage2.ogg", "bgm\\Title.mid",    "bgm\\Title.mid"};
  // m_vSceneBgm holds 1-based indices into sample::kMusic; the range is checked before indexing,
  // so a bad value fails the test instead of reading outside the array. For example, slot 3 must
  // point at "bgm\\Stage2.ogg".
  for (int slot = 0; slot < 6; ++slot) {
    ASSERT_GE(data.m_vSceneBgm[slot], 1) << slot;
    ASSERT_LE(data.m_vSceneBgm[slot], static_cast<int>(std::size(sample::kMusic))) << slot;
    EXPECT_STREQ(sample::kMusic[data.m_vSceneBgm[slot] - 1], music[slot]) << slot;
  }
  EXPECT_EQ(data.m_nChallengeStages, static_cast<int>(std::size(sample::kChallengeStages)));
  for (const cCmd& entry : data.m_vTitleMenu) EXPECT_EQ(entry.m_bEnabled, 1);
  EXPECT_EQ(data.m_bReplayOn, 1);
  EXPECT_EQ(data.m_bFileDialogs, 0);

  const RUNRESULT info = RunProgram(VARNOKE_DATA_TOOL, {"info", file.string()});
  ASSERT_EQ(info.nExitCode, 0) << info.strStderr;
  for (const char* line : {"kind: system data\n", "version: 991\n", "texts: 39\n", "system sounds: 18\n",
                           "option menu: 10\n", "ini keys: 11\n"})
    EXPECT_NE(info.strStdout.find(line), std::string::npos) << line << info.strStdout;

  const RUNRESULT roundtrip = RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", file.string(), (dir / "System.dat").string()});
  ASSERT_EQ(roundtrip.nExitCode, 0) << roundtrip.strStderr;
  EXPECT_EQ(ReadBytes(dir / "System.dat"), ReadBytes(file));
}

TEST(SystemDataToolTest, OlderFileIsWrittenBackAtTheCurrentVersion) {
  cTempDir dir;
  nVersion = 980;  // every list was stored by then; the body has that version's fields
  cSystemData data;
  data.StripCR();
  data.m_strTitle = "old";
  ASSERT_EQ(data.SaveFile(dir.Game("System.dat").c_str()), 1);
  // Restoring nVersion keeps the later saves in this test, and in other tests, at the current
  // format.
  nVersion = kFormatVersion;

  const RUNRESULT info = RunProgram(VARNOKE_DATA_TOOL, {"info", (dir / "System.dat").string()});
  EXPECT_NE(info.strStdout.find("version: 980\n"), std::string::npos) << info.strStdout;
  fs::create_directory(dir / "out");
  const fs::path out = dir / "out" / "System.dat";
  ASSERT_EQ(RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", (dir / "System.dat").string(), out.string()}).nExitCode, 0);

  cSystemData upgraded;
  ASSERT_EQ(upgraded.LoadFile(out.c_str()), 1);
  EXPECT_EQ(nFileVersion, 991);
  EXPECT_EQ(upgraded.m_strTitle, "old");
  // Loaded back after the upgrade, the file keeps the title and reads both compat flags as 1.
  EXPECT_EQ(upgraded.m_bCompat981, 1);
  EXPECT_EQ(upgraded.m_bCompat986, 1);
  // A second roundtrip of the upgraded file must give identical bytes, so the upgrade changes
  // nothing further.
  ASSERT_EQ(RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", out.string(), (dir / "System.dat").string()}).nExitCode, 0);
  EXPECT_EQ(ReadBytes(dir / "System.dat"), ReadBytes(out));
}

TEST(SystemDataToolTest, DamagedFileGivesTheLoadFailureMessage) {
  cTempDir dir;
  cSystemData data;
  ASSERT_EQ(data.SaveFile(dir.Game("System.dat").c_str()), 1);
  Bytes bytes = ReadBytes(dir / "System.dat");
  // Cutting three bytes off the end leaves the body incomplete, so the tool's load fails.
  bytes.resize(bytes.size() - 3);
  WriteBytes(dir / "System.dat", bytes);
  const RUNRESULT run = RunProgram(VARNOKE_DATA_TOOL, {"roundtrip", (dir / "System.dat").string(), (dir / "x.dat").string()});
  EXPECT_EQ(run.nExitCode, 1);
  EXPECT_NE(run.strStderr.find(Utf8(u8"System.dat の読み込みに失敗しました！")), std::string::npos) << run.strStderr;
  // A failed load must not leave an output file behind.
  EXPECT_FALSE(fs::exists(dir / "x.dat"));
}

}  // namespace
