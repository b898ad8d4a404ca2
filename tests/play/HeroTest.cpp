// The hero on a stage set up in memory: its jump by mode, key and height, the view that follows
// it, its fly modes with their body and hit areas, its moves and the scale of its record.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "PlayFixture.h"
#include "foundation/AppGlobals.h"
#include "media/Input.h"
#include "play/Hero.h"
#include "play/ItemFlowChange.h"
#include "play/SceneMgr.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "stagedata/CmdTable.h"
#include "stagedata/Stage.h"

namespace {

using namespace play_fixture;

constexpr int kButton1List = 11;  // key run list of game button 1

cFlowCommand JumpCommand(int mode, int fullSpeed, int fullHeight, int leastSpeed, int leastHeight) {
  cFlowCommand cmd;
  cmd.m_byType = CMD_JUMP;
  cmd.m_vParam = {mode, fullSpeed, fullHeight, leastSpeed, leastHeight};
  cmd.Validate();
  return cmd;
}

cFlow AlwaysFlow(const cFlowCommand& cmd) {
  cFlow flow;
  flow.m_byTrigger = TRIGGER_ALWAYS;
  flow.m_vCommand = {cmd};
  return flow;
}

// A flow that starts while button 1 is held.
cFlow ButtonFlow(const cFlowCommand& cmd) {
  cFlow flow = AlwaysFlow(cmd);
  cKeyCondition key;
  key.m_byAnyHold = 1;
  key.m_vState[kButton1List] = KEY_PRESSED;
  flow.m_vKeyCondition = {key};
  flow.m_byKeyRepeat = 1;
  return flow;
}

class HeroTest : public cPlayTest {
 protected:
  void SetUp() override {
    cPlayTest::SetUp();
    bTestPlay = bEditorLaunch = bStartFilePlay = 0;
    smMain.m_nEntryItem = ENTRY_FREE;
    smMain.m_nPlayMode = PLAYMODE_FREE;
    vInput[0].Reset();
    svPlay = cSaveData();
  }
  void TearDown() override {
    vInput[0].Reset();
    cPlayTest::TearDown();
  }

  // A stage of width x 15 cells with ground along the bottom row and the hero standing at (2,
  // 13) with these flows; set up and in play.
  cHero& Start(std::initializer_list<cFlow> flows, int hitLevel = 10, double gravity = 0.4, int width = 20,
               const std::function<void(cStage&)>& fStage = nullptr) {
    cStage stage = GroundStage(width, 15);
    stage.m_nHitLevel = hitLevel;
    stage.m_dGravity = gravity;
    stage.m_vChara[0].m_vFlow = flows;
    if (fStage) fStage(stage);
    stgPlay = stage;
    stgInitial.CopyHeader(stgPlay);
    prmHero = stgPlay.m_vChara[0];
    Scene().SetupStage(0, 1);
    Scene().SetPhase(PHASE_PLAY);
    return *Scene().PlayerHero();
  }
  cHero& Hero() { return *Scene().PlayerHero(); }
  // The run of the hero's first flow and of its first command.
  cFlowRun& FirstRun() { return Hero().m_vFlowRuns[0]; }
  cCmdRun& FirstCommand() { return FirstRun().m_vCmdRuns[0]; }
  // Frames until the hero stands on the ground.
  void Land() {
    for (int i = 0; i < 200 && !Hero().IsStandingOnBlock(); ++i) Frame();
    ASSERT_TRUE(Hero().IsStandingOnBlock());
  }

  // One frame of play with button 1 held or not; fTop (when given) sees the hero's top after
  // every sub-step.
  template <class F>
  void Frame(bool button, F fTop) {
    cInput& input = vInput[0];
    input.m_wButton = button ? 1 : 0;
    Scene().ReadPlayInput();
    Hero().ResetFlowFrameFlags();
    for (int k = 1; k <= Scene().m_nSubSteps; ++k) {
      Scene().RunSubStep(k);
      fTop(Hero().m_rcBody.dTop);
    }
  }
  void Frame(bool button = false) {
    Frame(button, [](double) {});
  }
  struct PEAK {
    double dRise = 0;
    int nSubStep = 0;  // of the jump, from its first sub-step
  };
  // The first jump within so many frames: how high it rises above the top it started from, and
  // the sub-step of its top.
  PEAK FirstJump(int frames, bool button = false) {
    std::vector<double> tops = {Hero().m_rcBody.dTop};
    for (int f = 0; f < frames; ++f) Frame(button, [&](double top) { tops.push_back(top); });
    PEAK peak;
    // A landing pushes the hero up for one sub-step; a jump rises for more.
    std::size_t start = 1;
    while (start + 1 < tops.size() && !(tops[start] < tops[start - 1] && tops[start + 1] < tops[start])) ++start;
    if (start + 1 >= tops.size()) return peak;
    std::size_t top = start;
    while (top + 1 < tops.size() && tops[top + 1] < tops[top]) ++top;
    peak.dRise = tops[start - 1] - tops[top];
    peak.nSubStep = static_cast<int>(top - start + 1);
    return peak;
  }
};

TEST_F(HeroTest, AFullJumpRisesItsHeightAndPeaksOnTime) {
  struct CASE {
    int hitLevel, hbl;
    double rise, tolerance;
    int subStep, frame;
  };
  const CASE cases[] = {
      {10, 1, 16.0001, 5e-5, 89, 9},   {10, 2, 32.00002, 5e-6, 126, 13}, {10, 4, 64.0005, 5e-5, 179, 18},
      {10, 8, 128.0005, 5e-5, 253, 26}, {1, 1, 16.05, 5e-3, 9, 9},
      // Three half blocks or more would rise faster than 6 dots a sub-step: the cap holds it.
      {1, 3, 48.0, 5e-2, 15, 15},
  };
  for (const CASE& c : cases) {
    Start({AlwaysFlow(JumpCommand(0, 0, c.hbl, 0, 0))}, c.hitLevel);
    const PEAK peak = FirstJump(60);
    EXPECT_NEAR(peak.dRise, c.rise, c.tolerance) << c.hitLevel << " " << c.hbl;
    EXPECT_EQ(peak.nSubStep, c.subStep) << c.hitLevel << " " << c.hbl;
    EXPECT_EQ((peak.nSubStep + Scene().m_nSubSteps - 1) / Scene().m_nSubSteps, c.frame);
  }
}

TEST_F(HeroTest, LettingTheKeyGoCutsARisingJumpOnce) {
  Start({ButtonFlow(JumpCommand(1, 0, 8, 0, 0))});
  Land();
  for (int f = 0; f < 3; ++f) Frame(true);
  ASSERT_LT(Hero().m_dSpeedY, 0);
  const double gravity = Scene().m_dGravity;
  std::vector<double> speeds;
  double before = Hero().m_dSpeedY;
  Frame(false, [&](double) { speeds.push_back(Hero().m_dSpeedY); });
  EXPECT_DOUBLE_EQ(speeds[0], before * 0.3 + gravity);
  for (std::size_t k = 1; k < speeds.size(); ++k) EXPECT_DOUBLE_EQ(speeds[k], speeds[k - 1] + gravity) << k;
  EXPECT_EQ(Hero().m_bJumping, 1);
}

TEST_F(HeroTest, AKeyedJumpBegunWithoutItsKeyEndsAtOnce) {
  Start({ButtonFlow(JumpCommand(1, 0, 8, 0, 0))});
  Land();
  // The flow runs although its key is not down: once the hero is found standing without the
  // key, the command ends, and no jump came of it.
  FirstRun().Start(Hero());
  bool rose = false;
  for (int f = 0; f < 5 && FirstRun().m_bRunning; ++f) Frame(false, [&](double) { rose |= Hero().m_dSpeedY < 0; });
  EXPECT_EQ(FirstRun().m_bRunning, 0);
  EXPECT_FALSE(rose);
  // A key held since the air never jumps: its hold is past the first frame when the hero lands.
  Start({ButtonFlow(JumpCommand(1, 0, 8, 0, 0))});
  for (int f = 0; f < 8; ++f) Frame(true, [&](double) { rose |= Hero().m_dSpeedY < 0; });
  EXPECT_FALSE(rose);
  EXPECT_EQ(Hero().m_bAirborne, 0);
  // Let go and pressed anew, it jumps at once.
  Frame(false);
  Frame(true, [&](double) { rose |= Hero().m_dSpeedY < 0; });
  EXPECT_TRUE(rose);
}

TEST_F(HeroTest, AJumpByRunningSpeedTakesItsHeightFromTheInertia) {
  // Full height 8 half blocks from 4 dots a frame, least height 2 up to 1 dot a frame.
  Start({AlwaysFlow(JumpCommand(2, 40, 8, 10, 2))});
  Frame();
  cCmdRun& run = FirstCommand();
  struct CASE {
    double inertia, height;
  };
  for (const CASE& c : {CASE{0.5, 8}, CASE{0.4, 8}, CASE{-0.25, 5.75}, CASE{0.1, 2}, CASE{0.0, 2}}) {
    Hero().m_dInertiaX = c.inertia;
    Hero().m_bJumpedThisStep = 0;
    Hero().Jump(&run);
    EXPECT_DOUBLE_EQ(run.m_dSpeed, Hero().GetJumpSpeed(c.height * 16)) << c.inertia;
  }
}

TEST_F(HeroTest, ARiderJumpsOnTheFramesLastSubStep) {
  struct CASE {
    int riding, lastSubStep, option;
    double factor;  // 0: no jump
  };
  const CASE cases[] = {
      {0, 0, 0, 1.0}, {1, 0, 0, 0.0}, {1, 1, 0, 1.0}, {1, 0, 1, 0.0}, {1, 1, 1, 1.0199999809265137},
  };
  for (const CASE& c : cases) {
    sysProject.m_bCompat845a = c.option;
    Start({AlwaysFlow(JumpCommand(0, 0, 4, 0, 0))});
    cHero& hero = Hero();
    Scene().m_nSubStep = c.lastSubStep ? Scene().m_nSubSteps : 1;
    Scene().m_pFlowRun = &FirstRun();
    cCmdRun& run = FirstCommand();
    run.Reset();
    hero.m_bAirborne = hero.m_bJumping = hero.m_bJumpRise = hero.m_bJumpedThisStep = 0;
    hero.m_bRiding = c.riding;
    hero.m_dSpeedY = 0;
    hero.Jump(&run);
    Scene().m_pFlowRun = nullptr;
    EXPECT_DOUBLE_EQ(hero.m_dSpeedY, run.m_dSpeed * c.factor) << c.riding << c.lastSubStep << c.option;
    EXPECT_EQ(hero.m_bRiding, c.factor == 0 ? c.riding : 0) << c.riding << c.lastSubStep << c.option;
  }
}

TEST_F(HeroTest, NoGravityOrANegativeSpringStartsNoBrokenJump) {
  // Without gravity the jump starts at no speed and has no top.
  Start({AlwaysFlow(JumpCommand(0, 0, 4, 0, 0))}, 10, 0.0);
  for (int f = 0; f < 30; ++f) Frame();
  EXPECT_TRUE(std::isfinite(Hero().m_dSpeedY));
  EXPECT_TRUE(std::isfinite(Hero().m_rcBody.dTop));
  // A spring of -3 half blocks throws the hero nowhere.
  Start({}, 10, 0.4, 20, [](cStage& stage) {
    stage.m_vBlock[2].m_byEffect = FLOOR_SPRING;  // under the hero
    stage.m_vBlock[2].m_nEffectValue = -3;
  });
  const double ground = Hero().m_rcBody.dTop;
  for (int f = 0; f < 30; ++f) {
    Frame();
    ASSERT_TRUE(std::isfinite(Hero().m_dSpeedY)) << f;
    ASSERT_TRUE(std::isfinite(Hero().m_rcBody.dTop)) << f;
  }
  EXPECT_NEAR(Hero().m_rcBody.dTop, ground, 1.0);
}

TEST_F(HeroTest, TheViewKeepsTheHeroCentredUntilTheStageEnds) {
  MakeStage(60, 40);
  cCharaParam param = NpcParam();
  param.m_byControl = CONTROL_PLAYER;
  cHero& hero = MakeHero(param, 0, 0);
  const cScroll& x = Scene().m_ScrollX;
  const cScroll& y = Scene().m_ScrollY;
  struct CASE {
    double left, top, viewX, viewY;
  };
  const CASE cases[] = {
      // Free on both axes: the body's centre at (320, 240); for the 16-dot body view x = left - 312.
      {1320, 900, 1320 - 312, 900 - 228},
      {1320.75, 900.5, 1320.75 - 312, 900.5 - 228},
      // At the range's ends the view stops.
      {330, 330, kMapMarginDots, kMapMarginDots},
      {kMapMarginDots + 60 * 32 - 20, kMapMarginDots + 40 * 32 - 30, kMapMarginDots + 60 * 32 - 640,
       kMapMarginDots + 40 * 32 - 480},
  };
  for (const CASE& c : cases) {
    hero.m_rcBody.dLeft = c.left;
    hero.m_rcBody.dTop = c.top;
    hero.OnSetX();
    hero.OnSetY();
    EXPECT_DOUBLE_EQ(x.m_dPos, c.viewX) << c.left;
    EXPECT_DOUBLE_EQ(y.m_dPos, c.viewY) << c.top;
  }
  hero.m_rcBody.dLeft = 1320;
  hero.m_rcBody.dTop = 900;
  hero.OnSetX();
  hero.OnSetY();
  EXPECT_DOUBLE_EQ(hero.m_rcBody.dLeft + kBodyW / 2 - x.m_dPos, 320);
  EXPECT_DOUBLE_EQ(hero.m_rcBody.dTop + kBodyH / 2 - y.m_dPos, 240);
  // An axis that scrolls by itself is not moved by the hero.
  Scene().m_ScrollX.SetAutoSpeed(1, 10, Scene().m_dSubSteps);
  hero.m_rcBody.dLeft = 1500;
  hero.OnSetX();
  EXPECT_DOUBLE_EQ(x.m_dPos, 1320 - 312);
}

// Hero sizes that tell every box apart: walking body 20 x 28 on the cell's bottom (graphic offset
// 6, 4), flying body 14 x 18 centred (offset 9, 7); contact 10 x 26 on the bottom walking, 12 x 10
// centred flying; shot area 22 x 18; player shots 8 x 6; item area 40 x 36.
void HeroSizes(cStage& stage) {
  stage.m_nHeroBlockW = 20;
  stage.m_nHeroBlockH = 28;
  stage.m_bHeroBlockBottom = 1;
  stage.m_nHeroFlyBlockW = 14;
  stage.m_nHeroFlyBlockH = 18;
  stage.m_bHeroFlyBlockBottom = 0;
  stage.m_nHeroCharaW = 10;
  stage.m_nHeroCharaH = 26;
  stage.m_bHeroCharaBottom = 1;
  stage.m_nHeroFlyCharaW = 12;
  stage.m_nHeroFlyCharaH = 10;
  stage.m_bHeroFlyCharaBottom = 0;
  stage.m_nHeroShotW = 22;
  stage.m_nHeroShotH = 18;
  stage.m_nPlayerShotW = 8;
  stage.m_nPlayerShotH = 6;
  stage.m_nHeroAreaW = 40;
  stage.m_nHeroAreaH = 36;
}

TEST_F(HeroTest, FlyModesSetTheBodyAndTheContactAreaByItsKind) {
  struct CASE {
    const char* name;
    int nKind, nMode;
    AREA body;  // graphic offset and body size
    AREA contact, shot, item;
  };
  const CASE cases[] = {
      // Kind 0 takes the contact setting of the fly state, bottom-aligned as that state says.
      {"chara contact, walking", 0, 0, {6, 4, 20, 28}, {5, 2, 10, 26}, {-1, 3, 22, 18}, {-10, -6, 40, 36}},
      {"chara contact, flying", 0, 2, {9, 7, 14, 18}, {1, 4, 12, 10}, {-4, 0, 22, 18}, {-13, -9, 40, 36}},
      {"hero shot area", 1, 0, {6, 4, 20, 28}, {-1, 3, 22, 18}, {-1, 3, 22, 18}, {-10, -6, 40, 36}},
      {"player shot area", 2, 3, {9, 7, 14, 18}, {3, 6, 8, 6}, {-4, 0, 22, 18}, {-13, -9, 40, 36}},
      {"whole cell", 3, 0, {6, 4, 20, 28}, {-6, -4, 32, 32}, {-1, 3, 22, 18}, {-10, -6, 40, 36}},
  };
  for (const CASE& c : cases) {
    cHero& hero = Start({}, 10, 0.4, 20, [&](cStage& stage) {
      HeroSizes(stage);
      stage.m_vChara[0].m_byBodyBox = static_cast<std::uint8_t>(c.nKind);
    });
    hero.SetFlyMode(c.nMode, 0, 0, 0);
    EXPECT_EQ(hero.m_HitBox.nOffsetX, c.body.nOffsetX) << c.name;
    EXPECT_EQ(hero.m_HitBox.nOffsetY, c.body.nOffsetY) << c.name;
    EXPECT_EQ(hero.m_nBodyW, c.body.nW) << c.name;
    EXPECT_EQ(hero.m_nBodyH, c.body.nH) << c.name;
    EXPECT_EQ(hero.m_HitBox.nWidth, 32) << c.name;
    ExpectArea(hero.m_HitArea1, c.contact, c.name);
    ExpectArea(hero.m_HitArea2, c.shot, c.name);
    ExpectArea(hero.m_areaItem, c.item, c.name);
    // The marks show the new areas.
    ASSERT_EQ(hero.m_vAreaMarks.size(), 4u);
    EXPECT_EQ(hero.m_vAreaMarks[2].nWidth, c.contact.nW) << c.name;
    EXPECT_EQ(hero.m_vAreaMarks[2].nY, c.contact.nOffsetY) << c.name;
  }
  // Scaled: every box times the chara's scale.
  cHero& big = Start({}, 10, 0.4, 20, [](cStage& stage) {
    HeroSizes(stage);
    stage.m_vChara[0].m_byScale = 2;
  });
  big.SetFlyMode(2, 1, 0, 0);
  EXPECT_EQ(big.m_nBodyW, 28);
  EXPECT_EQ(big.m_nBodyH, 36);
  EXPECT_EQ(big.m_HitBox.nOffsetX, 18);
  EXPECT_EQ(big.m_HitBox.nWidth, 64);
  ExpectArea(big.m_HitArea1, {2, 8, 24, 20}, "scaled contact");
  ExpectArea(big.m_HitArea2, {-8, 0, 44, 36}, "scaled shot area");
  ExpectArea(big.m_areaItem, {-26, -18, 80, 72}, "scaled item area");
}

TEST_F(HeroTest, FlyModesSetTheAirStateAndClearTheSpeedsWhenFlyingEnds) {
  struct CASE {
    const char* name;
    int nFrom, nTo;
    int nJumpAfterFlying;  // the older project's switch
    int nAirborne;
    bool bSpeedsCleared;
    int nCountdown;
  };
  const CASE cases[] = {
      {"walking to flying", 0, 2, 0, 1, false, 2},
      {"walking to flying, jump after flying", 0, 2, 1, 0, false, 2},
      {"flying to walking", 2, 0, 0, 0, true, 2},
      {"flying to flying", 1, 3, 0, 1, false, 2},
      {"flying on in the same mode", 2, 2, 0, 1, false, 0},
      {"walking on", 0, 0, 0, 0, false, 0},
  };
  for (const CASE& c : cases) {
    sysProject.m_bCompat818b = c.nJumpAfterFlying;
    cHero& hero = Start({}, 2);
    hero.SetFlyMode(c.nFrom, 0, 0, 0);
    hero.m_bAirborne = hero.m_bFallLock = hero.m_nResizeCountdown = 0;
    hero.m_dSpeedX = 1.5;
    hero.m_dSpeedY = -2;
    hero.m_dInertiaX = 0.5;
    hero.m_dInertiaY = -0.25;
    hero.SetFlyMode(c.nTo, 0, 0, 0);
    EXPECT_EQ(hero.m_bFlying, c.nTo != 0 ? 1 : 0) << c.name;
    EXPECT_EQ(hero.m_Param.m_byFly, c.nTo) << c.name;
    EXPECT_EQ(hero.m_bAirborne, c.nAirborne) << c.name;
    // Two sub-steps a frame: the fall lock of 8 frames.
    EXPECT_EQ(hero.m_bFallLock, c.nAirborne ? 16 : 0) << c.name;
    EXPECT_EQ(hero.m_nResizeCountdown, c.nCountdown) << c.name;
    const bool kept = !c.bSpeedsCleared;
    EXPECT_EQ(hero.m_dSpeedX, kept ? 1.5 : 0.0) << c.name;
    EXPECT_EQ(hero.m_dSpeedY, kept ? -2.0 : 0.0) << c.name;
    EXPECT_EQ(hero.m_dInertiaX, kept ? 0.5 : 0.0) << c.name;
    EXPECT_EQ(hero.m_dInertiaY, kept ? -0.25 : 0.0) << c.name;
    EXPECT_EQ(hero.m_bRestorePending, 0) << c.name;
  }
  // Keeping the body, and asking for it back only when the mode changes.
  sysProject.m_bCompat818b = 0;
  cHero& hero = Start({}, 2);
  const DRECT body = hero.m_rcBody;
  hero.SetFlyMode(0, 0, 1, 1);
  EXPECT_EQ(hero.m_bRectSaved, 1);
  EXPECT_EQ(hero.m_rcSaved.dTop, body.dTop);
  EXPECT_EQ(hero.m_bRestorePending, 0);
  hero.SetFlyMode(1, 0, 1, 1);
  EXPECT_EQ(hero.m_bRestorePending, 1);
}

TEST_F(HeroTest, MoveYAnswersSevenWhenAWalkerFallsOutOfTheStage) {
  // A stage of 20 x 15 cells: its rows end at map dot 800, the map at 1120; bodies 24 (walking)
  // and 16 (flying) high; at most 6 dots a sub-step.
  struct CASE {
    const char* name;
    int nMode;
    double dTop, dSpeed;
    int bLimit;  // the scroll range ends at stage row 5 (map dot 512)
    int nCode;
  };
  const CASE cases[] = {
      {"inside", 0, 500, 2, 0, 0},
      {"past the scroll range's bottom", 0, 490, 2, 1, 4},
      {"past the stage's bottom", 0, 790, 2, 0, 7},
      {"at the map's bottom", 0, 1092, 6, 0, 7},
      {"at the map's top", 0, 2, -4, 0, 3},
      {"flying past the stage's bottom", 2, 790, 6, 0, 0},
  };
  for (const CASE& c : cases) {
    cHero& hero = Start({}, 10, 0.4, 20, [](cStage& stage) {
      stage.m_nHeroBlockW = stage.m_nHeroFlyBlockW = stage.m_nHeroFlyBlockH = 16;
      stage.m_nHeroBlockH = 24;
    });
    if (c.bLimit) Scene().m_ScrollY.SetLimits(0, 5, 0, 1);
    hero.SetFlyMode(c.nMode, 0, 0, 0);
    PlaceBody(hero, 400, c.dTop);
    hero.m_dSpeedY = c.dSpeed;
    EXPECT_EQ(hero.MoveY(), c.nCode) << c.name;
  }
}

TEST_F(HeroTest, ASpeedFloorPullsTheInertiaTowardItsFactorButNotPastZero) {
  // Two sub-steps a frame: the pull is 4 / 2 / 2 / 60 = 1/60 a sub-step times (factor - 1).
  struct CASE {
    int nEffect, nTime;
    double dFactor, dInertia, dAfter;
  };
  const CASE cases[] = {
      {FLOOR_SPEED, 5, 0.5, 0.5, 0.5 - 1.0 / 120},   {FLOOR_SPEED, 5, 0.5, -0.5, -0.5 + 1.0 / 120},
      {FLOOR_SPEED, 5, 0.5, 0.005, 0.0},             {FLOOR_SPEED, 5, 0.5, -0.005, 0.0},
      {FLOOR_SPEED, 5, 2.0, 0.5, 0.5 + 1.0 / 60},    {FLOOR_SPEED, 5, 2.0, -0.5, -0.5 - 1.0 / 60},
      {FLOOR_SPEED, 0, 0.5, 0.5, 0.5},               {FLOOR_LEFT, 5, 0.5, 0.5, 0.5},
  };
  for (const CASE& c : cases) {
    cHero& hero = Start({}, 2);
    hero.m_nFloorEffect = c.nEffect;
    hero.m_nFloorTime = c.nTime;
    hero.m_dFloorValue = c.dFactor;
    hero.m_bFrictionX = 0;
    hero.m_dSpeedX = 0;
    hero.m_dInertiaX = c.dInertia;
    const double left = hero.m_rcBody.dLeft;
    EXPECT_EQ(hero.MoveX(), 0);
    EXPECT_DOUBLE_EQ(hero.m_dInertiaX, c.dAfter) << c.nEffect << " " << c.dFactor << " " << c.dInertia;
    EXPECT_DOUBLE_EQ(hero.m_dSpeedX, c.dAfter) << c.nEffect << " " << c.dFactor << " " << c.dInertia;
    EXPECT_DOUBLE_EQ(hero.m_rcBody.dLeft, left + c.dAfter) << c.nEffect << " " << c.dFactor << " " << c.dInertia;
  }
  // An impact replaces the speed and leaves the inertia alone.
  cHero& hero = Start({}, 2);
  hero.m_nFloorEffect = FLOOR_SPEED;
  hero.m_nFloorTime = 5;
  hero.m_dFloorValue = 0.5;
  hero.m_dInertiaX = 0.5;
  hero.m_dImpactX = -3;
  hero.MoveX();
  EXPECT_EQ(hero.m_dSpeedX, -3.0);
  EXPECT_EQ(hero.m_dInertiaX, 0.5);
}

TEST_F(HeroTest, ARecordOfScaleZeroSetsUpAtScaleOne) {
  struct CASE {
    int nScale, nBodyW, nBodyH, nContactW, nContactH;
  };
  const CASE cases[] = {{0, 20, 28, 10, 26}, {1, 20, 28, 10, 26}, {2, 40, 56, 20, 52}};
  for (const CASE& c : cases) {
    cHero& hero = Start({}, 10, 0.4, 20, [&](cStage& stage) {
      HeroSizes(stage);
      stage.m_vChara[0].m_byScale = static_cast<std::uint8_t>(c.nScale);
    });
    EXPECT_EQ(hero.m_Param.m_byScale, c.nScale == 0 ? 1 : c.nScale) << c.nScale;
    EXPECT_EQ(hero.m_nBodyW, c.nBodyW) << c.nScale;
    EXPECT_EQ(hero.m_nBodyH, c.nBodyH) << c.nScale;
    EXPECT_EQ(hero.m_HitArea1.nWidth, c.nContactW) << c.nScale;
    EXPECT_EQ(hero.m_HitArea1.nHeight, c.nContactH) << c.nScale;
    EXPECT_EQ(hero.m_rcBody.dRight - hero.m_rcBody.dLeft, c.nBodyW - 1) << c.nScale;
    // It plays on: it falls to the ground and stands there.
    Land();
  }
}

}  // namespace
