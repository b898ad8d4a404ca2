// The commands that run a screen effect and change the screen colour, from both command sets.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "GfxTestSupport.h"
#include "PlayFixture.h"
#include "flow/CmdDispatch.h"
#include "flow/ScreenCommands.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/RenderState.h"
#include "play/EffectTables.h"
#include "project/Database.h"
#include "stagedata/FlowCommand.h"

using namespace play_fixture;

namespace {

// Checks the screen effect and screen colour handlers, reached through DispatchItemCommand with
// set 1 commands and called directly with set 0 commands, against the scene's screen effect and
// colour state. SetUp makes screen effect 1 a kind 2 entry with parameters 10, 4 and 4, rebuilds
// the tables from the database, and opens a D3D session. TearDown turns the virtual back buffer
// off, closes the session and empties both screen effect tables before the base teardown. Commands
// get their parameters pushed in order onto an empty list.
cFlowCommand Command(int nSet, int nType, std::initializer_list<std::int32_t> params) {
  cFlowCommand cmd;
  cmd.m_byCmdSet = static_cast<std::uint8_t>(nSet);
  cmd.m_byType = static_cast<std::int8_t>(nType);
  for (std::int32_t p : params) cmd.m_vParam.push_back(p);
  return cmd;
}

class ScreenCommandsTest : public cPlayTest {
 protected:
  void SetUp() override {
    cPlayTest::SetUp();
    cDbScrEffect shake;
    shake.m_nKind = 2;
    shake.m_anParam[0] = 10;
    shake.m_anParam[1] = shake.m_anParam[2] = 4;
    // Entry 0 is a default, so number 1 in the commands refers to the entry defined above.
    dbProject.m_vScrEffect = {cDbScrEffect(), shake};
    PrepareDatabaseTables();
    m_pSession = std::make_unique<gfx_test::cGfxSession>(gfx_test::kD3D32);
    ASSERT_TRUE(m_pSession->Opened());
  }
  void TearDown() override {
    DDSetVirtualBackBuffer(0);
    m_pSession.reset();
    vScrEffect.clear();
    vScrEffectRev.clear();
    cPlayTest::TearDown();
  }
  std::unique_ptr<gfx_test::cGfxSession> m_pSession;
};

TEST_F(ScreenCommandsTest, AScreenEffectReplacesTheRunningOneAndNoneEndsTheVirtualBackBuffer) {
  // Item set type 16: effect 1 with start type 2 and repeat.
  cFlowCommand start = Command(1, 16, {1, 2, 1});
  DispatchItemCommand(nullptr, &start);
  const cScrEffect& effect = Scene().m_ScrEffect;
  EXPECT_EQ(effect.m_nNumber, 1);
  EXPECT_EQ(effect.m_nStartType, 2);
  EXPECT_EQ(effect.m_bRepeat, 1);
  EXPECT_EQ(effect.m_bBackward, 0);
  // A set 0 command for the same effect overwrites the running effect's start type and backward
  // setting.
  cFlowCommand backward = Command(0, 31, {1, 1, 0});
  ExecRunScreenEffect(nullptr, &backward);
  EXPECT_EQ(effect.m_nStartType, 1);
  EXPECT_EQ(effect.m_bBackward, 1);
  // The virtual back buffer is turned on so that the next check shows effect 0 turning it off
  // again.
  DDSetVirtualBackBuffer(1);
  cFlowCommand none = Command(0, 31, {0, 0, 0});
  ExecRunScreenEffect(nullptr, &none);
  EXPECT_EQ(effect.m_nNumber, 0);
  EXPECT_EQ(lpDTCon->bVirBackBuffer, 0);
}

TEST_F(ScreenCommandsTest, TheColourCommandSetsTheScreenColourFromEitherSet) {
  cFlowCommand colour = Command(1, 18, {10, 20, 300, 50, 0, 2, 1, 3});
  DispatchItemCommand(nullptr, &colour);
  const cScreenColor& c = Scene().m_ScreenColor;
  EXPECT_EQ(c.m_bRunning, 1);
  // Blue keeps only the low byte of 300.
  EXPECT_EQ(c.m_byBlue, 300 & 0xFF);
  EXPECT_EQ(c.m_nTime, 12);
  EXPECT_EQ(c.m_nRepeat, 3);
  // A set 0 colour command with the return flag; red and strength still hold the first command's
  // 10 and 50.
  cFlowCommand back = Command(0, 33, {0, 0, 0, 0, 1, 0, 0, 0});
  ExecChangeScreenColor(nullptr, &back);
  EXPECT_EQ(c.m_bReturn, 1);
  EXPECT_EQ(c.m_byRed, 10);
  EXPECT_EQ(c.m_nStrength, 50);
}

}  // namespace
