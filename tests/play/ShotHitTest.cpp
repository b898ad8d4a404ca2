// The hit pass: shots against charas, bodies against bodies and shots against shots, between
// groups only, with the shot-test steps, the kills and the sounds of a hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PlayFixture.h"
#include "play/Hero.h"
#include "play/Npc.h"
#include "play/Shot.h"
#include "project/SystemData.h"
#include "stagedata/Stage.h"

using namespace play_fixture;

namespace {

DRECTEX Area(const DRECT& rc) {
  DRECTEX area;
  static_cast<DRECT&>(area) = rc;
  return area;
}

class ShotHitTest : public cPlayTest {
 protected:
  void SetUp() override {
    cPlayTest::SetUp();
    cCharaParam hero = NpcParam(0);
    hero.m_byControl = CONTROL_PLAYER;
    MakeHero(hero, 40, 40).m_bActive = 1;
    Scene().m_nSubStep = 1;
    // The rules of a new project: ordinary shots only fire the hit flows.
    sysProject.m_bCompat763a = 0;
    sysProject.m_bCompat763b = 0;
  }

  // An active chara on screen whose two hit areas are its body.
  cNpc& Chara(int nGroup, double dX, double dY, int nHp = 10) {
    cCharaParam param = NpcParam(nGroup);
    param.m_nMaxHP = nHp;
    cNpc& chara = AddChara(param, dX, dY);
    Activate(chara);
    return chara;
  }
  static void Activate(cChara& chara) {
    chara.m_bActive = 1;
    chara.m_bOnScreen = 1;
    chara.m_HitArea1 = Area(chara.m_rcBody);
    chara.m_HitArea2 = Area(chara.m_rcBody);
  }
  // A shot of nGroup with its body and attack rectangle 16 x 16 at (dX, dY), attack nPower.
  cShot& Shot(int nGroup, double dX, double dY, int nPower = 3, int bIsShot = 1) {
    cShot& shot = Scene().m_World.m_lstShot.emplace_back();
    shot.m_nId = 1000 + Scene().m_World.m_lstShot.Count();
    shot.m_bIsShot = bIsShot;
    shot.m_nBlockGroup = nGroup;
    shot.m_Param.m_byForce = static_cast<std::uint8_t>(nGroup);
    shot.m_Param.m_nPower = nPower;
    shot.m_rcBody = {dX, dY, dX + 15, dY + 15};
    shot.m_areaHit = Area(shot.m_rcBody);
    shot.m_bActive = 1;
    shot.m_bOnScreen = 1;
    Scene().ListShot(std::prev(Scene().m_World.m_lstShot.end()));
    return shot;
  }
  bool Exists(const cShot* pShot) {
    const cList<cShot>& shots = Scene().m_World.m_lstShot;
    const bool inList = std::any_of(shots.begin(), shots.end(), [&](const cShot& s) { return &s == pShot; });
    bool inGroup = false;
    for (const cList<cShot*>& group : Scene().m_vShotByGroup)
      inGroup = inGroup || std::find(group.begin(), group.end(), pShot) != group.end();
    EXPECT_EQ(inList, inGroup);
    return inList;
  }
  int Hit() { return Scene().HitShotsAndBodies(); }
};

TEST_F(ShotHitTest, TheSameGroupNeverMeets) {
  cNpc& friendly = Chara(1, 300, 200);
  cShot& shot = Shot(1, 300, 200);
  cNpc& other = Chara(1, 305, 200);
  friendly.m_Param.m_nBodyPower = 4;
  other.m_Param.m_nBodyPower = 4;
  EXPECT_EQ(Hit(), 0);
  EXPECT_EQ(friendly.m_nHp, 10);
  EXPECT_EQ(other.m_nHp, 10);
  EXPECT_TRUE(Exists(&shot));
  EXPECT_TRUE(m_vSounds.empty());
  EXPECT_EQ(Scene().m_bInShotPass, 0);

  other.m_Param.m_nBodyPower = 0;
  cNpc& enemy = Chara(2, 302, 200);
  EXPECT_EQ(Hit(), 0);
  EXPECT_EQ(enemy.m_nHp, 10 - 3 - 4);  // the shot, then the body of the first friend
  EXPECT_FALSE(Exists(&shot));
}

TEST_F(ShotHitTest, ANonPiercingShotHitsEveryCharaItOverlapsThenVanishes) {
  cNpc& a = Chara(2, 300, 200);
  cNpc& b = Chara(3, 306, 200);
  cNpc& far = Chara(2, 500, 200);
  cShot& shot = Shot(1, 300, 200);
  EXPECT_EQ(Hit(), 0);
  EXPECT_EQ(a.m_nHp, 7);
  EXPECT_EQ(b.m_nHp, 10);  // the shot vanished after the charas of group 2
  EXPECT_EQ(far.m_nHp, 10);
  EXPECT_FALSE(Exists(&shot));

  cNpc& c = Chara(2, 308, 200);
  cShot& second = Shot(1, 300, 200);
  EXPECT_EQ(Hit(), 0);
  EXPECT_EQ(a.m_nHp, 4);
  EXPECT_EQ(c.m_nHp, 7);
  EXPECT_FALSE(Exists(&second));
  EXPECT_EQ(m_vSounds, (std::vector<int>{7, 7, 7}));
}

TEST_F(ShotHitTest, PiercingShotsAndSwordsHitEachCharaOnceByItsId) {
  struct CASE {
    int bIsShot, pierce, pierceBlock;
    bool block;
  };
  const CASE cases[] = {{1, 1, 0, false}, {1, 0, 1, true}, {0, 0, 0, false}, {0, 0, 0, true}};
  for (const CASE& c : cases) {
    cNpc& a = Chara(2, 300, 200);
    a.m_Param.m_byBlockChara = c.block;
    cShot& shot = Shot(1, 300, 200, 3, c.bIsShot);
    shot.m_Param.m_bySetting45 = static_cast<std::uint8_t>(c.pierce);
    shot.m_Param.m_bySetting46 = static_cast<std::uint8_t>(c.pierceBlock);
    for (int pass = 0; pass < 3; ++pass) EXPECT_EQ(Hit(), 0);
    EXPECT_EQ(a.m_nHp, 7) << c.bIsShot << c.pierce << c.pierceBlock;
    ASSERT_TRUE(Exists(&shot));
    EXPECT_EQ(shot.m_lstHit, cList<std::int32_t>{a.m_nId});
    // A chara made later is another chara, wherever it is made.
    a.m_bActive = 0;
    cNpc& b = Chara(2, 300, 200);
    b.m_Param.m_byBlockChara = c.block;
    EXPECT_EQ(Hit(), 0);
    EXPECT_EQ(b.m_nHp, 7);
    ASSERT_TRUE(Exists(&shot));
    EXPECT_EQ(shot.m_lstHit, (cList<std::int32_t>{a.m_nId, b.m_nId}));
    b.m_bActive = 0;
    shot.m_bRemovePending = 1;
  }
}

TEST_F(ShotHitTest, CharasThatCannotBeHit) {
  cNpc& dying = Chara(2, 300, 200);
  dying.m_bDead = 1;
  cNpc& inactive = Chara(2, 300, 200);
  inactive.m_bActive = 0;
  cNpc& proof = Chara(2, 300, 200);
  proof.m_Param.m_byInvincible = 2;
  cNpc& off = Chara(2, 300, 200);
  off.m_bOnScreen = 0;
  stgPlay.m_bOnScreenHits = 1;
  cShot& shot = Shot(1, 300, 200);
  EXPECT_EQ(Hit(), 0);
  for (const cNpc* chara : {&dying, &inactive, &proof, &off}) EXPECT_EQ(chara->m_nHp, 10);
  EXPECT_TRUE(Exists(&shot));
  // An off-screen shot hits nothing under the on-screen rule either.
  off.m_bOnScreen = 1;
  shot.m_bOnScreen = 0;
  EXPECT_EQ(Hit(), 0);
  EXPECT_EQ(off.m_nHp, 10);
  shot.m_bOnScreen = 1;
  EXPECT_EQ(Hit(), 0);
  EXPECT_EQ(off.m_nHp, 7);
}

TEST_F(ShotHitTest, TheShotRuleAndInvincibility) {
  struct CASE {
    int compat, power, impact, item, invincible;
    int hp, sounds;
    bool vanished;
    int invincibleAfter;
  };
  stgPlay.m_nComInvincible = 4;
  const int n = Scene().m_nSubSteps;
  const CASE cases[] = {
      // ordinary shots only fire the hit flows under the rule
      {0, 0, 0, 0, 0, 10, 0, false, 0},
      // without the rule every shot takes the damage path, without invincibility for an
      // ordinary one and through the invincibility time
      {1, 0, 0, 0, 0, 10, 8, true, 0},
      {1, 0, 0, 0, 3, 10, 8, true, 3},
      // a shot with an attack deals it, skipping a chara in its invincibility time
      {0, 3, 0, 0, 0, 7, 7, true, 4 * n},
      {1, 3, 0, 0, 0, 7, 7, true, 4 * n},
      {0, 3, 0, 0, 2, 10, 0, false, 2},
      {1, 3, 0, 0, 2, 10, 0, false, 2},
      // an impact or an item forces the damage path as well
      {0, 0, 2, 0, 0, 10, 7, true, 4 * n},
      {0, 0, 0, 1, 0, 10, 7, true, 4 * n},
  };
  for (const CASE& c : cases) {
    sysProject.m_bCompat763b = c.compat;
    cNpc& chara = Chara(2, 300, 200);
    chara.m_nInvincible = c.invincible;
    cShot& shot = Shot(1, 300, 200, c.power);
    shot.m_Param.m_byImpact = static_cast<std::uint8_t>(c.impact);
    shot.m_Param.m_byItemPalette = static_cast<std::uint8_t>(c.item);
    shot.m_Param.m_nItem = -1;  // no such item: nothing is handed over
    m_vSounds.clear();
    EXPECT_EQ(Hit(), 0);
    const auto label = ::testing::Message() << c.compat << " " << c.power << " " << c.impact << " " << c.item;
    EXPECT_EQ(chara.m_nHp, c.hp) << label;
    EXPECT_EQ(m_vSounds, c.sounds ? std::vector<int>{c.sounds} : std::vector<int>{}) << label;
    EXPECT_EQ(!Exists(&shot), c.vanished) << label;
    EXPECT_EQ(chara.m_nInvincible, c.invincibleAfter) << label;
    chara.m_bActive = 0;
    if (Exists(&shot)) shot.m_bRemovePending = 1;
  }
}

TEST_F(ShotHitTest, ShotsPassOnTheSubStepsWithoutATest) {
  MakeStage(30, 15, 9);
  const int n = Scene().m_nSubSteps;
  ASSERT_GE(n, 4);
  stgPlay.m_nHitSubSteps = 2;
  Scene().m_vShotTestStep = ShotTestSteps(n, 2);
  cNpc& chara = Chara(2, 300, 200, 100);
  int tested = 0;
  for (int k = 1; k <= n; ++k) {
    Scene().m_nSubStep = k;
    cShot& shot = Shot(1, 300, 200, 1);
    EXPECT_EQ(Hit(), 0);
    const bool hit = !Exists(&shot);
    EXPECT_EQ(hit, Scene().m_vShotTestStep[k - 1] == 1) << k;
    tested += hit;
    if (!hit) shot.m_bRemovePending = 1;
  }
  EXPECT_EQ(tested, 2);
  EXPECT_EQ(chara.m_nHp, 98);
  // Without a count every sub-step tests.
  stgPlay.m_nHitSubSteps = 0;
  Scene().m_vShotTestStep = ShotTestSteps(n, 0);
  for (int k = 1; k <= n; ++k) {
    Scene().m_nSubStep = k;
    Shot(1, 300, 200, 1);
    EXPECT_EQ(Hit(), 0);
  }
  EXPECT_EQ(chara.m_nHp, 98 - n);
}

TEST_F(ShotHitTest, SpentShotsHitNothingAndGo) {
  cNpc& chara = Chara(2, 300, 200);
  cShot& spent = Shot(1, 300, 200);
  spent.m_bRemovePending = 1;
  EXPECT_EQ(Hit(), 0);
  EXPECT_EQ(chara.m_nHp, 10);
  EXPECT_FALSE(Exists(&spent));
}

TEST_F(ShotHitTest, KilledCharas) {
  // A computer chara: its defeat sound, then its death.
  cNpc& enemy = Chara(2, 300, 200, 3);
  Shot(1, 300, 200, 5);
  EXPECT_EQ(Hit(), 0);
  EXPECT_EQ(enemy.m_bDead, 1);
  EXPECT_EQ(m_vSounds, std::vector<int>{10});
  // A player-controlled chara other than the hero costs the hero's life.
  cCharaParam param = NpcParam(2);
  param.m_byControl = CONTROL_PLAYER;
  param.m_nMaxHP = 3;
  cNpc& ally = AddChara(param, 400, 200);
  Activate(ally);
  Shot(1, 400, 200, 5);
  m_vSounds.clear();
  EXPECT_EQ(Hit(), 2);
  EXPECT_EQ(ally.m_bDead, 0);
  EXPECT_TRUE(m_vSounds.empty());
  EXPECT_EQ(Scene().m_bInShotPass, 1);  // left set by the early return
}

TEST_F(ShotHitTest, BodiesHitEachOtherOnceAgainstEachAttacker) {
  stgPlay.m_nComImmunity = 2;
  const int n = Scene().m_nSubSteps;
  cNpc& j = Chara(1, 300, 200);
  cNpc& l = Chara(2, 305, 200);
  j.m_Param.m_nBodyPower = 2;
  l.m_Param.m_nBodyPower = 3;
  EXPECT_EQ(Hit(), 0);
  EXPECT_EQ(j.m_nHp, 7);
  EXPECT_EQ(l.m_nHp, 8);
  EXPECT_EQ(m_vSounds, std::vector<int>{7});
  EXPECT_EQ(Hit(), 0);  // invincible against each other for the immunity time
  EXPECT_EQ(j.m_nHp, 7);
  cNpc& third = Chara(3, 305, 200);
  third.m_Param.m_nBodyPower = 1;
  EXPECT_EQ(Hit(), 0);
  EXPECT_EQ(j.m_nHp, 6);
  EXPECT_EQ(l.m_nHp, 7);
  third.m_bActive = 0;
  for (int i = 0; i < 2 * n; ++i) {
    j.TickInvincibility();
    l.TickInvincibility();
  }
  EXPECT_EQ(Hit(), 0);
  EXPECT_EQ(j.m_nHp, 3);

  // Charas without a touch attack meet without a hit and without a sound; block charas never
  // meet.
  j.m_Param.m_nBodyPower = 0;
  l.m_Param.m_nBodyPower = 0;
  for (int i = 0; i < 2 * n; ++i) {
    j.TickInvincibility();
    l.TickInvincibility();
  }
  m_vSounds.clear();
  EXPECT_EQ(Hit(), 0);
  EXPECT_TRUE(m_vSounds.empty());
  l.m_Param.m_nBodyPower = 50;
  l.m_Param.m_byBlockChara = 1;
  EXPECT_EQ(Hit(), 0);
  EXPECT_EQ(j.m_nHp, 3);
  // A hit that deals nothing sounds 8; a killing one the defeat sound, then the death.
  l.m_Param.m_byBlockChara = 0;
  j.m_Param.m_nDefence = 100;
  sysProject.m_nMinDamagePercent = 0;
  sysProject.m_nMinDamageAdd = 0;
  EXPECT_EQ(Hit(), 0);
  EXPECT_EQ(m_vSounds, std::vector<int>{8});
  j.m_Param.m_nDefence = 0;
  for (int i = 0; i < 2 * n; ++i) j.TickInvincibility();
  m_vSounds.clear();
  EXPECT_EQ(Hit(), 0);
  EXPECT_EQ(j.m_bDead, 1);
  EXPECT_EQ(m_vSounds, (std::vector<int>{7, 10}));
}

TEST_F(ShotHitTest, CancellableShots) {
  struct CASE {
    int cancelN, strengthN, cancelO, strengthO;
    bool nStays, oStays;
  };
  const CASE cases[] = {
      {1, 5, 1, 5, false, false},  // equal: both vanish
      {1, 5, 1, 6, false, true},   // the stronger one stays
      {1, 6, 1, 5, true, false},
      {1, 9, 0, 0, false, true},   // only a cancellable shot vanishes, whatever its strength
      {0, 0, 1, 9, true, false},
      {0, 0, 0, 0, true, true},
  };
  for (const CASE& c : cases) {
    cShot& n = Shot(1, 300, 200);
    cShot& o = Shot(4, 310, 210);
    n.m_Param.m_bySetting47 = static_cast<std::uint8_t>(c.cancelN);
    n.m_Param.m_byVanish = static_cast<std::uint8_t>(c.strengthN);
    o.m_Param.m_bySetting47 = static_cast<std::uint8_t>(c.cancelO);
    o.m_Param.m_byVanish = static_cast<std::uint8_t>(c.strengthO);
    EXPECT_EQ(Hit(), 0);
    EXPECT_EQ(Exists(&n), c.nStays) << c.cancelN << c.strengthN << c.cancelO << c.strengthO;
    EXPECT_EQ(Exists(&o), c.oStays) << c.cancelN << c.strengthN << c.cancelO << c.strengthO;
    Scene().m_World.m_lstShot.clear();
    for (cList<cShot*>& group : Scene().m_vShotByGroup) group.clear();
  }
  // A shot marked for removal still cancels the weaker shots it meets afterwards; shots of one
  // group, or apart, never meet.
  cShot& weak = Shot(1, 300, 200);
  cShot& strong = Shot(2, 305, 200);
  cShot& weaker = Shot(2, 302, 200);
  cShot& mate = Shot(1, 305, 205);
  cShot& apart = Shot(5, 400, 200);
  for (cShot* shot : {&weak, &strong, &weaker, &mate, &apart}) shot->m_Param.m_bySetting47 = 1;
  weak.m_Param.m_byVanish = 1;
  strong.m_Param.m_byVanish = 3;
  EXPECT_EQ(Hit(), 0);
  EXPECT_FALSE(Exists(&weak));
  EXPECT_TRUE(Exists(&strong));
  EXPECT_FALSE(Exists(&weaker));
  EXPECT_FALSE(Exists(&mate));
  EXPECT_TRUE(Exists(&apart));
}

}  // namespace
