// The options scene through the front-end harness: editing with up and down and the wrap at
// both ends, the sound volume applied at once and restored by cancel, the music volume and the
// music system on leaving, the value texts, the ranking-name dialog bound to the options, and
// "Option.dat" written when the scene is left.
#include "app/SceneOption.h"

#include <gtest/gtest.h>

#include "FrontEndHarness.h"
#include "app/NameDialog.h"
#include "app/RequestDialogs.h"
#include "app/SceneTitle.h"
#include "foundation/FatalError.h"
#include "media/Bgm.h"
#include "media/Sound.h"
#include "play/SceneMgr.h"
#include "project/OptionData.h"
#include "project/SystemData.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace app_test;

namespace {

const cSceneOption& Options() { return *dynamic_cast<const cSceneOption*>(smMain.Scene(SCENE_OPTION)); }

class SceneOptionTest : public cFrontEndTest {
 protected:
  static void EnterOptions(cFrontEndHarness& h) { EnterFromTitle(h, TITLE_OPTIONS, SCENE_OPTION); }
  // The cursor onto the row showing the option type, and decided.
  void EditType(cFrontEndHarness& h, int nType) {
    int row = 0;
    while (row < Options().ItemCount() && Options().Item(row) != nType) ++row;
    ASSERT_LT(row, Options().ItemCount());
    for (int i = h.Last().cursor.nRow; i < row; ++i) h.Press(DIR_DOWN);
    ASSERT_EQ(h.Last().cursor.nRow, row);
    h.Decide();
  }
  static std::vector<int> SoundVolumes() {
    std::vector<int> volumes;
    for (SOUNDSET& set : vSoundSet)
      if (set.vBuffer.Count() > 0) volumes.push_back(DS_GetVolume(set, 0));
    return volumes;
  }
  static bool AllAt(const std::vector<int>& volumes, int nVolume) {
    return !volumes.empty() && std::all_of(volumes.begin(), volumes.end(), [&](int v) { return v == nVolume; });
  }
};

TEST_F(SceneOptionTest, TheSoundVolumeWrapsAndAppliesAtOnce) {
  cFrontEndHarness& h = Start();
  optUser.m_nSeVolume = 10;
  EnterOptions(h);
  EXPECT_EQ(smMain.m_nEntryItem, kEntryItemOptions);
  EXPECT_EQ(Options().ItemCount(), 10);
  EditType(h, OPT_SE);
  EXPECT_EQ(h.Last().nCursorDepth, 2);
  h.Press(DIR_UP);
  EXPECT_EQ(optUser.m_nSeVolume, 0);
  EXPECT_TRUE(AllAt(SoundVolumes(), -10000));
  EXPECT_EQ(cSceneOption::ValueText(OPT_SE), "0");
  h.Press(DIR_DOWN);
  EXPECT_EQ(optUser.m_nSeVolume, 10);
  EXPECT_TRUE(AllAt(SoundVolumes(), 0));
  h.Press(DIR_DOWN);
  h.Press(DIR_DOWN);
  EXPECT_EQ(optUser.m_nSeVolume, 8);
  EXPECT_TRUE(AllAt(SoundVolumes(), -200));
  h.Decide();
  EXPECT_EQ(h.Last().nCursorDepth, 1);
  EXPECT_EQ(optUser.m_nSeVolume, 8);
  // Cancel while editing takes back the value and its effect.
  h.Decide();
  h.Press(DIR_UP);
  EXPECT_TRUE(AllAt(SoundVolumes(), -100));
  h.Cancel();
  EXPECT_EQ(optUser.m_nSeVolume, 8);
  EXPECT_TRUE(AllAt(SoundVolumes(), -200));
  EXPECT_EQ(h.Last().nCursorDepth, 1);
  EXPECT_EQ(h.m_vSounds, (std::vector<int>{1, 1, 1, 1, 2}));

  // Leaving writes Option.dat with the new value.
  h.Cancel();
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  cOptionData written;
  ASSERT_TRUE(written.LoadFile("user_data\\Option.dat"));
  EXPECT_EQ(written.m_nSeVolume, 8);
  EXPECT_EQ(UserOptionsUnsaved(), 0);
}

TEST_F(SceneOptionTest, MusicVolumeZeroReleasesTheMusicAndRaisingItStartsItAgain) {
  cFrontEndHarness& h = Start();
  optUser.m_nBgmVolume = 1;
  EnterOptions(h);
  ASSERT_TRUE(bgmManager.IsInitialised());
  EditType(h, OPT_BGM);
  h.Press(DIR_DOWN);
  EXPECT_EQ(optUser.m_nBgmVolume, 0);
  const std::size_t before = h.m_vMusic.size();
  h.Decide();
  // Decided: the scene's music asked for again, forced.
  ASSERT_EQ(h.m_vMusic.size(), before + 1);
  EXPECT_EQ(h.m_vMusic.back().nSlot, 5);
  h.Cancel();
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  EXPECT_FALSE(bgmManager.IsInitialised());
  EXPECT_EQ(bFatalError, 0);

  h.Decide();
  ASSERT_TRUE(h.Reach(SCENE_OPTION));
  EditType(h, OPT_BGM);
  h.Press(DIR_UP);
  h.Decide();
  h.Cancel();
  const std::size_t left = h.m_vMusic.size();
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  EXPECT_TRUE(bgmManager.IsInitialised());
  // The title asks for its music again.
  ASSERT_GT(h.m_vMusic.size(), left);
  EXPECT_EQ(h.m_vMusic.back().nSlot, 0);
}

TEST_F(SceneOptionTest, ValueTextsAndTheirPlaces) {
  cFrontEndHarness& h = Start();
  EnterOptions(h);
  optUser.m_nReplayMsgProgress = 21;
  EXPECT_EQ(cSceneOption::ValueText(OPT_MSG_PROGRESS), "OFF");
  optUser.m_nReplayMsgProgress = 20;
  EXPECT_EQ(cSceneOption::ValueText(OPT_MSG_PROGRESS), "10.0");
  optUser.m_nReplayMsgProgress = 3;
  EXPECT_EQ(cSceneOption::ValueText(OPT_MSG_PROGRESS), "1.5");
  optUser.m_bGamePad = 0;
  EXPECT_EQ(cSceneOption::ValueText(OPT_GAMEPAD), "OFF");
  optUser.m_nReplayOrder = 1;
  EXPECT_EQ(cSceneOption::ValueText(OPT_REPLAY_ORDER), sysProject.m_vReplayOrderLabel[1]);
  EXPECT_EQ(cSceneOption::ValueText(OPT_BACK), "");
  // Each value beside its own caption: max(224, 16 x (characters + 6)).
  const std::vector<std::pair<const char8_t*, int>> captions = {
      {u8"カラー", 224}, {u8"リプレイのメッセージ自動進行秒数", 352}, {u8"ランキング登録名", 224},
      {u8"ゲームパッドの設定です", 272}};
  for (const auto& [caption, x] : captions) {
    sysProject.m_vOptionMenu[OPT_COLOR].m_strCaption = Sjis(caption);
    EXPECT_EQ(cSceneOption::ValueX(OPT_COLOR), x);
  }

  // The message progress wraps from "OFF" to "0.0".
  optUser.m_nReplayMsgProgress = 21;
  EditType(h, OPT_MSG_PROGRESS);
  h.Press(DIR_UP);
  EXPECT_EQ(optUser.m_nReplayMsgProgress, 0);
  h.Press(DIR_DOWN);
  EXPECT_EQ(optUser.m_nReplayMsgProgress, 21);
}

// The name dialog edits the options' ranking name while the options scene runs.
class cNameAnswer : public cRequestDialogs {
 public:
  void RankingName() override {
    ++m_nCalls;
    if (smMain.m_nEntryItem == kEntryItemOptions) optUser.m_strRankingName = "xyz";
  }
  int m_nCalls = 0;
};

TEST_F(SceneOptionTest, TheRankingNameIsAskedForInTheNameDialog) {
  cFrontEndHarness& h = Start();
  cNameAnswer dialogs;
  SetRequestDialogs(&dialogs);
  EnterOptions(h);
  EditType(h, OPT_RANKING_NAME);
  h.Idle(1);
  EXPECT_EQ(dialogs.m_nCalls, 1);
  EXPECT_EQ(optUser.m_strRankingName, "xyz");
  EXPECT_EQ(h.Last().nCursorDepth, 1);
  EXPECT_EQ(cSceneOption::ValueText(OPT_RANKING_NAME), "xyz");
  // "Back" leaves to the title.
  EditType(h, OPT_BACK);
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  SetRequestDialogs(nullptr);
}

}  // namespace
