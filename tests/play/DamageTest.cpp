// Damage against defence and the project's minimum, hits by charas and shots, invincibility,
// death, and the HP and SP gauges drawn above a chara.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "GfxTestSupport.h"
#include "PlayFixture.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"
#include "foundation/Random.h"
#include "play/Item.h"
#include "play/Npc.h"
#include "play/Shot.h"
#include "project/Database.h"
#include "project/DbPatterns.h"
#include "project/SaveData.h"
#include "project/SceneSurfaces.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "stagedata/CmdTable.h"
#include "stagedata/FlowCommand.h"
#include "stagedata/Stage.h"

using namespace play_fixture;
using namespace gfx_test;

namespace {

cCharaParam HeroParam() {
  cCharaParam param = NpcParam(0);
  param.m_byControl = CONTROL_PLAYER;
  return param;
}

class DamageTest : public cPlayTest {
 protected:
  void SetUp() override {
    cPlayTest::SetUp();
    cCharaParam param = NpcParam();
    param.m_nMaxHP = 100;
    param.m_nMaxSP = 40;
    m_pVictim = &AddChara(param, 400, 300);
    m_pAttacker = &AddChara(NpcParam(2), 380, 300);
    MakeHero(HeroParam(), 100, 100);  // the hero that a dying chara's item goes to
  }
  cNpc& Victim() { return *m_pVictim; }
  cNpc& Attacker() { return *m_pAttacker; }

  cNpc* m_pVictim = nullptr;
  cNpc* m_pAttacker = nullptr;
};

TEST_F(DamageTest, DamageAgainstDefenceAndTheMinimum) {
  struct CASE {
    int a, defence, percent, base, result;
  };
  const CASE cases[] = {
      {10, 15, 10, 1, 2},     // nothing gets through: the minimum 10 x 10% + 1
      {10, 15, 10, 20, 10},   // a minimum above the attack is cut to the attack
      {10, 0, 50, 50, 10},    // no defence: the attack itself
      {10, -5, 50, 50, 15},   // a negative defence adds, still without a minimum
      {30, 12, 10, 1, 18},    // more than the minimum gets through
      {-5, 3, 10, 1, -5},     // a negative attack is returned unchanged
      {0, 3, 10, 1, 0},
      {2000000, 0, 0, 0, 999999},
      {2000000, 1, 0, 0, 999999},
      // extreme records: computed in 64 bits, then held to 0 ... 999999
      {INT_MAX, INT_MIN, 0, 0, 999999},
      {1000, INT_MAX, INT_MAX, INT_MAX, 1000},
      {1000, 2000, INT_MAX, 0, 1000},
      {1000, 2000, 0, INT_MIN, 0},
      {2000000, INT_MAX, 100, 0, 999999},
  };
  for (const CASE& c : cases) {
    Victim().m_Param.m_nDefence = c.defence;
    sysProject.m_nMinDamagePercent = c.percent;
    sysProject.m_nMinDamageAdd = c.base;
    EXPECT_EQ(Victim().CalcDamage(c.a), c.result) << c.a << " " << c.defence << " " << c.percent << " " << c.base;
  }
}

TEST_F(DamageTest, ACharaHitDealsDamageStartsTheGaugeAndPushes) {
  Attacker().m_Param.m_nBodyPower = 30;
  Attacker().m_Param.m_byBodyImpact = 4;
  Attacker().m_dSpeedX = 2.0;
  int dealt = -1, impact = -1;
  EXPECT_EQ(Victim().TakeCharaHit(Attacker(), dealt, impact), 0);
  EXPECT_EQ(dealt, 30);
  EXPECT_EQ(impact, 4);
  EXPECT_EQ(Victim().m_nHp, 70);
  EXPECT_EQ(Victim().m_HpGauge.nFrames, 120);
  EXPECT_EQ(Victim().m_HpGauge.dChange, -15.0);
  EXPECT_GT(Victim().m_dImpactX, 0.0);

  // A chara of an invincibility kind is pushed but loses nothing, and nothing counts as dealt.
  Victim().m_Param.m_byInvincible = 1;
  EXPECT_EQ(Victim().TakeCharaHit(Attacker(), dealt, impact), 0);
  EXPECT_EQ(dealt, 0);
  EXPECT_EQ(Victim().m_nHp, 70);

  Victim().m_Param.m_byInvincible = 0;
  Attacker().m_Param.m_nBodyPower = 500;
  EXPECT_EQ(Victim().TakeCharaHit(Attacker(), dealt, impact), 1);
  EXPECT_EQ(dealt, 500);
  EXPECT_EQ(Victim().m_nHp, 0);
}

TEST_F(DamageTest, AShotHitUsesTheShotsPowerAndImpact) {
  cShot shot;
  shot.m_bIsShot = 1;
  shot.m_Param.m_nPower = 12;
  shot.m_Param.m_byImpact = static_cast<std::uint8_t>(-3);
  shot.m_dSpeedX = -4.0;
  Victim().m_Param.m_nDefence = 2;
  int dealt = -1, impact = -1;
  EXPECT_EQ(Victim().TakeShotHit(shot, dealt, impact), 0);
  EXPECT_EQ(dealt, 10);
  EXPECT_EQ(impact, -3);
  EXPECT_EQ(Victim().m_nHp, 90);
  EXPECT_GT(Victim().m_dImpactX, 0.0);  // -3 along a speed to the left: pushed to the right
  // A shot of no power changes nothing but still pushes.
  shot.m_Param.m_nPower = 0;
  shot.m_Param.m_byImpact = 2;
  EXPECT_EQ(Victim().TakeShotHit(shot, dealt, impact), 0);
  EXPECT_EQ(dealt, 0);
  EXPECT_EQ(impact, 2);
  EXPECT_EQ(Victim().m_nHp, 90);
}

TEST_F(DamageTest, AHitWithAnEffectStartsItWhereTheAreasMeet) {
  dbProject.m_vEffect.resize(3);
  dbProject.m_vEffect[2].m_bScalable = 1;
  BuildEffectPatterns(vEffectPattern);
  static_cast<DRECT&>(Victim().m_HitArea1) = DRECT{400, 300, 431, 331};
  static_cast<DRECT&>(Attacker().m_HitArea1) = DRECT{420, 310, 451, 341};
  int dealt = 0, impact = 0;
  // None: no effect.
  Victim().TakeCharaHit(Attacker(), dealt, impact);
  EXPECT_TRUE(Scene().m_lstEffect.empty());
  Attacker().m_Param.m_nEffect = 1;
  SeedRand(1);
  Victim().TakeCharaHit(Attacker(), dealt, impact);
  ASSERT_EQ(Scene().m_lstEffect.size(), 1u);
  const cEffect& hit = Scene().m_lstEffect.back();
  EXPECT_EQ(hit.m_nNumber, 1);
  EXPECT_EQ(hit.m_nLayer, 1);
  EXPECT_EQ(hit.m_dX, 420 + 6 - 16 + 1);  // overlap (420, 310)-(431, 331), seed 1: +1, +4
  EXPECT_EQ(hit.m_dY, 310 + 11 - 16 + 4);
  // A shot's effect grows by the shot's size on a scalable entry.
  cShot shot;
  shot.m_bIsShot = 1;
  shot.m_Param.m_nEffect = 2;
  shot.m_Param.m_bySize = 3;
  shot.m_rcBody = DRECT{400, 300, 410, 310};
  static_cast<DRECT&>(Victim().m_HitArea2) = DRECT{400, 300, 431, 331};
  Victim().TakeShotHit(shot, dealt, impact);
  ASSERT_EQ(Scene().m_lstEffect.size(), 2u);
  EXPECT_EQ(Scene().m_lstEffect.back().m_nWidth, 96);
  EXPECT_EQ(Scene().m_lstEffect.back().m_bStretched, 1);
}

TEST_F(DamageTest, InvincibilityAfterAHitAndAgainstOneAttacker) {
  MakeStage(30, 15, 2);
  const int n = Scene().m_nSubSteps;
  ASSERT_GT(n, 1);
  cNpc& hero = AddChara(HeroParam(), 100, 300);
  cNpc& enemy = AddChara(NpcParam(), 200, 300);
  ASSERT_EQ(hero.m_nControl, CONTROL_PLAYER);
  stgPlay.m_nPlayerInvincible = 5;
  stgPlay.m_nPlayerImmunity = 7;
  stgPlay.m_nComInvincible = 0;
  stgPlay.m_nComImmunity = 3;

  hero.StartInvincibility();
  EXPECT_EQ(hero.m_nInvincible, 5 * n);
  EXPECT_TRUE(hero.m_lstAttackerInvincible.empty());

  enemy.StartInvincibilityAgainst(7);
  EXPECT_EQ(enemy.m_nInvincible, 0);
  EXPECT_EQ(enemy.IsInvincible(), 0);
  for (int i = 0; i < 3 * n; ++i) {
    EXPECT_EQ(enemy.IsInvincibleAgainst(7), 1) << i;
    EXPECT_EQ(enemy.IsInvincibleAgainst(8), 0) << i;
    enemy.TickInvincibility();
  }
  EXPECT_EQ(enemy.IsInvincibleAgainst(7), 0);
  EXPECT_TRUE(enemy.m_lstAttackerInvincible.empty());

  hero.m_nInvincible = 0;
  hero.StartInvincibilityAgainst(7);
  EXPECT_EQ(hero.m_nInvincible, 5 * n);
  EXPECT_EQ(hero.IsInvincibleAgainst(9), 1);  // the general time covers every attacker
  for (int i = 0; i < 5 * n; ++i) hero.TickInvincibility();
  EXPECT_EQ(hero.m_nInvincible, 0);
  EXPECT_EQ(hero.IsInvincible(), 0);
  EXPECT_EQ(hero.IsInvincibleAgainst(9), 0);
  EXPECT_EQ(hero.IsInvincibleAgainst(7), 1);
  for (int i = 0; i < 2 * n; ++i) hero.TickInvincibility();
  EXPECT_EQ(hero.IsInvincibleAgainst(7), 0);
  hero.TickInvincibility();
  EXPECT_EQ(hero.m_nInvincible, 0);  // never below 0
}

TEST_F(DamageTest, DeathAddsTheScoreHeldToItsRange) {
  struct CASE {
    int before, score, after;
  };
  const CASE cases[] = {{100, 50, 150}, {999990, 20, 999999}, {3, -5, 0}, {999999, INT_MAX, 999999}, {5, INT_MIN, 0}};
  for (const CASE& c : cases) {
    cNpc& chara = AddChara(NpcParam(), 300, 200);
    chara.m_Param.m_nScore = c.score;
    svPlay.m_nScore = c.before;
    EXPECT_EQ(chara.Die(), 0);
    EXPECT_EQ(svPlay.m_nScore, c.after) << c.before << " + " << c.score;
    EXPECT_EQ(chara.m_bDead, 1);
  }
}

TEST_F(DamageTest, ACharaDyingWhileAClearIsPendingStaysAlive) {
  Scene().m_nEndRequest = END_CLEAR;
  EXPECT_EQ(Victim().Die(), 1);
  EXPECT_EQ(Victim().m_bDead, 0);
  Scene().m_nEndRequest = END_NONE;
  EXPECT_EQ(Victim().Die(), 0);
  EXPECT_EQ(Victim().m_bDead, 1);
}

TEST_F(DamageTest, TheHeldItemGoesToTheHeroThoughNeverActive) {
  Victim().m_HeldItem.m_Param.m_nGraphic = 3;
  Victim().m_HeldItem.m_Param.m_nPickUpSound = 4;
  ASSERT_EQ(Victim().m_HeldItem.m_bActive, 0);
  m_vSounds.clear();
  EXPECT_EQ(Victim().Die(), 0);
  EXPECT_EQ(m_vSounds, std::vector<int>{4 + 17});

  // An item lying on the stage is handed over only while active.
  cItem& lying = Scene().m_World.m_lstItem.emplace_back();
  lying.m_Param.m_nGraphic = 3;
  lying.m_Param.m_nPickUpSound = 5;
  m_vSounds.clear();
  EXPECT_EQ(Scene().GiveItem(&lying, *Scene().PlayerHero()), 0);
  EXPECT_TRUE(m_vSounds.empty());
  lying.m_bActive = 1;
  Scene().GiveItem(&lying, *Scene().PlayerHero());
  EXPECT_EQ(m_vSounds, std::vector<int>{5 + 17});
  // Items that cannot be picked up, and items without a graphic, are never handed over.
  lying.m_Param.m_byPickUpMode = 2;
  m_vSounds.clear();
  Scene().GiveItem(&lying, *Scene().PlayerHero());
  EXPECT_TRUE(m_vSounds.empty());
}

// A held item whose commands clear the stage makes the death answer 1: the chara is not dead
// yet, the clear takes over.
TEST_F(DamageTest, AHeldItemThatClearsTheStageKeepsTheCharaAlive) {
  cFlowCommand clear;
  clear.m_byCmdSet = CMDSET_ITEM;
  clear.m_byType = static_cast<std::int8_t>(CMD_STAGE_CLEAR - 15);
  clear.Validate();
  Victim().m_HeldItem.m_Param.m_nGraphic = 3;
  Victim().m_HeldItem.m_Param.m_vCommand = {clear};
  EXPECT_EQ(Victim().Die(), 1);
  EXPECT_EQ(Victim().m_bDead, 0);
}

TEST_F(DamageTest, DeathUnlinksTheChara) {
  Attacker().SetTarget(0, &Victim());
  EXPECT_EQ(Victim().Die(), 0);
  EXPECT_EQ(Attacker().m_vTargets[0], nullptr);
}

// The accessory image: each row a colour of its own, so that a pixel tells its source row.
class GaugeDrawTest : public DamageTest {
 protected:
  static constexpr int kScreenW = 70;
  static constexpr int kScreenH = 12;
  static constexpr std::uint32_t kBackground = 0x000011;
  static std::uint32_t Row(int row, int column) { return 0x010000 * static_cast<std::uint32_t>(row) + (column ? 0x40 : 0x20); }

  void SetUp() override {
    DamageTest::SetUp();
    m_pSession = std::make_unique<cGfxSession>(kDD32);
    ASSERT_TRUE(m_pSession->Opened());
    MakeAccessory(208);
    MakeRawSurface(&m_Screen, kScreenW, kScreenH, std::vector<std::uint32_t>(kScreenW * kScreenH, kBackground));
    sysProject.m_vStatusItem.resize(4);
    for (cStatusItem& item : sysProject.m_vStatusItem) {
      item.m_bThresholdPercent = 1;
      item.m_nWarnThreshold = 25;
    }
    HITBOX& box = Victim().m_HitBox;
    box.nLeft = 15;  // gauge x = 15 + 32 / 2 - 25 = 6
    box.nTop = 10;   // HP at row 7, SP at row 3
    box.nWidth = 32;
    box.nHeight = 32;
  }
  void TearDown() override {
    DDReleaseSurface(&sdSystem[SYSBMP_ACCESSORY]);
    DDReleaseSurface(&m_Screen);
    m_pSession.reset();
    DamageTest::TearDown();
  }
  void MakeAccessory(int nHeight) {
    std::vector<std::uint32_t> pixels(128 * nHeight);
    for (int y = 0; y < nHeight; ++y)
      for (int x = 0; x < 128; ++x) pixels[y * 128 + x] = Row(y, x >= 64);
    DDReleaseSurface(&sdSystem[SYSBMP_ACCESSORY]);
    MakeRawSurface(&sdSystem[SYSBMP_ACCESSORY], 128, nHeight, pixels);
  }
  // One line of the gauge at screen row y, x 0 ... 59.
  std::vector<std::uint32_t> Line(int y) const { return RawRect(m_Screen, 0, y, 60, 1); }
  // The expected line: background row, filled part, change part with its rows.
  static std::vector<std::uint32_t> Expected(int column, int base, int fillRow, int fill, int changeRow, int from,
                                             int to) {
    std::vector<std::uint32_t> line(60, kBackground);
    for (int x = 6; x < 56; ++x) line[x] = Row(base, column);
    for (int x = 6; x < 6 + fill; ++x) line[x] = Row(fillRow, column);
    for (int x = from; x < to; ++x) line[x] = Row(changeRow, column);
    return line;
  }

  std::unique_ptr<cGfxSession> m_pSession;
  DDSURFACEDATA m_Screen;
};

TEST_F(GaugeDrawTest, ALossAndAGain) {
  Victim().m_nHp = 80;
  EXPECT_EQ(Victim().AddHp(-20, 0, 1), 0);  // 60 of 100: 30 dots, 10 dots lost
  Victim().DrawHpGauge(&m_Screen);
  EXPECT_EQ(Line(7), Expected(0, 128, 144, 30, 176, 36, 46));
  EXPECT_EQ(Line(8), Expected(0, 129, 145, 30, 177, 36, 46));
  EXPECT_EQ(Victim().m_HpGauge.nFrames, 119);

  Victim().m_nSp = 10;
  Victim().AddSp(10, 1);  // 20 of 40: 25 dots, the last 12 of them gained
  Victim().DrawSpGauge(&m_Screen);
  EXPECT_EQ(Line(3), Expected(64, 128, 144, 25, 192, 19, 31));
}

TEST_F(GaugeDrawTest, ALowValueUsesTheWarningRowAndATallImageItsOwnRows) {
  Victim().m_nHp = 30;
  Victim().AddHp(-10, 0, 1);  // 20 of 100 is low
  Victim().DrawHpGauge(&m_Screen);
  EXPECT_EQ(Line(7), Expected(0, 128, 160, 10, 176, 16, 21));

  MakeAccessory(220);
  Victim().AddHp(-10, 0, 1);
  Victim().DrawHpGauge(&m_Screen);
  EXPECT_EQ(Line(7), Expected(0, 208, 212, 5, 214, 11, 16));
}

TEST_F(GaugeDrawTest, TheChangeShrinksForASecondAndTheGaugeLastsTwo) {
  Victim().AddHp(-60, 0, 1);  // 40 of 100: 20 dots and 30 lost, shrinking by half a dot a frame
  for (int i = 0; i < 20; ++i) Victim().DrawHpGauge(&m_Screen);
  EXPECT_EQ(Victim().m_HpGauge.dChange, -20.0);
  Victim().DrawHpGauge(&m_Screen);
  EXPECT_EQ(Line(7), Expected(0, 128, 144, 20, 176, 26, 46));
  for (int i = 0; i < 39; ++i) Victim().DrawHpGauge(&m_Screen);
  EXPECT_EQ(Victim().m_HpGauge.nFrames, 60);
  Victim().DrawHpGauge(&m_Screen);
  EXPECT_EQ(Victim().m_HpGauge.dChange, 0.0);  // under 60 frames left the change is gone
  for (int i = 0; i < 59; ++i) Victim().DrawHpGauge(&m_Screen);
  EXPECT_EQ(Victim().m_HpGauge.nFrames, 0);
  // Over: nothing more is drawn.
  DDReleaseSurface(&m_Screen);
  MakeRawSurface(&m_Screen, kScreenW, kScreenH, std::vector<std::uint32_t>(kScreenW * kScreenH, kBackground));
  Victim().DrawHpGauge(&m_Screen);
  EXPECT_EQ(Line(7), std::vector<std::uint32_t>(60, kBackground));
}

TEST_F(GaugeDrawTest, ADeadCharaShowsNoGauge) {
  Victim().AddHp(-10, 0, 1);
  Victim().m_bDead = 1;
  Victim().DrawHpGauge(&m_Screen);
  EXPECT_EQ(Line(7), std::vector<std::uint32_t>(60, kBackground));
  EXPECT_EQ(Victim().m_HpGauge.nFrames, 120);
}

}  // namespace
