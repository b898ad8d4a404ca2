// The shot, sword and summon commands: when they act, their sound and their reports.
#include <gtest/gtest.h>

#include <cstdint>

#include "FlowFixture.h"
#include "flow/CmdRun.h"
#include "flow/ShotCommands.h"
#include "play/Npc.h"
#include "play/SceneGame.h"
#include "project/Database.h"
#include "project/SystemData.h"
#include "stagedata/EdShot.h"
#include "stagedata/FlowCommand.h"
#include "stagedata/Palette.h"
#include "stagedata/Stage.h"

using namespace flow_fixture;

namespace {

// Fixture for the shot, sword and summon handlers: each test builds one command in m_Cmd, runs it
// through m_Run and reads the reports back from m_nVars.
class ShotCommandTest : public cFlowTest {
 protected:
  void SetUp() override {
    cFlowTest::SetUp();
    // The scene's flow variables point at m_nVars, so a summon's report can be read straight from
    // the fixture.
    Scene().m_pFlowVars = m_nVars;
  }
  // The command of the type, one object per volley to the chara's left, for nTime tenths.
  void Use(int nType, int nTime) {
    // The time is narrowed to 16 bits, so nTime must fit an int16_t.
    m_Cmd = Cmd(nType, static_cast<std::int16_t>(nTime));
    // The shot record must exist before its fields are set below.
    MakeEdShot(m_Cmd.m_pEdShot);
    cEdShot& p = *m_Cmd.m_pEdShot;
    p.m_byCount = 1;
    p.m_byFormation = 2;
    p.m_byDirection = 2;
    p.m_nSpeed = 10;
    // SoundOnlyOnScreen expects this sound as 3 + 17 in the played sounds.
    m_Cmd.m_nSound = 3;
    m_Run.m_pCmd = &m_Cmd;
    // Reset comes after the command is attached, on every Use, so a runner reused across cases
    // starts each one anew.
    m_Run.Reset();
  }
  // Two blocks of the stage palette in a line to the chara's left, reported.
  void UseReportingBlockSummon() {
    Use(CMD_SUMMON_BLOCK, 0);
    m_Cmd.m_pEdShot->m_bySummonPalette = 1;
    m_Cmd.m_pEdShot->m_byFormation = 0;
    m_Cmd.m_pEdShot->m_byCount = 2;
    // Parameter 0 at 1 turns the report on; ItemSummonRepeatsEveryTenth leaves it unset, and its
    // slot stays at -1.
    m_Cmd.m_vParam[0] = 1;
  }
  // The handler on every sub-step the command lasts (once for a command of no time).
  void RunAll(cNpc& chara, int (*handler)(cChara*, cCmdRun*)) {
    // Tenths × 6 × sub-steps, e.g. 10 tenths with 4 sub-steps gives 240 calls; a time of 0 gives 0
    // steps, and the k == 0 test still makes one call.
    const int steps = m_Cmd.m_nTime * 6 * Scene().m_nSubSteps;
    for (int k = 0; k == 0 || k < steps; ++k) handler(&chara, &m_Run);
  }
  int ShotCount() { return static_cast<int>(Scene().m_World.m_lstShot.size()); }

  cFlowCommand m_Cmd;
  cCmdRun m_Run;
  // Both slots start at -1, so a slot left untouched can be told apart from a report of 0.
  std::int32_t m_nVars[2] = {-1, -1};
};

TEST_F(ShotCommandTest, ShotCommandFiresEveryTenthOfASecond) {
  // The same timing is checked on stages of level 1 and 3; the shot lists are emptied each time so
  // counts start at 0.
  for (int level : {1, 3}) {
    MakeStage(30, 15, level);
    Scene().m_World.m_lstShot.clear();
    for (auto& group : Scene().m_vShotByGroup) group.clear();
    cNpc& chara = AddChara(play_fixture::NpcParam(), 500, 300);
    Use(CMD_SHOT, 10);
    const int n = Scene().m_nSubSteps;
    for (int k = 0; k < 10 * 6 * n; ++k) {
      const int before = ShotCount();
      CmdShot(&chara, &m_Run);
      // One shot on the first sub-step of each tenth (k = 0, 6n, 12n, ...) and none between, so
      // ten tenths make ten shots.
      EXPECT_EQ(ShotCount() - before, k % (6 * n) == 0 ? 1 : 0) << level << " " << k;
    }
    EXPECT_EQ(ShotCount(), 10);
  }
  Scene().m_World.m_lstShot.clear();
  for (auto& group : Scene().m_vShotByGroup) group.clear();
  cNpc& chara = AddChara(play_fixture::NpcParam(), 500, 300);
  // A command of no time still fires once, from its single call.
  Use(CMD_SHOT, 0);
  RunAll(chara, CmdShot);
  EXPECT_EQ(ShotCount(), 1);
}

TEST_F(ShotCommandTest, SoundOnlyOnScreen) {
  cNpc& chara = AddChara(play_fixture::NpcParam(), 500, 300);
  struct CASE {
    int bOnlyOnScreen;
    int bOnScreen;
    bool bSound;
  };
  // Only the on-screen-only flag with the chara off screen silences the sound.
  for (const CASE& c : {CASE{1, 1, true}, CASE{1, 0, false}, CASE{0, 0, true}, CASE{0, 1, true}}) {
    Use(CMD_SHOT, 0);
    m_Cmd.m_bySoundOnScreen = static_cast<std::uint8_t>(c.bOnlyOnScreen);
    chara.m_bOnScreen = c.bOnScreen;
    m_vSounds.clear();
    CmdShot(&chara, &m_Run);
    EXPECT_EQ(m_vSounds.size(), c.bSound ? 1u : 0u) << c.bOnlyOnScreen << c.bOnScreen;
    if (c.bSound) {
      EXPECT_EQ(m_vSounds[0], 3 + 17);
    }
  }
}

TEST_F(ShotCommandTest, SwordCommandMakesOneSword) {
  cDbSwordType type;
  cDbSwordTypeEntry entry;
  entry.m_nWidth = 20;
  entry.m_nHeight = 10;
  entry.m_nDuration = 30;
  // One sword type with two identical frames of 20 by 10 dots, each lasting 30.
  type.m_vFrame.assign(2, entry);
  dbProject.m_vSwordType.assign(1, type);
  cNpc& chara = AddChara(play_fixture::NpcParam(), 500, 300);
  Use(CMD_SWORD, 30);
  // The command lasts 30 tenths and is called on every sub-step, yet makes a single sword.
  RunAll(chara, CmdSword);
  ASSERT_EQ(ShotCount(), 1);
  const cShot& sword = Scene().m_World.m_lstShot.front();
  // m_bIsShot 0 marks the object as a sword; it belongs to the chara, has no target and is linked
  // once in the chara's shot links.
  EXPECT_EQ(sword.m_bIsShot, 0);
  EXPECT_EQ(sword.m_pOwner, &chara);
  EXPECT_EQ(sword.m_pTarget, nullptr);
  EXPECT_EQ(chara.m_vShotLinks.Count(), 1);
  // A sword type without frames makes no sword and does not take the fatal path.
  dbProject.m_vSwordType[0].m_vFrame.clear();
  Use(CMD_SWORD, 1);
  RunAll(chara, CmdSword);
  // The count stays at the one sword from the first run.
  EXPECT_EQ(ShotCount(), 1);
  EXPECT_EQ(bFatalError, 0);
}

TEST_F(ShotCommandTest, BlockSummonReportsTheBlocksAdded) {
  cBlockParam block;
  block.m_nGraphic = 5;
  block.m_byHitType = 1;
  stgPlay.m_pltStage.m_vBlock.assign(1, block);
  cNpc& chara = AddChara(play_fixture::NpcParam(), 500, 400);
  // The chara's screen rectangle is computed before each summon test runs its command.
  chara.UpdateScreenRect();
  UseReportingBlockSummon();
  CmdSummonBlock(&chara, &m_Run);
  EXPECT_EQ(m_nVars[0], 2);
  // Slot 1 keeps -1: only slot 0 gets the count here.
  EXPECT_EQ(m_nVars[1], -1);
  // The same places again: nothing added, and the report says so.
  sysProject.m_bCompat981 = 1;
  UseReportingBlockSummon();
  CmdSummonBlock(&chara, &m_Run);
  EXPECT_EQ(m_nVars[0], 0);
  EXPECT_EQ(m_nVars[1], 0);
}

TEST_F(ShotCommandTest, CharaSummonReportsTheCharasAdded) {
  // The palette's only chara is built with NpcParam(2); the summoned copies are counted in the
  // scene's group 2.
  stgPlay.m_pltStage.m_vChara.assign(1, play_fixture::NpcParam(2));
  cNpc& chara = AddChara(play_fixture::NpcParam(), 500, 300);
  chara.UpdateScreenRect();
  Use(CMD_SUMMON_CHARA, 0);
  m_Cmd.m_pEdShot->m_bySummonPalette = 1;
  m_Cmd.m_pEdShot->m_byCount = 3;
  m_Cmd.m_pEdShot->m_byFormation = 1;
  m_Cmd.m_pEdShot->m_anFormation[0] = 1;
  m_Cmd.m_vParam[0] = 1;
  CmdSummonChara(&chara, &m_Run);
  EXPECT_EQ(m_nVars[0], 3);
  EXPECT_EQ(Scene().m_vCharaByGroup[2].size(), 3u);
  // A record outside the palette adds none: 0.
  Use(CMD_SUMMON_CHARA, 0);
  m_Cmd.m_pEdShot->m_bySummonPalette = 1;
  m_Cmd.m_pEdShot->m_nSummon = 1;
  m_Cmd.m_vParam[0] = 1;
  CmdSummonChara(&chara, &m_Run);
  // The report overwrites the earlier 3 with 0.
  EXPECT_EQ(m_nVars[0], 0);
}

TEST_F(ShotCommandTest, ItemSummonRepeatsEveryTenth) {
  stgPlay.m_pltStage.m_vItem.assign(1, cItemParam());
  cNpc& chara = AddChara(play_fixture::NpcParam(), 500, 300);
  chara.UpdateScreenRect();
  Use(CMD_SUMMON_ITEM, 3);
  m_Cmd.m_pEdShot->m_bySummonPalette = 1;
  // Three tenths run on every sub-step add one item a tenth, three in all.
  RunAll(chara, CmdSummonItem);
  EXPECT_EQ(Scene().m_World.m_lstItem.size(), 3u);
  // No report parameter is set, so slot 0 keeps its -1.
  EXPECT_EQ(m_nVars[0], -1);
}

}  // namespace
