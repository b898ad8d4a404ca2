// The replay list through the front-end harness: the "_CLEAR_" filter, the four orders on files
// with set modification times, the sort and refresh buttons, the position kept by name, a
// chosen replay played in the game scene and the next one after its end (named when it cannot be
// read), a replay that cannot be read refused with the game left as it was, and the file-manager
// button.
#include "app/SceneReplay.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>

#include "../stagedata/StageDataFixture.h"
#include "FrontEndHarness.h"
#include "app/SceneTitle.h"
#include "foundation/AppGlobals.h"
#include "foundation/FatalError.h"
#include "media/gfx/GfxState.h"
#include "play/ReplayList.h"
#include "play/ReplaySave.h"
#include "play/SceneGame.h"
#include "play/SceneMgr.h"
#include "project/ListPositions.h"
#include "project/OptionData.h"
#include "project/Replay.h"
#include "project/SaveData.h"
#include "stagedata/Stage.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace app_test;
namespace fs = std::filesystem;

namespace {

const cSceneReplay& Replays() { return *dynamic_cast<const cSceneReplay*>(smMain.Scene(SCENE_REPLAY)); }

constexpr char kFree01Replay[] = "2026_0101_120000_Free01.rpl4_991";
constexpr char kFree04Replay[] = "2026_0101_120500_Free04.rpl4_991";
constexpr char kFree09Replay[] = "2026_0101_121000_Free09_CLEAR_.rpl4_991";

class SceneReplayTest : public cFrontEndTest {
 protected:
  fs::path Folder() const { return Project() / "user_data" / "rpl4"; }
  // Only copies of the first sample replay, each written at its time (seconds since 1970).
  void MakeReplays(const std::vector<std::pair<std::string, std::time_t>>& files) const {
    const Bytes replay = ReadBytes(Folder() / kFree01Replay);
    for (const auto& entry : fs::directory_iterator(Folder())) fs::remove(entry.path());
    for (const auto& [name, time] : files) {
      WriteBytes(Folder() / name, replay);
      const utimbuf times{time, time};
      ASSERT_EQ(::utime((Folder() / name).c_str(), &times), 0);
    }
  }
  static void EnterList(cFrontEndHarness& h) { EnterFromTitle(h, TITLE_REPLAY, SCENE_REPLAY); }
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const REPLAYINFO& info : vReplayInfo) names.push_back(info.strName);
    return names;
  }
};

TEST_F(SceneReplayTest, TheFourOrdersOnFilesWithSetTimes) {
  // b is the oldest, then c, then a; d and e share one second and keep the listing order.
  MakeReplays({{"a.rpl4_991", 1700000300}, {"b.rpl4_991", 1600000000}, {"c.rpl4_991", 1700000000},
               {"d.rpl4_991", 1800000000}, {"e.rpl4_991", 1800000000}, {"B.rpl4_991", 1650000000}});
  cFrontEndHarness& h = Start();
  EnterList(h);
  EXPECT_EQ(rlReplay.m_nSortMode, REPLAYSORT_OLDEST);
  EXPECT_EQ(Names(), (std::vector<std::string>{"b.rpl4_991", "B.rpl4_991", "c.rpl4_991", "a.rpl4_991",
                                               "d.rpl4_991", "e.rpl4_991"}));
  // The keys are the local date and time of the last write.
  const std::time_t written = 1700000300;
  std::tm local{};
  localtime_r(&written, &local);
  EXPECT_EQ(vReplayInfo[3].nDate, (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday);
  EXPECT_EQ(vReplayInfo[3].nTime, local.tm_hour * 10000 + local.tm_min * 100 + local.tm_sec);
  EXPECT_EQ(vReplayInfo[3].strPath, "user_data\\rpl4\\a.rpl4_991");

  // The sort button cycles the orders and puts the cursor on the first row each time.
  h.Press(DIR_DOWN);
  h.Press(DIR_DOWN);
  ASSERT_EQ(h.Last().cursor.nRow, 2);
  const std::vector<std::vector<std::string>> orders = {
      {"d.rpl4_991", "e.rpl4_991", "a.rpl4_991", "c.rpl4_991", "B.rpl4_991", "b.rpl4_991"},
      {"B.rpl4_991", "a.rpl4_991", "b.rpl4_991", "c.rpl4_991", "d.rpl4_991", "e.rpl4_991"},
      {"e.rpl4_991", "d.rpl4_991", "c.rpl4_991", "b.rpl4_991", "a.rpl4_991", "B.rpl4_991"},
      {"b.rpl4_991", "B.rpl4_991", "c.rpl4_991", "a.rpl4_991", "d.rpl4_991", "e.rpl4_991"}};
  for (int i = 0; i < 4; ++i) {
    h.Press(0, REPLAYBTN_SORT);
    EXPECT_EQ(rlReplay.m_nSortMode, (i + 1) % 4);
    EXPECT_EQ(Names(), orders[i]) << "order " << (i + 1) % 4;
    EXPECT_EQ(h.Last().cursor.nRow, 0);
    EXPECT_EQ(h.Last().cursor.nY, 160);
    EXPECT_EQ(Replays().Top(), 0);
  }
  EXPECT_EQ(h.m_vSounds, (std::vector<int>{1, 1, 1, 1, 1}));

  // Refresh reads the folder again: a new file appears, the cursor goes to the top.
  h.Press(DIR_DOWN);
  WriteBytes(Folder() / "0.rpl4_991", ReadBytes(Folder() / "a.rpl4_991"));
  h.Press(0, REPLAYBTN_REFRESH);
  EXPECT_EQ(Replays().Count(), 7);
  EXPECT_EQ(h.Last().cursor.nRow, 0);

  // The order is kept in Replay.dat at the end.
  h.Shutdown();
  const Bytes file = ReadBytes(UserFile("Replay.dat"));
  ASSERT_GE(file.size(), 16u);
  EXPECT_EQ(Bytes(file.begin() + 12, file.begin() + 16), Hex("00 00 00 00"));
}

TEST_F(SceneReplayTest, PlaybackOrderOneListsClearedPlaysOnly) {
  MakeReplays({{"2026_0101_000000_A_CLEAR_.rpl4_991", 1700000000},
               {"2026_0101_000000_B.rpl4_991", 1700000001},
               {"2026_0101_000000_C_CLEAR_ (2).rpl4_991", 1700000002},
               {"2026_0101_000000_D_CLEAR_.rpl4_991", 1700000003}});
  cFrontEndHarness& h = Start();
  optUser.m_nReplayOrder = 1;
  EnterList(h);
  EXPECT_EQ(Names(), (std::vector<std::string>{"2026_0101_000000_A_CLEAR_.rpl4_991",
                                               "2026_0101_000000_D_CLEAR_.rpl4_991"}));
  h.Cancel();
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  optUser.m_nReplayOrder = 2;
  h.Decide();
  ASSERT_TRUE(h.Reach(SCENE_REPLAY));
  EXPECT_EQ(Replays().Count(), 4);
}

TEST_F(SceneReplayTest, TheChosenReplayPlaysAndTheListOpensOnItAgain) {
  cFrontEndHarness& h = Start();
  EnterList(h);
  // The sample's replays, written a few minutes apart, oldest first.
  ASSERT_EQ(Names(), (std::vector<std::string>{kFree01Replay, kFree04Replay, kFree09Replay}));
  EXPECT_EQ(ReplayListHasFiles(), 1);
  h.Press(DIR_DOWN);
  h.Decide();
  ASSERT_TRUE(h.Reach(SCENE_GAME, 600));
  EXPECT_EQ(h.Last().nPlayMode, PLAYMODE_REPLAY);
  EXPECT_EQ(h.Last().nEntryItem, TITLE_REPLAY);
  EXPECT_EQ(smMain.m_nPrevType, SCENE_REPLAY);
  EXPECT_EQ(strPlayStage, std::string("user_data\\rpl4\\") + kFree04Replay);
  EXPECT_EQ(svPlay.m_strStage, "data\\stg4\\Free04.stg4_001");
  EXPECT_EQ(rlReplay.m_nIndex, 1);
  EXPECT_EQ(rlReplay.m_strName, kFree04Replay);

  // At its end the next replay of the list follows.
  ASSERT_TRUE(h.RunUntil([] { return strPlayStage.find(kFree09Replay) != std::string::npos; }, 1500));
  EXPECT_EQ(rlReplay.m_nIndex, 2);
  EXPECT_EQ(rlReplay.m_strName, kFree09Replay);
  ASSERT_TRUE(h.RunUntil([] { return svPlay.m_strStage == "data\\stg4\\Free09.stg4_001"; }, 10));
  EXPECT_EQ(bFatalError, 0);
}

// The next replay of the list that can no longer be read ends the playback with its name, not
// without a word.
TEST_F(SceneReplayTest, ANextReplayThatCannotBeReadIsNamed) {
  const Bytes replay = ReadBytes(Folder() / kFree04Replay);
  Bytes cut = replay;
  cut.resize(cut.size() / 2);
  for (const auto& entry : fs::directory_iterator(Folder())) fs::remove(entry.path());
  WriteBytes(Folder() / "a.rpl4_991", replay);
  WriteBytes(Folder() / "b-cut.rpl4_991", cut);
  cFrontEndHarness& h = Start();
  rlReplay.m_nSortMode = REPLAYSORT_NAME;
  optUser.m_nReplayOrder = 0;
  EnterList(h);
  ASSERT_EQ(Names(), (std::vector<std::string>{"a.rpl4_991", "b-cut.rpl4_991"}));
  cBoxRecorder boxes;
  h.Decide();
  ASSERT_TRUE(h.Reach(SCENE_GAME, 600));
  // The fatal path raises its flag before it posts the close: wait for the close.
  h.RunUntil([&h] { return h.m_nCloses >= 1; }, 1500);
  EXPECT_EQ(bFatalError, 1);
  ASSERT_EQ(boxes.m_vTexts.size(), 1u);
  EXPECT_NE(boxes.m_vTexts[0].find(Sjis(u8"rpl4\\b-cut.rpl4_991 の読み込みに失敗しました！")), std::string::npos)
      << boxes.m_vTexts[0];
}

// The sample's cleared replay is cleared by its play: played back, the stage-clear command marks
// the play cleared and the stage clear follows; then the list wraps to its first replay.
TEST_F(SceneReplayTest, TheSamplesClearedReplayClearsWhenPlayedBack) {
  cFrontEndHarness& h = Start();
  optUser.m_nReplayOrder = 1;
  // Messages close at once in playback.
  optUser.m_nReplayMsgProgress = 0;
  EnterList(h);
  ASSERT_EQ(Names(), std::vector<std::string>{kFree09Replay});
  h.Decide();
  ASSERT_TRUE(h.Reach(SCENE_GAME, 600));
  EXPECT_EQ(rpNow.m_bCleared, 1);
  EXPECT_EQ(svPlay.m_bReplayCleared, 0);
  const auto* game = dynamic_cast<const cSceneGame*>(smMain.Scene(SCENE_GAME));
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(h.RunUntil([game] { return game->Phase() == PHASE_CLEAR; }, 1500));
  EXPECT_EQ(svPlay.m_bReplayCleared, 1);
  EXPECT_EQ(bFatalError, 0);
  // Decided after the banner; only the cleared replay is listed, so the same one follows.
  strPlayStage.clear();
  for (int i = 0; i < 60 && strPlayStage.empty(); ++i) h.Decide();
  EXPECT_NE(strPlayStage.find(kFree09Replay), std::string::npos);
  // It is read again from its file: the snapshot from before the clear.
  EXPECT_TRUE(h.RunUntil([] { return svPlay.m_bReplayCleared == 0; }, 300));
  EXPECT_EQ(h.Last().nScene, SCENE_GAME);
  EXPECT_EQ(bFatalError, 0);
  EXPECT_EQ(rlReplay.m_nIndex, 0);
}

TEST_F(SceneReplayTest, TheRowPlayedLastIsFoundByNameOnly) {
  cFrontEndHarness& h = Start();
  rlReplay.m_nIndex = 1;
  rlReplay.m_strName = kFree04Replay;
  EnterList(h);
  EXPECT_EQ(h.Last().cursor.nRow, 1);
  EXPECT_EQ(h.Last().cursor.nY, 176);
  h.Cancel();
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  // The same row under another name: back to the top, the position dropped.
  rlReplay.m_strName = "gone.rpl4_991";
  h.Decide();
  ASSERT_TRUE(h.Reach(SCENE_REPLAY));
  EXPECT_EQ(h.Last().cursor.nRow, 0);
  EXPECT_EQ(rlReplay.m_nIndex, 0);
  EXPECT_EQ(rlReplay.m_strName, "");
}

TEST_F(SceneReplayTest, AReplayThatCannotBeReadIsRefusedAndTheGameStaysAsItWas) {
  // A replay of a newer program, one cut short, one that goes before it is chosen, and one whose
  // snapshot carries a hero that runs a command of the item set in a flow.
  Bytes newer = ReadBytes(Folder() / kFree01Replay);
  newer[0] = 0xE0;
  newer[1] = 0x03;
  WriteBytes(Folder() / "0-newer.rpl4_991", newer);
  Bytes cut = ReadBytes(Folder() / kFree01Replay);
  cut.resize(cut.size() / 2);
  WriteBytes(Folder() / "1-cut.rpl4_991", cut);
  WriteBytes(Folder() / "2-gone.rpl4_991", cut);
  cFrontEndHarness& h = Start();
  {
    cReplay replay;
    cStage stage, header;
    cSaveData snapshot;
    ASSERT_EQ(replay.LoadFile((std::string("user_data\\rpl4\\") + kFree01Replay).c_str(), stage, header, snapshot), 1);
    snapshot.m_bCarried = 1;
    snapshot.m_vSaveChara[0].m_prmChara.m_vFlow = {stagedata_test::ItemStatusOperationFlow()};
    ASSERT_EQ(replay.SaveFile("user_data\\rpl4\\2-hero.rpl4_991", stage, header, snapshot), 1);
  }
  cBoxRecorder boxes;
  rlReplay.m_nSortMode = REPLAYSORT_NAME;
  EnterList(h);
  ASSERT_EQ(Names()[0], "0-newer.rpl4_991");
  ASSERT_EQ(Names()[3], "2-hero.rpl4_991");
  fs::remove(Folder() / "2-gone.rpl4_991");
  svPlay.m_nScore = 321;
  stgPlay.m_strPath = "before";
  strPlayStage = "before";
  h.Decide();
  h.Press(DIR_DOWN);
  h.Decide();
  h.Press(DIR_DOWN);
  h.Decide();
  h.Press(DIR_DOWN);
  h.Decide();
  h.Idle(2);
  EXPECT_EQ(h.m_vSounds, (std::vector<int>{1, 1, 3, 1, 3, 3, 1, 3}));
  auto shown = [&boxes](const char* name) {
    for (const std::string& text : boxes.m_vTexts)
      if (text.find(name) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(shown("0-newer.rpl4_991"));
  EXPECT_TRUE(shown("1-cut.rpl4_991"));
  EXPECT_TRUE(shown("2-hero.rpl4_991"));
  EXPECT_EQ(bFatalError, 0);
  EXPECT_EQ(h.Last().nScene, SCENE_REPLAY);
  EXPECT_EQ(h.Last().nState, 1);
  EXPECT_EQ(svPlay.m_nScore, 321);
  EXPECT_EQ(stgPlay.m_strPath, "before");
  EXPECT_EQ(strPlayStage, "before");
  EXPECT_EQ(rlReplay.m_strName, "");
}

TEST_F(SceneReplayTest, AnEmptyListRefusesDecideAndSort) {
  MakeReplays({});
  cFrontEndHarness& h = Start();
  EnterList(h);
  EXPECT_EQ(Replays().Count(), 0);
  EXPECT_EQ(ReplayListHasFiles(), 0);
  h.Decide();
  h.Press(0, REPLAYBTN_SORT);
  h.Cancel();
  EXPECT_EQ(h.m_vSounds, (std::vector<int>{1, 3, 3, 2}));
  EXPECT_EQ(rlReplay.m_nSortMode, REPLAYSORT_OLDEST);
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
}

// The file-manager button works in a window only; a file gone since the list was read is refused.
TEST_F(SceneReplayTest, TheFileManagerButtonOnlyInAWindow) {
  const fs::path bin = m_dir.Path() / "bin";
  fs::create_directories(bin);
  const fs::path record = m_dir.Path() / "opened";
  const std::string script = "#!/bin/sh\necho \"$@\" >> \"" + record.string() + "\"\n";
  WriteBytes(bin / "xdg-open", Bytes(script.begin(), script.end()));
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  cFrontEndHarness& h = Start();
  EnterList(h);
  const std::int32_t window = bWindow;
  bWindow = 0;
  h.Press(0, REPLAYBTN_EXPLORER);
  EXPECT_EQ(h.m_vSounds, (std::vector<int>{1}));
  bWindow = 1;
  h.Press(0, REPLAYBTN_EXPLORER);
  EXPECT_EQ(h.m_vSounds, (std::vector<int>{1, 1}));
  fs::remove(Folder() / kFree01Replay);
  h.Press(0, REPLAYBTN_EXPLORER);
  EXPECT_EQ(h.m_vSounds, (std::vector<int>{1, 1, 3}));
  bWindow = window;
  ::setenv("PATH", path.c_str(), 1);
}

TEST_F(SceneReplayTest, ANameHoldingAPercentSignIsListedAndPlayedAsItIs) {
  MakeReplays({{"100%d%s.rpl4_991", 1700000000}});
  cFrontEndHarness& h = Start();
  EnterList(h);
  ASSERT_EQ(Names(), std::vector<std::string>{"100%d%s.rpl4_991"});
  h.Decide();
  ASSERT_TRUE(h.Reach(SCENE_GAME, 600));
  EXPECT_EQ(strPlayStage, "user_data\\rpl4\\100%d%s.rpl4_991");
  EXPECT_EQ(rlReplay.m_strName, "100%d%s.rpl4_991");
}

// Playback order 2 plays the same replay again at its end, whatever the list holds.
TEST_F(SceneReplayTest, PlaybackOrderTwoRepeatsTheReplay) {
  cFrontEndHarness& h = Start();
  optUser.m_nReplayOrder = 2;
  EnterList(h);
  ASSERT_EQ(Replays().Count(), 3);
  h.Decide();
  ASSERT_TRUE(h.Reach(SCENE_GAME, 600));
  const auto* game = dynamic_cast<const cSceneGame*>(smMain.Scene(SCENE_GAME));
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(h.RunUntil([game] { return game->Phase() == PHASE_PLAY; }, 600));
  ASSERT_TRUE(h.RunUntil([game] { return game->Phase() == PHASE_READY; }, 1500));
  EXPECT_EQ(strPlayStage, std::string("user_data\\rpl4\\") + kFree01Replay);
  EXPECT_EQ(rlReplay.m_nIndex, 0);
  EXPECT_EQ(svPlay.m_strStage, "data\\stg4\\Free01.stg4_001");
  EXPECT_EQ(bFatalError, 0);
}

}  // namespace
