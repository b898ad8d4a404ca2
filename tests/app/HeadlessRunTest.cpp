// The headless runner's command line and keys file.
#include "app/HeadlessRun.h"

#include <gtest/gtest.h>

#include "platform/KeyState.h"

namespace {

TEST(HeadlessRunTest, CommandLineTakesTheProjectTheStageAndTheOptions) {
  std::string error;
  // The first argument is the project folder and the second the stage file; each option after them
  // takes the next argument as its value, and --dump takes two, a frame and then a file.
  const auto run = ParseRunCommandLine(
      {"game", "data/stg4/a.stg4", "--frames", "30", "--seed", "4294967295", "--keys", "k", "--trace", "t", "--dump",
       "12", "d.bmp"},
      error);
  ASSERT_TRUE(run) << error;
  EXPECT_EQ(run->strProjectDir, "game");
  EXPECT_EQ(run->strStageFile, "data/stg4/a.stg4");
  EXPECT_EQ(run->nFrames, 30);
  // The seed 4294967295 is accepted and comes back as -1, the same 32 bits read as a signed int.
  EXPECT_EQ(run->nSeed, -1);
  EXPECT_EQ(run->strKeysFile, "k");
  EXPECT_EQ(run->strTraceFile, "t");
  EXPECT_EQ(run->nDumpFrame, 12);
  EXPECT_EQ(run->strDumpFile, "d.bmp");
  EXPECT_FALSE(run->bTraceAll);
  const auto all = ParseRunCommandLine({"game", "s", "--trace-all"}, error);
  ASSERT_TRUE(all) << error;
  EXPECT_TRUE(all->bTraceAll);
  // With no options the run lasts 600 frames with seed 1, and the dump frame is 0, which asks for
  // no dump; that is why "--dump 0 d.bmp" is refused below.
  const auto defaults = ParseRunCommandLine({"game", "s"}, error);
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->nFrames, 600);
  EXPECT_EQ(defaults->nSeed, 1);
  EXPECT_EQ(defaults->nDumpFrame, 0);
  // Each line must fail and leave a message: no stage, a stray argument, an option with no value,
  // a negative or partly numeric number, --dump without its file or with frame 0, and an option
  // whose value would be another option.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"game"}, {"game", "s", "x"}, {"game", "s", "--frames"}, {"game", "s", "--frames", "-1"},
           {"game", "s", "--seed", "1x"}, {"game", "s", "--dump"}, {"game", "s", "--dump", "3"},
           {"game", "s", "--dump", "0", "d.bmp"}, {"game", "s", "--trace", "--frames"},
           {"game", "s", "--keys", "--trace-all"}, {"game", "s", "--dump", "3", "--trace-all"}}) {
    // Cleared so that each case must write its own message rather than pass on one left by the
    // case before.
    error.clear();
    EXPECT_FALSE(ParseRunCommandLine(bad, error)) << bad.back();
    EXPECT_FALSE(error.empty());
  }
}

// A replay brings its stage: the project folder alone; a recorded run names where its replay goes.
TEST(HeadlessRunTest, CommandLineOfReplays) {
  std::string error;
  // A replay brings its own stage, so the only positional argument is the project folder and the
  // stage file stays empty.
  const auto playback = ParseRunCommandLine({"game", "--replay", "r.rpl4_991", "--trace", "t"}, error);
  ASSERT_TRUE(playback) << error;
  EXPECT_EQ(playback->strReplayFile, "r.rpl4_991");
  EXPECT_TRUE(playback->strStageFile.empty());
  const auto recording = ParseRunCommandLine({"game", "s", "--save-replay", "out.rpl4_991"}, error);
  ASSERT_TRUE(recording) << error;
  EXPECT_EQ(recording->strSaveReplayFile, "out.rpl4_991");
  EXPECT_TRUE(recording->strReplayFile.empty());
  // Refused: a stage given together with --replay, and --replay or --save-replay with no file or
  // followed by another option.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"game", "s", "--replay", "r"}, {"game", "--replay"}, {"game", "s", "--save-replay"},
           {"game", "--replay", "--trace-all"}, {"game", "s", "--save-replay", "--trace-all"}}) {
    error.clear();
    EXPECT_FALSE(ParseRunCommandLine(bad, error)) << bad.back();
    EXPECT_FALSE(error.empty());
  }
}

TEST(HeadlessRunTest, KeysFileHoldsKeysFromAFrameOn) {
  std::string error;
  // Each line holds a frame and the keys held from that frame on; the comment line and the blank
  // line add no entry, and "31" alone gives an entry with no keys.
  const auto script = ParseKeyScript("# comment\n1 right b1\n\n30 SPACE f3\n31\n", error);
  ASSERT_TRUE(script) << error;
  ASSERT_EQ(script->size(), 3u);
  EXPECT_EQ((*script)[0].nFrame, 1);
  ASSERT_EQ((*script)[0].vKeys.size(), 2u);
  EXPECT_EQ((*script)[0].vKeys[0], VK_RIGHT);
  EXPECT_LT((*script)[0].vKeys[1], 0);  // a game button, looked up when it is pressed
  EXPECT_EQ((*script)[1].vKeys, (std::vector<int>{VK_SPACE, VK_F3}));
  EXPECT_TRUE((*script)[2].vKeys.empty());
  // Refused: frame 0, a frame lower than the one before it, an unknown key name, and a frame that
  // is not a number.
  for (const char* bad : {"0 left\n", "5 left\n4 right\n", "3 jump\n", "x left\n"}) {
    error.clear();
    EXPECT_FALSE(ParseKeyScript(bad, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
