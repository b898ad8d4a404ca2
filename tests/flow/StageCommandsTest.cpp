// The stage clear, game wait and message commands: what follows a clear, the world-map cell,
// the hero's start, the stopped frames, windows kept under an ID, answers and their results.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "FlowFixture.h"
#include "FontSession.h"
#include "flow/StageCommands.h"
#include "media/Input.h"
#include "media/Sound.h"
#include "foundation/AppGlobals.h"
#include "platform/KeyState.h"
#include "play/FrameObserver.h"
#include "play/Hero.h"
#include "play/Item.h"
#include "play/SceneMgr.h"
#include "project/Replay.h"
#include "project/SceneSurfaces.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "project/SystemFonts.h"
#include "project/WorldMap.h"
#include "support/TestSupport.h"

using namespace flow_fixture;
using testing_support::cBoxRecorder;
using testing_support::Sjis;

namespace {

// The key cStagePresses holds as the first button.
constexpr int kStageButton1 = 'Z';

// Indexes into a message command's m_vParam, counted from 0; Message takes pairs of these and
// their values.
enum {
  MP_POS_KIND = 0, MP_POS_X, MP_POS_Y, MP_OFFSET_X, MP_OFFSET_Y, MP_KEEP_ON_SCREEN, MP_CLOSE_MODE, MP_TIME,
  MP_STOP_GAME, MP_ESCAPES, MP_FIX_ON_SCREEN, MP_REFRESH, MP_HAS_ID, MP_ID, MP_FRAME, MP_CLOSE_BY_ID,
  MP_REFRESH_INTERVAL, MP_ONE_FRAME, MP_POS_UNIT, MP_BRANCHES, MP_RESULT_TO_FLOW_VAR
};

// Holds the first button on the polls listed and counts the frames presented.
class cStagePresses : public cFrameObserver {
 public:
  // Polls are counted from 1: before each poll the key is held only if the new poll number is
  // listed, so {1, 21} holds it on polls 1 and 21 and releases it on the rest.
  void BeforePoll() override { SetKeyHeld(kStageButton1, std::count(m_vPressAt.begin(), m_vPressAt.end(), ++m_nPolls) > 0); }
  void AfterPresent() override { ++m_nPresents; }
  std::vector<int> m_vPressAt;
  int m_nPolls = 0;
  int m_nPresents = 0;
};

class StageCommandsTest : public cFlowTest {
 protected:
  void SetUp() override {
    // The font session is made before the base SetUp and dropped after its TearDown, so it
    // outlasts every window a test opens.
    m_pSession = std::make_unique<project_test::cFontSession>();
    cFlowTest::SetUp();
    // Frames run unpaced, and each poll and present goes through m_Presses.
    smMain.m_bUnpaced = 1;
    smMain.m_pObserver = &m_Presses;
    // Free play by default; the story and replay cases switch the entry item themselves.
    smMain.m_nEntryItem = ENTRY_FREE;
    ReleaseAllKeys();
    // A player hero exists unless a test drops it; the clear commands read its facing.
    HeroWith({});
    Scene().m_pFlowVars = m_nVars;
    // The cursor sound of a moved answer: a sound that is not loaded plays nothing.
    vSoundSet.assign(1, SOUNDSET());
  }
  void TearDown() override {
    vSoundSet.clear();
    Scene().m_pFlowVars = nullptr;
    Scene().m_lstMsgWnd.clear();
    smMain.m_pObserver = nullptr;
    smMain.m_bUnpaced = 0;
    // Answer tests write into the replay, so it is emptied for the next test.
    rpNow.Reset();
    ReleaseAllKeys();
    cFlowTest::TearDown();
    m_pSession.reset();
  }
  int Count(int nSound) const { return static_cast<int>(std::count(m_vSounds.begin(), m_vSounds.end(), nSound)); }
  // Parameters not listed keep the values Cmd gives them.
  static cFlowCommand Message(const std::string& text, std::initializer_list<std::pair<int, int>> settings) {
    cFlowCommand cmd = Cmd(CMD_MESSAGE);
    cmd.m_strText = text;
    for (const auto& [index, value] : settings) cmd.m_vParam[index] = value;
    return cmd;
  }
  // For a clear of kind 2 the text is the stage file's name.
  static cFlowCommand Clear(std::initializer_list<std::pair<int, int>> settings, const char* text = "") {
    cFlowCommand cmd = Cmd(CMD_STAGE_CLEAR);
    cmd.m_strText = text;
    for (const auto& [index, value] : settings) cmd.m_vParam[index] = value;
    return cmd;
  }

  std::unique_ptr<project_test::cFontSession> m_pSession;
  cStagePresses m_Presses;
  std::int32_t m_nVars[2] = {0, 0};
};

TEST_F(StageCommandsTest, AGameWaitStopsTheGameForItsTenthsOfASecond) {
  cFlowCommand wait = Cmd(CMD_GAME_WAIT);
  wait.m_vParam[0] = 15;
  ExecGameWait(nullptr, &wait);
  // 15 tenths give 90 presents, 6 frames a tenth, with no window and no sound.
  EXPECT_EQ(m_Presses.m_nPresents, 90);
  EXPECT_TRUE(Scene().m_lstMsgWnd.empty());
  EXPECT_TRUE(m_vSounds.empty());
}

TEST_F(StageCommandsTest, KeptWindowsAreReplacedInPlaceOrClosedByTheirId) {
  ASSERT_TRUE(m_pSession->Opened());
  cList<cMsgWnd>& list = Scene().m_lstMsgWnd;
  // Closing or replacing an ID that no window holds: nothing.
  const cFlowCommand closeNone = Message("x", {{MP_HAS_ID, 1}, {MP_ID, 9}, {MP_CLOSE_BY_ID, 1}});
  // With an empty list, closing ID 9 neither fails nor adds a window.
  ExecMessage(nullptr, &closeNone, 0);
  EXPECT_TRUE(list.empty());
  const cFlowCommand first = Message("abc", {{MP_CLOSE_MODE, 1}, {MP_HAS_ID, 1}, {MP_ID, 1}});
  const cFlowCommand second = Message("de", {{MP_CLOSE_MODE, 1}, {MP_HAS_ID, 1}, {MP_ID, 2}});
  ExecMessage(nullptr, &first, 0);
  ExecMessage(nullptr, &second, 0);
  ASSERT_EQ(list.size(), 2u);
  // The ID 1 window and its surface are kept to compare with after the replacement.
  const cMsgWnd* old = &list.front();
  DDSURFACEDATA* surface = old->m_lpSurface;
  // The same size: the same window on the same surface.
  const cFlowCommand same = Message("xyz", {{MP_CLOSE_MODE, 1}, {MP_HAS_ID, 1}, {MP_ID, 1}});
  ExecMessage(nullptr, &same, 0);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(&list.front(), old);
  EXPECT_EQ(list.front().m_lpSurface, surface);
  EXPECT_EQ(list.front().m_strText, "xyz");
  // Another size: a new window at the old one's place in the list.
  const cFlowCommand longer = Message("longer", {{MP_CLOSE_MODE, 1}, {MP_HAS_ID, 1}, {MP_ID, 1}});
  ExecMessage(nullptr, &longer, 0);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.front().m_strText, "longer");
  EXPECT_EQ(list.back().m_strText, "de");
  const cFlowCommand close = Message("", {{MP_HAS_ID, 1}, {MP_ID, 1}, {MP_CLOSE_BY_ID, 1}});
  ExecMessage(nullptr, &close, 0);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.front().m_nId, 2);
  // Closing the window also freed its surface: one surface is left, for ID 2.
  EXPECT_EQ(lstMsgSD.Count(), 1);
}

TEST_F(StageCommandsTest, AReplacingTextIsMeasuredAsItsWindowShowsIt) {
  ASSERT_TRUE(m_pSession->Opened());
  cList<cMsgWnd>& list = Scene().m_lstMsgWnd;
  const cFlowCommand first = Message("x", {{MP_CLOSE_MODE, 1}, {MP_HAS_ID, 1}, {MP_ID, 1}});
  ExecMessage(nullptr, &first, 0);
  // A window that waits for no key shows its branch marks as written: four characters, where
  // the expanded mark would have been one, the old window's width.
  const cFlowCommand marked = Message("#R1.", {{MP_CLOSE_MODE, 1}, {MP_HAS_ID, 1}, {MP_ID, 1}, {MP_BRANCHES, 1}});
  ExecMessage(nullptr, &marked, 0);
  ASSERT_EQ(list.size(), 1u);
  const cMsgWnd& wnd = list.front();
  EXPECT_EQ(wnd.m_strText, "#R1.");
  ASSERT_NE(wnd.m_lpSurface, nullptr);
  // The surface matches the window's size, both measured from the four raw characters.
  EXPECT_EQ(wnd.m_lpSurface->nWidth, wnd.m_nWidth);
  EXPECT_EQ(wnd.m_lpSurface->nHeight, wnd.m_nHeight);
}

TEST_F(StageCommandsTest, AStoppingMessageOpensWithSoundAndDelayUnlessChained) {
  ASSERT_TRUE(m_pSession->Opened());
  const cFlowCommand msg = Message("hello", {{MP_STOP_GAME, 1}});
  // The key is held on polls 1 and 21; the command returns after exactly 21 polls, so the hold on
  // poll 1 does not close the message, and sound 12 plays once.
  m_Presses.m_vPressAt = {1, 21};
  ExecMessage(nullptr, &msg, 0);
  EXPECT_EQ(Count(12), 1);
  EXPECT_EQ(m_Presses.m_nPolls, 21);
  EXPECT_TRUE(Scene().m_lstMsgWnd.empty());
  // Chained after a key-closed message: no delay, no sound 12.
  m_Presses = cStagePresses();
  // The input state is reset so the key held in the last run does not carry over.
  vInput[0].Reset();
  m_Presses.m_vPressAt = {2};
  // Chained (last argument 1): the hold on poll 2 closes it after two polls, and sound 12's count
  // stays 1.
  ExecMessage(nullptr, &msg, 1);
  EXPECT_EQ(Count(12), 1);
  EXPECT_EQ(m_Presses.m_nPolls, 2);
  // Closing 2 ends after the display time, without a key.
  m_Presses = cStagePresses();
  vInput[0].Reset();
  const cFlowCommand timed = Message("hello", {{MP_STOP_GAME, 1}, {MP_CLOSE_MODE, 2}, {MP_TIME, 1}});
  ExecMessage(nullptr, &timed, 0);
  // A display time of 1 tenth lasts 6 presents.
  EXPECT_EQ(m_Presses.m_nPresents, 6);
  // A close request leaves the command without a window.
  Scene().m_bAbort = 1;
  ExecMessage(nullptr, &msg, 0);
  EXPECT_TRUE(Scene().m_lstMsgWnd.empty());
  Scene().m_bAbort = 0;
}

// The second message of one item follows the first at once and without its sound.
TEST_F(StageCommandsTest, TheSecondMessageOfAnItemIsChainedToTheFirst) {
  ASSERT_TRUE(m_pSession->Opened());
  cFlowCommand msg = Message("hello", {{MP_STOP_GAME, 1}});
  msg.m_byCmdSet = CMDSET_ITEM;
  // The item command set numbers the message 15 below CMD_MESSAGE.
  msg.m_byType = CMD_MESSAGE - 15;
  cItemParam record;
  record.m_nGraphic = 1;
  record.m_vCommand = {msg, msg};
  cItem item;
  item.Setup(0, &record, 0);
  // The first message closes on poll 21 as in the stopping test; the second closes on poll 23, two
  // polls later, as a chained one.
  m_Presses.m_vPressAt = {1, 21, 23};
  EXPECT_EQ(Scene().PlayerHero()->RunItemCommands(&item), 0);
  EXPECT_EQ(Count(12), 1);
  EXPECT_EQ(m_Presses.m_nPolls, 23);
  // After both messages the item flow state is back to 0.
  EXPECT_EQ(Scene().m_nItemFlowState, 0);
}

TEST_F(StageCommandsTest, TheChosenAnswerGoesIntoTheFlowVariableAndTheRecording) {
  ASSERT_TRUE(m_pSession->Opened());
  const cFlowCommand msg = Message(Sjis(u8"#R5.はい\n#R8.いいえ"),
                                   {{MP_STOP_GAME, 1}, {MP_BRANCHES, 1}, {MP_RESULT_TO_FLOW_VAR, 1}});
  // The hold on poll 2 takes the first answer, whose mark gives 5.
  m_Presses.m_vPressAt = {2};
  m_nVars[1] = 3;
  ExecMessage(nullptr, &msg, 1);
  EXPECT_EQ(m_nVars[0], 5);
  EXPECT_EQ(m_nVars[1], 3);
  // Only slot 0 takes the result; slot 1 keeps its 3, and the recording holds the chosen index 0.
  EXPECT_EQ(rpNow.m_vChoice, (cVector<std::int32_t>{0}));
  // Playback takes its answer from the replay and records nothing.
  smMain.m_nEntryItem = ENTRY_REPLAY;
  rpNow.Reset();
  // Playback takes index 1, the second answer, whose mark gives 8.
  rpNow.PushMessageResult(1);
  m_Presses = cStagePresses();
  vInput[0].Reset();
  m_Presses.m_vPressAt = {2};
  ExecMessage(nullptr, &msg, 1);
  EXPECT_EQ(m_nVars[0], 8);
  EXPECT_EQ(rpNow.m_vChoice.Count(), 1);
}

TEST_F(StageCommandsTest, AClearSaysWhatFollows) {
  cBoxRecorder boxes;
  svPlay.m_nPart = 4;
  const cFlowCommand next = Clear({});
  EXPECT_EQ(ExecStageClear(nullptr, &next), 1);
  // With no settings the next part is the present one plus 1, 4 to 5, and no stage file.
  EXPECT_EQ(svPlay.m_nNextPart, 5);
  EXPECT_EQ(svPlay.m_strNextStage, "");
  const cFlowCommand given = Clear({{0, 1}, {1, 9}});
  ExecStageClear(nullptr, &given);
  EXPECT_EQ(svPlay.m_nNextPart, 9);
  const cFlowCommand file = Clear({{0, 2}}, "dir\\other.stg4");
  ExecStageClear(nullptr, &file);
  EXPECT_EQ(svPlay.m_nNextPart, 4);
  // Kind 2 takes the file's name, keeping the dot and dropping what follows it; the part stays 4.
  EXPECT_EQ(svPlay.m_strNextStage, "dir\\other.");
  EXPECT_TRUE(boxes.m_vTexts.empty());
  const cFlowCommand noFile = Clear({{0, 2}});
  ExecStageClear(nullptr, &noFile);
  // Kind 2 without a name shows one box with the error text and clears the stage name.
  ASSERT_EQ(boxes.m_vTexts.size(), 1u);
  EXPECT_EQ(boxes.m_vTexts[0], Sjis(u8"ステージファイル  が不正です。\nステージファイルとして認識できません。"));
  EXPECT_EQ(svPlay.m_nNextPart, 4);
  EXPECT_EQ(svPlay.m_strNextStage, "");
  const cFlowCommand none = Clear({{0, 3}});
  ExecStageClear(nullptr, &none);
  // Kind 3 sets the next part to 0.
  EXPECT_EQ(svPlay.m_nNextPart, 0);
}

TEST_F(StageCommandsTest, AMessageOverTheHeroWithoutAPlayersHeroHasNoTarget) {
  ASSERT_TRUE(m_pSession->Opened());
  DropHeroes();
  // Positions 4 to 6 with no player's hero still open the window, with target 0.
  for (int kind = 4; kind <= 6; ++kind) {
    const cFlowCommand msg = Message("abc", {{MP_POS_KIND, kind}, {MP_CLOSE_MODE, 1}});
    ExecMessage(nullptr, &msg, 0);
    ASSERT_EQ(Scene().m_lstMsgWnd.size(), 1u) << kind;
    EXPECT_EQ(Scene().m_lstMsgWnd.front().m_nTargetId, 0) << kind;
    Scene().m_lstMsgWnd.clear();
  }
}

TEST_F(StageCommandsTest, AClearKeepingThePresentFacingWithoutAPlayersHeroStartsFacing0) {
  DropHeroes();
  svPlay.m_nHeroStartDir = 1;
  const cFlowCommand clear = Clear({{0, 3}, {5, 1}, {6, 4}, {7, 5}, {8, 2}});
  EXPECT_EQ(ExecStageClear(nullptr, &clear), 1);
  EXPECT_EQ(svPlay.m_bHeroStart, 1);
  EXPECT_EQ(svPlay.m_nHeroStartX, 4);
  // With no hero to read, the start facing is 0, not the 1 stored before.
  EXPECT_EQ(svPlay.m_nHeroStartDir, 0);
}

TEST_F(StageCommandsTest, TheMapCellIsKeptInsideTheMapInStoryPlayOnly) {
  wmProject.m_nWidth = 40;
  wmProject.m_nHeight = 30;
  svPlay.m_nMapX = svPlay.m_nMapY = 7;
  svPlay.m_nMapDir = 3;
  const cFlowCommand clear = Clear({{0, 3}, {2, 1}, {3, 50}, {4, 12}, {5, 1}, {6, 4}, {7, 5}, {8, 2}, {10, 1}});
  ExecStageClear(nullptr, &clear);
  // Outside story play the map cell is left at 7, 7 although the command gives 50, 12.
  EXPECT_EQ(svPlay.m_nMapX, 7);
  EXPECT_EQ(svPlay.m_nMapY, 7);
  // The start cell and the replay's cleared mark in every play.
  EXPECT_EQ(svPlay.m_bHeroStart, 1);
  EXPECT_EQ(svPlay.m_nHeroStartX, 4);
  EXPECT_EQ(svPlay.m_nHeroStartY, 5);
  EXPECT_EQ(svPlay.m_nHeroStartDir, Scene().PlayerHero()->m_nFacing);
  EXPECT_EQ(svPlay.m_bReplayCleared, 1);
  smMain.m_nEntryItem = ENTRY_NEW_STORY;
  ExecStageClear(nullptr, &clear);
  // In story play x 50 is held to 39, the last column of a 40-wide map; y 12 is inside and kept;
  // the map direction becomes 0.
  EXPECT_EQ(svPlay.m_nMapX, 39);
  EXPECT_EQ(svPlay.m_nMapY, 12);
  EXPECT_EQ(svPlay.m_nMapDir, 0);
  const cFlowCommand negative = Clear({{0, 3}, {2, 1}, {3, -5}, {4, 99}});
  ExecStageClear(nullptr, &negative);
  // -5 is held to 0 and 99 to 29, the last row of 30.
  EXPECT_EQ(svPlay.m_nMapX, 0);
  EXPECT_EQ(svPlay.m_nMapY, 29);
  // Without parameters 5 and 10 this clear sets neither the hero's start nor the replay's cleared
  // mark, and both read 0.
  EXPECT_EQ(svPlay.m_bHeroStart, 0);
  EXPECT_EQ(svPlay.m_bReplayCleared, 0);
}

}  // namespace
