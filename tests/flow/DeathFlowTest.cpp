// A dying chara runs its death flows once more before it is gone.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "play/Npc.h"

using namespace flow_fixture;

namespace {

using DeathFlowTest = cFlowTest;

TEST_F(DeathFlowTest, TheDeathFlowsStartAndRunOnce) {
  cNpc& chara = CharaWith({Flow(TRIGGER_ALWAYS, {Cmd(CMD_WAIT, 10)}), Flow(5, {Cmd(CMD_WAIT, 10)})});
  EXPECT_EQ(chara.Die(), 0);
  EXPECT_EQ(chara.m_bDead, 1);
  EXPECT_EQ(chara.m_vFlowRuns[0].m_bStartedThisFrame, 0);
  EXPECT_EQ(chara.m_vFlowRuns[1].m_bStartedThisFrame, 1);
  EXPECT_EQ(chara.m_vFlowRuns[1].m_bRunning, 1);
}

}  // namespace
