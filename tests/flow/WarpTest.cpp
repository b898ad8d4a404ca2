// The warp: by a direction from the chara or from a target, to a coordinate relative to the
// chara, the stage or the screen; the refused warp put back; the pin to the screen; the report;
// the project switches that change the rules; the position writes of the status operation.
#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "flow/CmdDispatch.h"
#include "flow/StatusOp.h"
#include "flow/StatusPositions.h"
#include "flow/StatusVocabulary.h"
#include "flow/Warp.h"
#include "media/Input.h"
#include "play/FlowContextGuard.h"
#include "play/SceneGame.h"
#include "project/SystemData.h"
#include "stagedata/RemapDirection.h"

using namespace flow_fixture;
using namespace play_fixture;

namespace {

constexpr double kWarpDiagonal = 0.7071067811865476;
constexpr int kOrigin = kMapMarginDots;  // where the stage proper begins on both axes
enum { REF_RELATIVE = 0, REF_STAGE = 1, REF_SCREEN = 2 };
enum { POINT_CENTRE = 0, POINT_FEET = 1 };

cFlowCommand Warp(int kind) {
  cFlowCommand cmd = Cmd(CMD_WARP);
  MakeEdMove(cmd.m_pEdMove);
  cmd.m_pEdMove->m_byDestMode = static_cast<std::uint8_t>(kind);
  return cmd;
}

// Kind 5 on the axes given, unit, reference and reference point.
cFlowCommand WarpTo(int x, int y, int unit, int ref, int point = POINT_CENTRE, bool bX = true, bool bY = true) {
  cFlowCommand cmd = Warp(5);
  cEdMove& m = *cmd.m_pEdMove;
  m.m_nTargetX = static_cast<std::int16_t>(x);
  m.m_nTargetY = static_cast<std::int16_t>(y);
  m.m_byOffsetUnit = static_cast<std::uint8_t>(unit);
  m.m_byPointKind = static_cast<std::uint8_t>(ref);
  m.m_byRefPoint = static_cast<std::uint8_t>(point);
  m.m_byAimX = bX;
  m.m_byAimY = bY;
  m.m_byMirrorX = 0;
  return cmd;
}

cFlowCommand WarpBy(int kind, int direction, int distance) {
  cFlowCommand cmd = Warp(kind);
  cmd.m_pEdMove->m_byDirection = static_cast<std::uint8_t>(direction);
  cmd.m_pEdMove->m_nDistance = static_cast<std::int16_t>(distance);
  return cmd;
}

class WarpTest : public cFlowTest {
 protected:
  void SetUp() override {
    cFlowTest::SetUp();
    m_pChara = &AddChara(NpcParam(), 600, 500);
  }
  int Run(const cFlowCommand& cmd, int bStatusChange = 0) { return ExecWarp(m_pChara, &cmd, bStatusChange); }
  double Left() const { return m_pChara->m_rcBody.dLeft; }
  double Top() const { return m_pChara->m_rcBody.dTop; }

  cNpc* m_pChara = nullptr;
};

TEST_F(WarpTest, ByDirectionFromItself) {
  EXPECT_EQ(Run(WarpBy(0, MOVEDIR_UP_LEFT, 2)), 1);
  EXPECT_DOUBLE_EQ(Left(), 600 - 32 * kWarpDiagonal);
  EXPECT_DOUBLE_EQ(Top(), 500 - 32 * kWarpDiagonal);
  EXPECT_NEAR(600 - Left(), 22.6, 0.05);
  EXPECT_DOUBLE_EQ(m_pChara->m_rcBody.dRight, Left() + kBodyW - 1);

  struct CASE {
    int direction;
    double dx, dy;
  };
  const CASE cases[] = {{MOVEDIR_LEFT, -32, 0},  {MOVEDIR_RIGHT, 32, 0}, {MOVEDIR_UP, 0, -32},
                        {MOVEDIR_DOWN, 0, 32},   {MOVEDIR_FRONT, -32, 0}, {MOVEDIR_BACK, 32, 0},
                        {MOVEDIR_DOWN_RIGHT, 32 * kWarpDiagonal, 32 * kWarpDiagonal}};
  for (const CASE& c : cases) {
    PlaceBody(*m_pChara, 600, 500);
    EXPECT_EQ(Run(WarpBy(0, c.direction, 2)), 1) << c.direction;
    EXPECT_DOUBLE_EQ(Left(), 600 + c.dx) << c.direction;
    EXPECT_DOUBLE_EQ(Top(), 500 + c.dy) << c.direction;
  }
  // The distance grows with the copy index by the per-clone value, in half blocks.
  PlaceBody(*m_pChara, 600, 500);
  m_pChara->m_nCopyIndex = 2;
  cFlowCommand cmd = WarpBy(0, MOVEDIR_RIGHT, 1);
  cmd.m_pEdMove->m_nDistancePerClone = 3;
  Run(cmd);
  EXPECT_DOUBLE_EQ(Left(), 600 + 7 * 16);
}

TEST_F(WarpTest, AWalkerLosesItsFallAndAFlierKeepsIt) {
  m_pChara->m_dSpeedY = 3.0;
  Run(WarpBy(0, MOVEDIR_RIGHT, 1));
  EXPECT_EQ(m_pChara->m_dSpeedY, 0.0);
  m_pChara->m_bFlying = 1;
  m_pChara->m_dSpeedY = 3.0;
  Run(WarpBy(0, MOVEDIR_RIGHT, 1));
  EXPECT_EQ(m_pChara->m_dSpeedY, 3.0);
}

TEST_F(WarpTest, IntoAWallIsUndoneAndReported) {
  PutBlock((600 + 64 - kOrigin) / 32, (500 - kOrigin) / 32);
  m_pChara->m_dSpeedX = 1.25;
  m_pChara->m_dSpeedY = -2.5;
  const DRECT body = m_pChara->m_rcBody;
  const HITBOX box = m_pChara->m_HitBox;
  const int cells[] = {m_pChara->m_nCellLeft, m_pChara->m_nCellTop, m_pChara->m_nCellRight, m_pChara->m_nCellBottom};
  cFlowCommand cmd = WarpBy(0, MOVEDIR_RIGHT, 4);
  cmd.m_vParam[0] = 1;
  std::int32_t vars[2] = {0, 77};
  {
    cFlowContextGuard context(Scene(), m_pChara, nullptr, vars, nullptr);
    EXPECT_EQ(CmdWarp(m_pChara, &cmd), 0);
  }
  EXPECT_EQ(vars[0], 2);
  EXPECT_EQ(vars[1], 77);
  EXPECT_EQ(m_pChara->m_rcBody.dLeft, body.dLeft);
  EXPECT_EQ(m_pChara->m_rcBody.dTop, body.dTop);
  EXPECT_EQ(m_pChara->m_rcBody.dRight, body.dRight);
  EXPECT_EQ(m_pChara->m_rcBody.dBottom, body.dBottom);
  EXPECT_EQ(m_pChara->m_HitBox.nLeft, box.nLeft);
  EXPECT_EQ(m_pChara->m_HitBox.nTop, box.nTop);
  const int after[] = {m_pChara->m_nCellLeft, m_pChara->m_nCellTop, m_pChara->m_nCellRight, m_pChara->m_nCellBottom};
  EXPECT_TRUE(std::equal(std::begin(cells), std::end(cells), std::begin(after)));
  EXPECT_EQ(m_pChara->m_dSpeedX, 1.25);
  EXPECT_EQ(m_pChara->m_dSpeedY, -2.5);

  // Out of the stage proper is refused as well; a move reports 1 and, under the switch, clears fB.
  EXPECT_EQ(Run(WarpBy(0, MOVEDIR_UP, 20)), 0);
  sysProject.m_bCompat981 = 1;
  cmd.m_pEdMove->m_byDirection = MOVEDIR_LEFT;
  {
    cFlowContextGuard context(Scene(), m_pChara, nullptr, vars, nullptr);
    EXPECT_EQ(CmdWarp(m_pChara, &cmd), 1);
  }
  EXPECT_EQ(vars[0], 1);
  EXPECT_EQ(vars[1], 0);
}

TEST_F(WarpTest, FromATargetAlignsTheCentres) {
  cNpc& target = AddChara(NpcParam(), 800, 400);
  m_pChara->SetTarget(1, &target);
  EXPECT_EQ(Run(WarpBy(2, MOVEDIR_RIGHT, 2)), 1);
  EXPECT_EQ(Left(), 800 + 32);
  EXPECT_EQ(Top(), 400);
  // An empty slot: nothing moves.
  const double left = Left();
  for (int kind = 1; kind <= 4; ++kind) {
    if (kind == 2) continue;
    EXPECT_EQ(Run(WarpBy(kind, MOVEDIR_RIGHT, 2)), 0) << kind;
    EXPECT_EQ(Left(), left);
  }
  // A code that moves nowhere does not align either.
  cFlowCommand still = WarpBy(2, MOVEDIR_RIGHT, 2);
  still.m_pEdMove->m_byDirection = 13;
  EXPECT_EQ(Run(still), 1);
  EXPECT_EQ(Left(), left);
}

TEST_F(WarpTest, ToAStageCell) {
  EXPECT_EQ(Run(WarpTo(3, 4, 0, REF_STAGE)), 1);
  const DRECT& body = m_pChara->m_rcBody;
  EXPECT_EQ((body.dLeft + body.dRight) / 2, kOrigin + 3 * 32 + 16);
  EXPECT_EQ(body.dLeft, kOrigin - kBodyW / 2 + 3 * 32 + 16 + 0.5);
  EXPECT_EQ(body.dTop, kOrigin - kBodyH / 2 + 4 * 32 + 16 + 0.5);
  // By the feet: the bottom sits on the cell's bottom edge.
  Run(WarpTo(3, 4, 0, REF_STAGE, POINT_FEET));
  EXPECT_EQ(body.dTop, kOrigin - kBodyH + 4 * 32 + 16 + 16 + 0.5);
  // Point 2 is the centre for a flier.
  m_pChara->m_bFlying = 1;
  Run(WarpTo(3, 4, 0, REF_STAGE, 2));
  EXPECT_EQ(body.dTop, kOrigin - kBodyH / 2 + 4 * 32 + 16 + 0.5);
  // Dots, and an unknown unit (T 0, c 16); only the enabled axis moves.
  Run(WarpTo(100, 0, 1, REF_STAGE, POINT_CENTRE, true, false));
  EXPECT_EQ(body.dLeft, kOrigin - kBodyW / 2 + 100 + 0.5);
  EXPECT_EQ(body.dTop, kOrigin - kBodyH / 2 + 4 * 32 + 16 + 0.5);
  Run(WarpTo(100, 0, 2, REF_STAGE, POINT_CENTRE, true, false));
  EXPECT_EQ(body.dLeft, kOrigin - kBodyW / 2 + 16 + 0.5);
}

TEST_F(WarpTest, RelativeMirroredByFacing) {
  cFlowCommand cmd = WarpTo(40, 0, 1, REF_RELATIVE, POINT_CENTRE, true, false);
  cmd.m_pEdMove->m_byMirrorX = 1;
  m_pChara->m_nFacing = 1;
  Run(cmd);
  EXPECT_EQ(Left(), 560);
  m_pChara->m_nFacing = 0;
  Run(cmd);
  EXPECT_EQ(Left(), 600);
  Run(cmd);
  EXPECT_EQ(Left(), 640);
}

TEST_F(WarpTest, ToTheScreenPinsTheDrawingForTheFrame) {
  EXPECT_EQ(Run(WarpTo(200, 100, 1, REF_SCREEN)), 1);
  EXPECT_EQ(Left(), 200 + kOrigin - kBodyW / 2 + 0.5);
  EXPECT_EQ(Top(), 100 + kOrigin - kBodyH / 2 + 0.5);
  EXPECT_EQ(m_pChara->m_bDispXSet, 1);
  EXPECT_EQ(m_pChara->m_bDispYSet, 1);
  EXPECT_EQ(m_pChara->m_nDispX, m_pChara->m_HitBox.nLeft);
  EXPECT_EQ(m_pChara->m_nDispY, m_pChara->m_HitBox.nTop);
  // The next warp of another kind lets it go.
  Run(WarpBy(0, MOVEDIR_RIGHT, 1));
  EXPECT_EQ(m_pChara->m_bDispXSet, 0);
  EXPECT_EQ(m_pChara->m_bDispYSet, 0);
  // Feet on the screen: 16 below the body's top, or 32 under the switch.
  Run(WarpTo(200, 100, 1, REF_SCREEN, POINT_FEET));
  EXPECT_EQ(Top(), 100 + kOrigin - kBodyH + 16 + 0.5);
  sysProject.m_bCompat894 = 1;
  Run(WarpTo(200, 100, 1, REF_SCREEN, POINT_FEET));
  EXPECT_EQ(Top(), 100 + kOrigin - kBodyH + 32 + 0.5);
}

TEST_F(WarpTest, BlockPlacementSwitch) {
  sysProject.m_bCompat822 = 1;
  cFlowCommand cmd = WarpTo(3, 4, 0, REF_STAGE);
  cmd.m_pEdMove->m_nTargetDotX = 5;
  Run(cmd);
  EXPECT_EQ(Left(), kOrigin + 3 * 32 + kOffsetX + 0.5 + 5);
  Run(WarpTo(200, 100, 1, REF_SCREEN));
  EXPECT_EQ(Left(), kOrigin + kOffsetX + 200);
  EXPECT_EQ(Top(), kOrigin + kOffsetY + 100);
}

TEST_F(WarpTest, DotOffsetSwitchActsOnlyForStatusChanges) {
  sysProject.m_bCompat895 = 1;
  cFlowCommand cmd = WarpTo(3, 4, 0, REF_STAGE);
  Run(cmd, 0);
  const double centred = Left();
  EXPECT_EQ(centred, kOrigin - kBodyW / 2 + 3 * 32 + 16 + 0.5);
  Run(cmd, 1);
  EXPECT_EQ(Left(), kOrigin + 3 * 32 + kOffsetX + 0.5);
}

TEST_F(WarpTest, DirectionByFlyingSwitch) {
  // The input direction up-left: a walker's resolves sideways only when the switch asks for the
  // reference chara's flying state.
  cInput& input = vInput[0];
  input.m_vDirRun[5][0].nState = 1;
  Run(WarpBy(0, MOVEDIR_INPUT, 2));
  EXPECT_DOUBLE_EQ(Top(), 500 - 32 * kWarpDiagonal);
  PlaceBody(*m_pChara, 600, 500);
  sysProject.m_bCompat721 = 1;
  Run(WarpBy(0, MOVEDIR_INPUT, 2));
  EXPECT_EQ(Top(), 500);
  EXPECT_EQ(Left(), 600 - 32);
}

TEST_F(WarpTest, KindsAboveFiveStayButAreChecked) {
  EXPECT_EQ(Run(Warp(6)), 1);
  EXPECT_EQ(Left(), 600);
  PutBlock((600 - kOrigin) / 32, (500 - kOrigin) / 32);
  EXPECT_EQ(Run(Warp(6)), 0);
}

TEST_F(WarpTest, StatusOperationWritesPositionsThroughTheWarp) {
  EXPECT_EQ(WarpToX(100, m_pChara, REF_STAGE), 1);
  std::int32_t x = 0;
  GetPosX(&x, m_pChara, REF_STAGE, nullptr);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(WarpToY(-5000, m_pChara, REF_STAGE, POINT_CENTRE), 0);

  // "ステータスの操作" setting X on the stage: moved, or refused by a wall with fA 2.
  enum { P_STATUS = 4, P_OP = 6, P_CONST = 8, P_WRITE_REF = 20, P_REPORT = 24 };
  cFlowCommand op = Cmd(CMD_STATUS);
  op.m_vParam[P_STATUS] = CSTATUS_X;
  op.m_vParam[P_CONST] = 200;
  op.m_vParam[P_WRITE_REF] = REF_STAGE;
  op.m_vParam[P_REPORT] = 1;
  std::int32_t vars[2] = {};
  EXPECT_EQ(ExecStatusOp(m_pChara, &op, vars), 1);
  GetPosX(&x, m_pChara, REF_STAGE, nullptr);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(vars[0], 1);
  PutBlock(300 / 32, (500 - kOrigin) / 32);
  op.m_vParam[P_CONST] = 300;
  ExecStatusOp(m_pChara, &op, vars);
  GetPosX(&x, m_pChara, REF_STAGE, nullptr);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(vars[0], 2);
}

}  // namespace
