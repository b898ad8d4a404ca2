// Writing the sight level: a player chara's range follows and the sight mask is made again; a
// computer chara has no sight to change.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "GfxTestSupport.h"
#include "flow/Code.h"
#include "flow/StatusOp.h"
#include "flow/StatusVocabulary.h"
#include "media/gfx/Surface.h"
#include "project/SystemBitmaps.h"

using namespace flow_fixture;

namespace {

using SightTest = cFlowTest;

TEST_F(SightTest, TheHerosSightRebuildsTheMask) {
  gfx_test::cGfxSession session(gfx_test::kDD32);
  ASSERT_TRUE(session.Opened());
  cHero& hero = HeroWith({});
  hero.m_Param.m_bySightShape = 3;
  EXPECT_EQ(RunCode("my.sight = 2", &hero), 1);
  EXPECT_EQ(hero.m_nSightRange, 32);
  EXPECT_EQ(sdSystem[SYSBMP_SIGHT_MASK].nWidth, 1344);
  cFlowCommand cmd = Cmd(CMD_STATUS);
  cmd.m_vParam[4] = CSTATUS_SIGHT;
  cmd.m_vParam[6] = 1;  // add
  cmd.m_vParam[8] = 3;
  EXPECT_EQ(ExecStatusOp(&hero, &cmd, nullptr), 1);
  EXPECT_EQ(hero.m_Param.m_bySightRange, 5);
  EXPECT_EQ(hero.m_nSightRange, 80);
  EXPECT_EQ(sdSystem[SYSBMP_SIGHT_MASK].nWidth, 1280 + 160);
  DDReleaseSurface(&sdSystem[SYSBMP_SIGHT_MASK]);
  DDReleaseSurface(&sdSystem[SYSBMP_SIGHT_WORK]);
}

}  // namespace
