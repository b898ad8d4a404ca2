// Impacts: knock-back speeds, their decay, resistance and the minimum impact, and the vertical
// impact against the speed.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayFixture.h"
#include "project/SystemData.h"

using namespace play_fixture;

namespace {

// Each case starts with a scene holding one NPC added at (600, 500), reached through Chara().
class ImpactTest : public cPlayTest {
 protected:
  void SetUp() override {
    cPlayTest::SetUp();
    m_pChara = &AddChara(NpcParam(), 600, 500);
  }
  cNpc& Chara() { return *m_pChara; }
  cNpc* m_pChara = nullptr;
};

// Strength 1 straight right yields (sqrt(129) - 1) / 2, about 5.179; the old speeds of 9 are
// overwritten, vy is zero and the base in prev is cleared. Each decay call then removes exactly 1:
// 5.179, 4.179, 3.179, 2.179, 1.179.
TEST_F(ImpactTest, StrengthOneStraightRightDecaysOnePerSubStep) {
  double vx = 9, vy = 9, prev = 3;
  ComputeImpactSpeeds(vx, vy, 1, 1, 0, &prev);
  EXPECT_DOUBLE_EQ(vx, (std::sqrt(129.0) - 1) / 2);
  EXPECT_NEAR(vx, 5.179, 0.001);
  EXPECT_EQ(vy, 0.0);
  EXPECT_EQ(prev, 0.0);
  Chara().m_dImpactX = vx;
  double travelled = 0;
  for (int i = 0; i < 5; ++i) {
    const double before = Chara().m_dImpactX;
    Chara().DecayImpactX();
    EXPECT_DOUBLE_EQ(before - Chara().m_dImpactX, 1.0);
    travelled += before;
  }
  // The sixth call has only about 0.179 left, so it clamps to zero instead of going negative.
  Chara().DecayImpactX();
  EXPECT_EQ(Chara().m_dImpactX, 0.0);  // exactly 0, never below
  // The five full steps sum to about 15.895, and the last partial step adds vx - 5, about 0.179,
  // for a total near 16.07.
  travelled += vx - 5;
  EXPECT_NEAR(travelled, 16, 1.5);
}

TEST_F(ImpactTest, DirectionsShareTheStrength) {
  MakeStage(30, 15, 2);
  double vx = 0, vy = 0;
  ComputeImpactSpeeds(vx, vy, -4, 3, 1, nullptr);
  // With strength -4, cx is -3 and cy is -1. So vx is -(sqrt(769) - 1) / 4, about -6.68, and vy is
  // -(sqrt(257) - 1) / 4, about -3.76. Both take the sign of the strength.
  const double cx = -4 * 3 / 4.0, cy = -4 * 1 / 4.0;
  EXPECT_DOUBLE_EQ(vx, -(std::sqrt(1 - 128 * 2 * cx) - 1) / 4);
  EXPECT_DOUBLE_EQ(vy, -(std::sqrt(1 - 128 * 2 * cy) - 1) / 4);
  EXPECT_LT(vx, 0);
  ComputeImpactSpeeds(vx, vy, 0, 3, 1, nullptr);  // no strength: nothing changes
  EXPECT_LT(vx, 0);
}

TEST_F(ImpactTest, NoDirectionGivesNoSpeed) {
  double vx = 5, vy = 5, prev = 2;
  // A zero direction clears both speeds and the base, whatever they held before.
  ComputeImpactSpeeds(vx, vy, 3, 0, 0, &prev);
  EXPECT_EQ(vx, 0.0);
  EXPECT_EQ(vy, 0.0);
  EXPECT_EQ(prev, 0.0);
  sysProject.m_bCompat897 = 1;  // an older project keeps the impact base
  prev = 2;
  // With m_bCompat897 set, only the base is checked; it keeps its 2.
  ComputeImpactSpeeds(vx, vy, 3, 0, 0, &prev);
  EXPECT_EQ(prev, 2.0);
}

TEST_F(ImpactTest, ResistanceAndTheMinimumImpact) {
  struct CASE {
    int s, resist, base, percent, result;
  };
  // Columns are strength, resistance, minimum base, minimum percent and expected result.
  // Resistance is subtracted from the magnitude: 10 - 3 = 7. When resistance eats the whole
  // impact, the minimum takes over. It is base + |s| * percent / 100, so 2 + 5 = 7. It is capped
  // at |s|, so a base of 30 gives 10, and a negative minimum gives 0. The result keeps the sign of
  // s and is held within plus or minus 20.
  const CASE cases[] = {
      {25, 0, 0, 0, 20},  {-25, 0, 0, 0, -20}, {-3, 5, 0, 0, 0},   {-3, 5, 1, 0, -1},  {10, 3, 0, 0, 7},
      {10, 12, 0, 50, 5}, {10, 12, 2, 50, 7},  {10, 12, 30, 0, 10}, {4, 2, 0, 0, 2},   {0, 5, 3, 0, 0},
      {5, -3, 9, 0, 8},   // a negative resistance adds and skips the minimum
      // extreme settings no longer wrap: the minimum is reached in 64 bits, then held to 20
      {100, 120, 0, 2147483647, 20}, {-100, 120, 0, 2147483647, -20}, {10, 12, 2147483647, 2147483647, 10},
      {-10, 12, -2147483647 - 1, 0, 0},
  };
  for (const CASE& c : cases) {
    // The resistance goes through an unsigned byte, so -3 is stored as 253. The {5, -3, 9, 0, 8}
    // row expects 5 + 3 = 8, which shows it is read back as signed.
    Chara().m_Param.m_byImpactResist = static_cast<std::uint8_t>(c.resist);
    sysProject.m_nMinImpactAdd = c.base;
    sysProject.m_nMinImpactPercent = c.percent;
    EXPECT_EQ(Chara().CalcImpact(static_cast<std::int8_t>(c.s)), c.result) << c.s << " " << c.resist;
  }
}

TEST_F(ImpactTest, AnImpactAgainstTheMovementStopsIt) {
  struct CASE {
    double inertiaX, inertiaY, speedY;
    double dx, dy;
    bool keepX, keepY, keepSpeedY;
  };
  // Columns give the existing inertia and vertical speed, the impact direction, and which of the
  // three values must survive. An impact opposing a component clears it. One in the same
  // direction, or a component within 1e-8 of zero, leaves it alone.
  const CASE cases[] = {
      {-2, 0, 0, 1, 0, false, true, true},
      {2, 0, 0, 1, 0, true, true, true},
      {-1e-9, 0, 0, 1, 0, true, true, true},  // within 1e-8 of zero: not opposite
      {0, 3, 3, 0, -1, true, false, false},
      {0, 3, 3, 0, 1, true, true, true},
  };
  for (const CASE& c : cases) {
    cNpc& chara = Chara();
    chara.m_dImpactX = chara.m_dImpactY = 0;
    chara.m_dInertiaX = c.inertiaX;
    chara.m_dInertiaY = c.inertiaY;
    chara.m_dSpeedY = c.speedY;
    chara.m_bImpacted = 0;
    int applied = 99;
    // The applied strength is reported back through the last argument, and the chara is flagged as
    // impacted.
    chara.ApplyImpact(2, c.dx, c.dy, applied);
    EXPECT_EQ(applied, 2);
    EXPECT_EQ(chara.m_bImpacted, 1);
    EXPECT_EQ(chara.m_dInertiaX == c.inertiaX, c.keepX) << c.inertiaX;
    EXPECT_EQ(chara.m_dInertiaY == c.inertiaY, c.keepY) << c.inertiaY;
    EXPECT_EQ(chara.m_dSpeedY == c.speedY, c.keepSpeedY) << c.speedY;
  }
  int applied = 99;
  Chara().m_bImpacted = 0;
  // Zero strength does nothing. applied keeps its 99 and m_bImpacted stays 0.
  Chara().ApplyImpact(0, 1, 0, applied);
  EXPECT_EQ(applied, 99);
  EXPECT_EQ(Chara().m_bImpacted, 0);
}

TEST_F(ImpactTest, AWalkerPushesDownOnlyWhenFallingFast) {
  cCharaParam param = NpcParam();
  param.m_byBodyImpact = 2;
  cNpc& attacker = AddChara(param, 700, 500);
  // A walker (m_byFly 0) pushes down only once its speed reaches 8 * 1 * gravity. A flyer pushes
  // down even at 0.5. A rising walker at -fast never does.
  const double fast = 8 * 1 * Scene().m_dGravity;
  struct CASE {
    int fly;
    double speedY;
    bool down;
  };
  const CASE cases[] = {{0, fast - 0.01, false}, {0, fast, true}, {1, 0.5, true}, {0, -fast, false}};
  for (const CASE& c : cases) {
    attacker.m_Param.m_byFly = static_cast<std::uint8_t>(c.fly);
    attacker.m_dSpeedX = 1;
    attacker.m_dSpeedY = c.speedY;
    Chara().m_dImpactY = 0;
    int applied = 0;
    Chara().ApplyImpactFromChara(attacker, applied);
    EXPECT_EQ(Chara().m_dImpactY > 0, c.down) << c.fly << " " << c.speedY;
    // The attacker's speed of 1 to the right always gives a rightward push.
    EXPECT_GT(Chara().m_dImpactX, 0);
  }
}

TEST_F(ImpactTest, ASwordPushesAlongItsFacingAShotAlongItsSpeed) {
  cShot sword;
  sword.m_Param.m_byImpact = 1;
  sword.m_nFacing = 0;
  sword.m_dSpeedX = 5;
  int applied = 0;
  // The sword has m_bIsShot unset, so facing 0 decides the direction. It pushes left even though
  // its speed points right.
  Chara().ApplyImpactFromShot(sword, applied);
  EXPECT_LT(Chara().m_dImpactX, 0);
  EXPECT_EQ(Chara().m_dImpactY, 0);
  cShot shot;
  shot.m_bIsShot = 1;
  shot.m_Param.m_byImpact = 0xFF;  // -1: pulls
  shot.m_dSpeedX = 0;
  shot.m_dSpeedY = 3;
  Chara().ApplyImpactFromShot(shot, applied);
  // The 0xFF impact byte is read as signed and reported as -1. With no horizontal speed, the pull
  // is purely vertical, against the shot's downward speed of 3.
  EXPECT_EQ(applied, -1);
  EXPECT_EQ(Chara().m_dImpactX, 0);
  EXPECT_LT(Chara().m_dImpactY, 0);
}

TEST_F(ImpactTest, VerticalImpactIsAddedOnceAndResetOnTheGround) {
  cNpc& chara = Chara();
  chara.m_dImpactY = -3;
  chara.m_dSpeedY = 1;
  // The first call adds the whole -3, taking speed 1 to -2, and records -3 as the base.
  chara.ApplyImpactY();
  EXPECT_EQ(chara.m_dSpeedY, -2);
  EXPECT_EQ(chara.m_dPrevImpactY, -3);
  chara.m_dImpactY = -2;  // decayed: only the change is added
  chara.ApplyImpactY();
  // Only the change, -2 - (-3) = +1, is added, giving -1.
  EXPECT_EQ(chara.m_dSpeedY, -1);
  // Downward on a solid foot cell: reset.
  chara.m_pFootCell = &PutBlock(5, 5);
  chara.m_dImpactY = 2;
  chara.ApplyImpactY();
  EXPECT_EQ(chara.m_dImpactY, 0);
  EXPECT_EQ(chara.m_dPrevImpactY, 0);
  // Speed stays at -1, because the reset adds nothing.
  EXPECT_EQ(chara.m_dSpeedY, -1);
  // Flying: the whole impact every sub-step.
  chara.m_pFootCell = nullptr;
  chara.m_bFlying = 1;
  chara.m_dImpactY = 2;
  chara.ApplyImpactY();
  chara.ApplyImpactY();
  // -1 + 2 + 2 = 3. No base is subtracted while flying.
  EXPECT_EQ(chara.m_dSpeedY, 3);
}

TEST_F(ImpactTest, AnOlderProjectHoldsTheImpactBackWhileTheSpeedTrails) {
  sysProject.m_bCompat897 = 1;
  sysProject.m_bCompat841 = 1;
  cNpc& chara = Chara();
  chara.m_dPrevImpactY = 4;
  chara.m_dImpactY = 5;
  chara.m_dSpeedY = 2;  // 4 - 2 > 1/N: held back
  chara.ApplyImpactY();
  // Nothing is added while speed trails the base, yet the base still advances to 5.
  EXPECT_EQ(chara.m_dSpeedY, 2);
  EXPECT_EQ(chara.m_dPrevImpactY, 5);
  sysProject.m_bCompat841 = 0;
  chara.m_dImpactY = 6;
  chara.ApplyImpactY();
  // With m_bCompat841 cleared, the difference 6 - 5 = 1 is added to 2.
  EXPECT_EQ(chara.m_dSpeedY, 3);
}

TEST_F(ImpactTest, VerticalDecayResetsTheBase) {
  MakeStage(30, 15, 2);
  cNpc& chara = Chara();
  chara.m_dImpactY = 0.75;
  chara.m_dPrevImpactY = 0.75;
  // In this stage each call moves the impact 0.5 toward zero. The base is kept while the impact is
  // still nonzero.
  chara.DecayImpactY();
  EXPECT_EQ(chara.m_dImpactY, 0.25);
  EXPECT_EQ(chara.m_dPrevImpactY, 0.75);
  chara.DecayImpactY();
  // 0.25 clamps to exactly 0, and reaching zero resets the base too.
  EXPECT_EQ(chara.m_dImpactY, 0);
  EXPECT_EQ(chara.m_dPrevImpactY, 0);
  chara.m_dImpactY = -1;
  chara.m_dPrevImpactY = -1;
  chara.DecayImpactY();
  EXPECT_EQ(chara.m_dImpactY, -0.5);
  chara.DecayImpactY();
  // A negative impact decays by the same 0.5 and also resets the base at zero.
  EXPECT_EQ(chara.m_dImpactY, 0);
  EXPECT_EQ(chara.m_dPrevImpactY, 0);
}

}  // namespace
