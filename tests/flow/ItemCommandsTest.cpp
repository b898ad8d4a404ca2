// An item's commands run on the hero: the end of the list, the arrangement queue, the scene's
// context around the list, flow changes for the hero, items that give items, and the commands
// that change the hero's looks, sounds and music.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "FlowFixture.h"
#include "flow/CmdDispatch.h"
#include "flow/ItemGetCommand.h"
#include "flow/LookCommands.h"
#include "flow/SoundCommands.h"
#include "foundation/AppGlobals.h"
#include "foundation/Report.h"
#include "platform/MessageQueue.h"
#include "play/GfxSource.h"
#include "play/Hero.h"
#include "play/Item.h"
#include "play/ItemFlowChange.h"
#include "play/SceneGame.h"
#include "play/UiRequests.h"
#include "project/Database.h"
#include "project/DbPatterns.h"
#include "stagedata/Palette.h"
#include "support/TestSupport.h"

using namespace flow_fixture;

namespace {

constexpr int kItemOffset = 15;  // item type t (2 and more) acts as chara type t + 15
// The tests expect database sound n to be recorded in m_vSounds as n + kFirstDbSound, so sound 4
// shows up as 21.
constexpr int kFirstDbSound = 17;

// An item command of chara type nCharaType (or an item type of its own below 2).
cFlowCommand ItemCmd(int nCharaType, std::initializer_list<std::pair<int, int>> params = {}) {
  cFlowCommand cmd;
  cmd.m_byCmdSet = CMDSET_ITEM;
  // Item command types sit kItemOffset below the chara ones, so chara type 20 becomes item type 5;
  // 0 and 1 pass unchanged.
  const int type = nCharaType < 2 ? nCharaType : nCharaType - kItemOffset;
  cmd.m_byType = static_cast<std::int8_t>(type);
  // When the table has the type, the parameters are sized to its count and filled with 0, so the
  // index writes below land inside the vector.
  if (const CMDINFO* info = FindCmdInfo(CMDSET_ITEM, type)) cmd.m_vParam.assign(info->nParamCount, 0);
  for (const auto& [index, value] : params) cmd.m_vParam[index] = value;
  return cmd;
}

cFlowCommand Sound(int n) {
  cFlowCommand cmd = ItemCmd(CMD_SOUND, {{0, n}});
  // Plays whatever the hero's screen state; in the sound test, a switch of 0 plays even for a
  // chara off screen.
  cmd.m_bySoundOnScreen = 0;
  return cmd;
}

// Parameter 0 picks the palette (0 common, 1 stage) and parameter 1 the item in it, as the
// get-item test below reads them.
cFlowCommand GetItem(int nPalette, int nItem) { return ItemCmd(CMD_GET_ITEM, {{0, nPalette}, {1, nItem}}); }

cItemParam ItemRecord(std::initializer_list<cFlowCommand> commands) {
  cItemParam record;
  record.m_nGraphic = 1;
  record.m_vCommand.assign(commands.begin(), commands.end());
  return record;
}

cFlow FlowWithId(int nId, int nTrigger = TRIGGER_ALWAYS) {
  cFlow flow = Flow(nTrigger, {Cmd(CMD_WAIT, 10)});
  flow.m_byID = static_cast<std::uint8_t>(nId);
  return flow;
}

cFlowCommand FlowChange(int nMode, int nId, std::initializer_list<cFlow> flows) {
  cFlowCommand cmd = ItemCmd(ITEMCMD_FLOW_CHANGE, {{0, nMode}, {1, nId}});
  // The flows to add or put in are carried by the command itself.
  cmd.m_vFlow.assign(flows.begin(), flows.end());
  return cmd;
}

class ItemCommandsTest : public cFlowTest {
 protected:
  void SetUp() override {
    cFlowTest::SetUp();
    // Reports go to a file in the test's temporary folder, so ReportLines counts only the lines
    // this test wrote.
    ReportInit((m_dir / "Report_Game.txt").string().c_str());
    m_pHero = &HeroWith({});
    // With HP above zero the lists run to their end; the test of a hero without HP sets 0 itself.
    m_pHero->m_nHp = 5;
  }

  // The hero takes an item of this record as the pick-up does.
  int Take(const cItemParam& record) {
    // Take sets up an item from the record and runs its commands on the hero: 0 means the list ran
    // out, 1 that a stage clear ended it, 2 that a hero without HP ended it.
    cItem item;
    item.Setup(0, &record, 0);
    return m_pHero->RunItemCommands(&item);
  }
  // Counts how often database sound n was played.
  int Played(int n) const { return static_cast<int>(std::count(m_vSounds.begin(), m_vSounds.end(), n + kFirstDbSound)); }
  std::vector<int> FlowIds(const cChara& chara) const {
    std::vector<int> ids;
    for (const cFlowRun& run : chara.m_vFlowRuns) ids.push_back(run.m_pFlow->m_byID);
    return ids;
  }
  std::string Report() { return testing_support::ReadText(m_dir / "Report_Game.txt"); }
  int ReportLines() {
    const std::string text = Report();
    // Lines are counted by newline characters.
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }

  testing_support::cTempDir m_dir;
  cHero* m_pHero = nullptr;
};

TEST_F(ItemCommandsTest, AStageClearEndsTheItemsList) {
  // Sound 1 plays, the clear makes the result 1, and sound 2 never runs.
  EXPECT_EQ(Take(ItemRecord({Sound(1), ItemCmd(CMD_STAGE_CLEAR), Sound(2)})), 1);
  EXPECT_EQ(Played(1), 1);
  EXPECT_EQ(Played(2), 0);
  // Without the clear the same sound 2 plays, so its earlier absence came from the clear.
  EXPECT_EQ(Take(ItemRecord({Sound(1), Sound(2)})), 0);
  EXPECT_EQ(Played(2), 1);
}

TEST_F(ItemCommandsTest, AHeroWithoutHpEndsTheListWithTwo) {
  m_pHero->m_nHp = 0;
  // With HP 0 the first command still runs before the list ends with 2.
  EXPECT_EQ(Take(ItemRecord({Sound(1), Sound(2)})), 2);
  EXPECT_EQ(Played(1), 1);
  EXPECT_EQ(Played(2), 0);
  // Even an empty list gives 2 when the hero has no HP.
  EXPECT_EQ(Take(ItemRecord({})), 2);
}

TEST_F(ItemCommandsTest, QueuedArrangementsAreDroppedByTheNextCommandOfAnotherType) {
  // A waiting arrangement with the same layout an arrangement command carries: the command type,
  // then four parameters.
  const cVector<std::int32_t> entry = {CMD_SOUND, 0, 0, 1, 1};
  m_pHero->m_lstItemArranges.push_back(entry);
  // An arrangement command queues its own entry behind the waiting one.
  Take(ItemRecord({ItemCmd(CMD_ARRANGE)}));
  // The command's own entry joins the waiting one rather than replacing it.
  EXPECT_EQ(m_pHero->m_lstItemArranges.size(), 2u);
  Take(ItemRecord({ItemCmd(CMD_ARRANGE), Sound(1), Sound(2)}));
  // The first sound after the arrangement empties the queue, taking both entries together.
  EXPECT_TRUE(m_pHero->m_lstItemArranges.empty());
}

// An item's arrangement changes the next command of another type only: the first sound plays the
// stage variable's number, the second its own.
TEST_F(ItemCommandsTest, AnItemsArrangementChangesOnlyTheFirstCommandAfterIt) {
  dbProject.m_vSound.resize(10);  // the arranged number must name a sound
  Scene().m_vStageVar[1] = 7;
  // Aimed at sound commands; with these values the sound's number comes from stage variable 1,
  // which holds 7.
  const cFlowCommand arrange = ItemCmd(CMD_ARRANGE, {{0, CMD_SOUND}, {1, 0}, {2, 0}, {3, 1}, {4, 1}});
  Take(ItemRecord({arrange, Sound(1), Sound(1)}));
  // Sound 1 is played as 7 the first time (7 + 17 = 24) and as itself the second time (18).
  EXPECT_EQ(m_vSounds, (std::vector<int>{7 + kFirstDbSound, 1 + kFirstDbSound}));
  EXPECT_TRUE(m_pHero->m_lstItemArranges.empty());
}

// Whatever way the list ends, the scene's flow variables and message chain are the caller's
// again: the item's variables stand only while its commands run.
TEST_F(ItemCommandsTest, TheScenesFlowContextComesBackOnEveryEnd) {
  std::int32_t outer[2] = {7, 8};
  struct CASE {
    const char* name;
    cItemParam record;
    int hp;
    int result;
  };
  const std::vector<CASE> cases = {
      {"whole list", ItemRecord({Sound(1), ItemCmd(CMD_CODE)}), 5, 0},
      {"stage clear", ItemRecord({ItemCmd(CMD_STAGE_CLEAR), Sound(1)}), 5, 1},
      {"hero dead", ItemRecord({Sound(1)}), 0, 2},
  };
  for (const CASE& c : cases) {
    // Each case starts from the same outer context: flow variables in outer and an item flow state
    // of 1.
    Scene().m_pFlowVars = outer;
    Scene().m_nItemFlowState = 1;
    m_pHero->m_nHp = c.hp;
    cItemParam record = c.record;
    // Every list gets the same code text on its first command, whatever that command's type.
    record.m_vCommand[0].m_strText = "fA = fA + 1";
    EXPECT_EQ(Take(record), c.result) << c.name;
    // Both values come back after each way of ending: results 0, 1 and 2.
    EXPECT_EQ(Scene().m_pFlowVars, outer) << c.name;
    EXPECT_EQ(Scene().m_nItemFlowState, 1) << c.name;
  }
  // Cleared so the scene keeps no pointer to the local array once the test returns.
  Scene().m_pFlowVars = nullptr;
}

TEST_F(ItemCommandsTest, AnItemsCodeWorksOnTheItemsOwnFlowVariables) {
  std::int32_t outer[2] = {7, 8};
  Scene().m_pFlowVars = outer;
  cFlowCommand code = ItemCmd(CMD_CODE);
  code.m_strText = "fA = fA + 3";
  cItemParam record = ItemRecord({code, code});
  cItem item;
  item.Setup(0, &record, 0);
  m_pHero->RunItemCommands(&item);
  // Two runs of +3 leave the item's own variable at 6, while the caller's stays at 7.
  EXPECT_EQ(item.m_nFlowVar[0], 6);
  EXPECT_EQ(outer[0], 7);
  Scene().m_pFlowVars = nullptr;
}

TEST_F(ItemCommandsTest, FlowChangesDuringTheHerosOwnFlowsWaitForTheEndOfItsStep) {
  cHero& hero = *m_pHero;
  // While the hero is the scene's flow object, the item runs inside the hero's flows, so its flow
  // changes are queued instead of made.
  Scene().m_pFlowObj = &hero;
  Take(ItemRecord({FlowChange(FLOWCHANGE_ADD, 0, {FlowWithId(4)}), FlowChange(FLOWCHANGE_ADD, 0, {FlowWithId(5)})}));
  Scene().m_pFlowObj = nullptr;
  EXPECT_TRUE(hero.m_vFlowRuns.empty());
  ASSERT_EQ(hero.m_vQueuedFlowChange.size(), 2u);
  // The hero's next step makes the queued changes in their order, adding 4 and then 5.
  hero.Step(0);
  EXPECT_EQ(FlowIds(hero), (std::vector<int>{4, 5}));
  EXPECT_TRUE(hero.m_vQueuedFlowChange.empty());
  // Outside the hero's flows the change is made at once.
  Take(ItemRecord({FlowChange(FLOWCHANGE_ADD, 0, {FlowWithId(6)})}));
  EXPECT_EQ(FlowIds(hero), (std::vector<int>{4, 5, 6}));
}

TEST_F(ItemCommandsTest, FlowChangeModes) {
  struct CASE {
    const char* name;
    int mode, id;
    std::vector<int> after;
    int result;
  };
  const std::vector<CASE> cases = {
      {"add", FLOWCHANGE_ADD, 1, {1, 2, 1, 9}, 0},
      {"replace an ID at its first place", FLOWCHANGE_REPLACE, 1, {9, 2}, 0},
      {"replace an ID no flow has: appended", FLOWCHANGE_REPLACE, 7, {1, 2, 1, 9}, 0},
      {"replace every flow", FLOWCHANGE_REPLACE, 0, {9}, 0},
      {"remove", FLOWCHANGE_REMOVE, 1, {2}, 0},
      {"remove an ID no flow has", FLOWCHANGE_REMOVE, 7, {1, 2, 1}, -1},
      {"another mode", 3, 1, {1, 2, 1}, 0},
  };
  for (const CASE& c : cases) {
    // Flows with IDs 1, 2 and 1: ID 1 appears twice to show which of them each mode touches.
    cNpc& chara = CharaWith({FlowWithId(1), FlowWithId(2), FlowWithId(1)});
    const cFlowCommand cmd = FlowChange(c.mode, c.id, {FlowWithId(9)});
    // Replace puts the new flow in the first place with the ID and drops the later flow with it;
    // remove takes every flow with the ID and gives -1 when none has it; an unknown mode changes
    // nothing and gives 0.
    EXPECT_EQ(ItemFlowChange(&chara, &cmd, 0), c.result) << c.name;
    EXPECT_EQ(FlowIds(chara), c.after) << c.name;
  }
}

TEST_F(ItemCommandsTest, GettingAnItemRunsItOnTheHeroAndSetsTheEndRequest) {
  // Slot 0 of each palette is an empty record; the tests get item 1.
  pltCommon.m_vItem = {cItemParam(), ItemRecord({Sound(3)})};
  stgPlay.m_pltStage.m_vItem = {cItemParam(), ItemRecord({Sound(4), ItemCmd(CMD_STAGE_CLEAR)})};
  const cFlowCommand common = Cmd(CMD_GET_ITEM);
  cFlowCommand fromCommon = common;
  fromCommon.m_vParam = {0, 1};
  // A clear request is set beforehand; getting the common item, whose list is only a sound, leaves
  // it at END_NONE.
  Scene().m_nEndRequest = END_CLEAR;
  ExecGetItem(nullptr, &fromCommon);
  EXPECT_EQ(Played(3), 1);
  EXPECT_EQ(Scene().m_nEndRequest, END_NONE);
  cFlowCommand fromStage = common;
  fromStage.m_vParam = {1, 1};
  ExecGetItem(nullptr, &fromStage);
  EXPECT_EQ(Played(4), 1);
  // The stage item ends with a stage clear, which leaves the request at END_CLEAR.
  EXPECT_EQ(Scene().m_nEndRequest, END_CLEAR);
  // No third palette: nothing, one report line.
  Scene().m_nEndRequest = END_NONE;
  cFlowCommand other = common;
  other.m_vParam = {2, 1};
  ExecGetItem(nullptr, &other);
  // Palette 2 plays nothing new: still one play of sound 3 and one of sound 4.
  EXPECT_EQ(Played(3) + Played(4), 2);
  EXPECT_EQ(ReportLines(), 1);
  // The one report line names the missing palette.
  EXPECT_NE(Report().find(testing_support::Utf8(u8"パレット2")), std::string::npos) << Report();
}

// An item giving itself stops after 32 nested items with one report line, also when it gives
// itself twice: the chain is cut as a whole.
TEST_F(ItemCommandsTest, ItemsGivingItemsStopAt32Deep) {
  for (int gets : {1, 2}) {
    cItemParam self = ItemRecord({GetItem(0, 1), Sound(1)});
    // With two gets, the item starts its own chain twice at each level, yet it is still cut only
    // once.
    if (gets == 2) self.m_vCommand.insert(self.m_vCommand.begin(), GetItem(0, 1));
    pltCommon.m_vItem = {cItemParam(), self};
    m_vSounds.clear();
    // Restarts the report file so each pass counts only its own lines.
    ReportInit((m_dir / "Report_Game.txt").string().c_str());
    std::int32_t outer[2] = {};
    Scene().m_pFlowVars = outer;
    // The record's first command gets item 1 from palette 0, which is this same record, so each
    // run gets it again until the depth limit.
    ExecGetItem(nullptr, &self.m_vCommand[0]);
    // Sound 1 comes after the get, so it plays once for each nested item that ran:
    // kItemGetDepthLimit times.
    EXPECT_EQ(Played(1), kItemGetDepthLimit) << gets;
    EXPECT_EQ(ReportLines(), 1) << gets;
    EXPECT_EQ(Scene().m_pFlowVars, outer);
    // The next chain starts from the top again.
    m_vSounds.clear();
    pltCommon.m_vItem = {cItemParam(), ItemRecord({Sound(1)})};
    // The same get now finds a record with only a sound, and the depth count starts again from the
    // top, so sound 1 plays once.
    ExecGetItem(nullptr, &self.m_vCommand[0]);
    EXPECT_EQ(Played(1), 1);
  }
  Scene().m_pFlowVars = nullptr;
}

TEST_F(ItemCommandsTest, ChangingTheGraphicKeepsKindNumberAndOffsetInTheRecord) {
  // Parameters are the sheet kind, graphic 17 and base frame 3; all three land in the hero's
  // record as well as in its current graphic.
  const cFlowCommand cmd = ItemCmd(CMD_GRAPHIC, {{0, SHEET_SPECIAL}, {1, 17}, {2, 3}});
  Take(ItemRecord({cmd}));
  EXPECT_EQ(m_pHero->m_nGraphic, 17);
  EXPECT_EQ(m_pHero->m_Param.m_byGraphicKind, SHEET_SPECIAL);
  EXPECT_EQ(m_pHero->m_Param.m_nGraphic, 17);
  EXPECT_EQ(m_pHero->m_Param.m_nBaseFrame, 3);
}

TEST_F(ItemCommandsTest, AnimeSetsChangeOnlyToAnotherSet) {
  dbProject.m_vAnimeSet.resize(3);
  // Set 2 has four actions, so changing to it gives a pattern of four entries.
  dbProject.m_vAnimeSet[2].m_vAction.resize(4);
  cFlowCommand cmd = Cmd(CMD_ANIME_SET);
  cmd.m_vParam[0] = 2;
  ExecChangeBaseAnimeSet(m_pHero, &cmd);
  EXPECT_EQ(m_pHero->m_Param.m_nAnimeSet, 2);
  EXPECT_EQ(m_pHero->m_Pattern.m_vPattern.Count(), 4);
  // The same set again leaves the pattern where it is.
  m_pHero->m_Pattern.m_nStep = 1;
  ExecChangeBaseAnimeSet(m_pHero, &cmd);
  EXPECT_EQ(m_pHero->m_Pattern.m_nStep, 1);
  // Without any set: nothing, one report line.
  dbProject.m_vAnimeSet.clear();
  cmd.m_vParam[0] = 0;
  ExecChangeBaseAnimeSet(m_pHero, &cmd);
  EXPECT_EQ(m_pHero->m_Param.m_nAnimeSet, 2);
  EXPECT_EQ(ReportLines(), 1);
}

TEST_F(ItemCommandsTest, AnimesStartInFrontForTheirRunOrAreRemovedByNumber) {
  vAnimePattern.clear();
  // Pattern n's first frame is 10 * n, so a front frame of 10 marks anime 1.
  for (int n = 0; n < 3; ++n) vAnimePattern.push_back({{10 * n, 2, 0}, {kPatternEnd, 0, 0}});
  cFlowCommand cmd = Cmd(CMD_ANIME);
  cmd.m_vParam = {1, 0};
  // The third argument becomes the instance's serial; the second call passes -1.
  ExecRunAnime(m_pHero, &cmd, 12);
  cmd.m_vParam = {2, 0};
  ExecRunAnime(m_pHero, &cmd, -1);
  cmd.m_vParam = {1, 0};
  ExecRunAnime(m_pHero, &cmd, 12);
  ASSERT_EQ(m_pHero->m_lstAnimes.size(), 3u);
  // The anime run last comes first in the list.
  const ANIMEINST& first = m_pHero->m_lstAnimes.front();
  EXPECT_EQ(first.nAnime, 1);
  EXPECT_EQ(first.bTimed, 0);
  EXPECT_EQ(first.nSerial, 12);
  EXPECT_EQ(first.pattern.m_vPattern[0][0].nFrame, 10);
  // An item's anime belongs to no flow run.
  Take(ItemRecord({ItemCmd(CMD_ANIME, {{0, 2}})}));
  EXPECT_EQ(m_pHero->m_lstAnimes.front().nSerial, -1);
  cmd.m_vParam = {1, 1};
  // Parameter 1 set to 1 removes by number: both instances of anime 1 go, and the two of anime 2
  // stay.
  ExecRunAnime(m_pHero, &cmd, 12);
  ASSERT_EQ(m_pHero->m_lstAnimes.size(), 2u);
  for (const ANIMEINST& anime : m_pHero->m_lstAnimes) EXPECT_EQ(anime.nAnime, 2);
  // Without any anime: nothing, one report line.
  vAnimePattern.clear();
  cmd.m_vParam = {0, 0};
  ExecRunAnime(m_pHero, &cmd, 12);
  EXPECT_EQ(m_pHero->m_lstAnimes.size(), 2u);
  EXPECT_EQ(ReportLines(), 1);
}

TEST_F(ItemCommandsTest, SoundsPlayTheDatabaseEntryUnlessOffScreenWhenOnlyOnScreen) {
  struct CASE {
    // onScreenOnly is the command's switch, onScreen the chara's state, and plays whether a sound
    // is expected.
    int onScreenOnly, onScreen, sound, plays;
  };
  // The last case shows that sound 0 plays nothing, even with no screen rule.
  for (const CASE& c : {CASE{1, 1, 4, 1}, CASE{1, 0, 4, 0}, CASE{0, 0, 4, 1}, CASE{0, 1, 0, 0}}) {
    cNpc& chara = CharaWith({});
    chara.m_bOnScreen = c.onScreen;
    cFlowCommand cmd = Cmd(CMD_SOUND);
    cmd.m_bySoundOnScreen = static_cast<std::uint8_t>(c.onScreenOnly);
    cmd.m_vParam[0] = c.sound;
    m_vSounds.clear();
    ExecPlaySound(&chara, &cmd);
    EXPECT_EQ(m_vSounds, c.plays ? std::vector<int>{c.sound + kFirstDbSound} : std::vector<int>{})
        << c.onScreenOnly << c.onScreen << c.sound;
  }
}

TEST_F(ItemCommandsTest, MusicIsAskedOfTheUiThreadWithSlot6) {
  std::vector<std::pair<WPARAM, LPARAM>> asked;
  // The window records every music request it receives, with its two message values.
  HWND window = CreateMessageWindow([&asked](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (msg == WM_REQ_MUSIC) asked.emplace_back(wParam, lParam);
    return 0;
  });
  // Music requests go to hWndMain, so it points to the recording window during the take and back
  // to the fixture's window afterwards.
  hWndMain = window;
  bStageBgmLoop = 0;
  Take(ItemRecord({ItemCmd(CMD_BGM, {{0, 3}, {1, 1}}), ItemCmd(CMD_BGM, {{0, 0}, {1, 0}})}));
  hWndMain = m_hWnd;
  DestroyMessageWindow(window);
  // wParam is 6 in both requests, and lParam is the music number, 3 and then 0.
  EXPECT_EQ(asked, (std::vector<std::pair<WPARAM, LPARAM>>{{6, 3}, {6, 0}}));
  EXPECT_EQ(WM_REQ_MUSIC, WM_USER + 6);
  EXPECT_EQ(bStageBgmLoop.load(), 0);
}

}  // namespace
