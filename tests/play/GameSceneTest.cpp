// The game scene over a stage in memory, without a display: the set-up, the phases and their
// timelines, the pause menu, the hero's death and the play frame's exits.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "PlayFixture.h"
#include "foundation/AppGlobals.h"
#include "foundation/FatalError.h"
#include "foundation/Random.h"
#include "media/Input.h"
#include "platform/KeyState.h"
#include "platform/MessageQueue.h"
#include "play/MenuCursor.h"
#include "play/PlaySeed.h"
#include "play/UiRequests.h"
#include "play/SceneMgr.h"
#include "project/Replay.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "stagedata/Stage.h"
#include "support/TestSupport.h"

namespace {

using namespace play_fixture;

class GameSceneTest : public cPlayTest {
 protected:
  void SetUp() override {
    cPlayTest::SetUp();
    bTestPlay = bEditorLaunch = bStartFilePlay = 0;
    smMain.m_nEntryItem = ENTRY_FREE;
    smMain.m_nPlayMode = PLAYMODE_FREE;
    smMain.m_nFadeStep = 10;
    smMain.m_nFps = 60;
    mcMenu.Reset();
    vInput[0].Reset();
    ReleaseAllKeys();
    stgPlay = Stage(20, 15);
    stgInitial.CopyHeader(stgPlay);
    prmHero = stgPlay.m_vChara[stgPlay.FindHero()];
    svPlay = cSaveData();
    svPlay.m_nLives = svPlay.m_nStartLives = 3;
    Scene().SetupStage(0, 1);
  }
  void TearDown() override {
    ReleaseAllKeys();
    bTestPlay = bEditorLaunch = 0;
    cPlayTest::TearDown();
  }

  // The ground stage at hit level 2 without banners.
  static cStage Stage(int width, int height) {
    cStage stage = GroundStage(width, height);
    stage.m_nHitLevel = 2;
    stage.m_bStageBanner = stage.m_bReadyBanner = 0;
    return stage;
  }

  // A free stage of 25 by 15 cells in the current folder, played and being left for itself again.
  void LeaveForAReload() {
    cStage file = Stage(25, 15);
    ASSERT_EQ(file.SaveFile("again.stg4_001"), 1);
    stgPlay.m_strPath = "again.stg4_001";
    smMain.m_nNextType = SCENE_GAME;
    Scene().SetPhase(PHASE_LEAVE);
  }

  // Runs the scene's frames until the phase changes; the frames it took (at most nLimit).
  int FramesInPhase(int nLimit = 1000) {
    const int phase = Scene().Phase();
    for (int frames = 1; frames <= nLimit; ++frames) {
      Scene().Run();
      if (Scene().Phase() != phase) return frames;
    }
    return nLimit + 1;
  }
  // One frame with button 1 pressed (after a frame without it, so that the press is new).
  void PressButton1() {
    vInput[0].m_wButton = 0;
    vInput[0].TriggerButton(0);
    vInput[0].m_wButton = 1;
    Scene().Run();
  }
  bool ClosePosted() {
    MSG msg;
    bool closed = false;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) closed = closed || msg.message == WM_CLOSE;
    return closed;
  }
  cHero& Hero() { return *Scene().PlayerHero(); }
};

TEST_F(GameSceneTest, SetUpPlacesTheHeroOnItsCellWithoutATimeLimit) {
  cSceneGame& scene = Scene();
  EXPECT_EQ(scene.m_nTimeLeft, 999);
  EXPECT_EQ(scene.m_bNoTimeLimit, 1);
  EXPECT_EQ(scene.m_nHeroCount, 1);
  EXPECT_EQ(Hero().m_nId, 0);
  EXPECT_EQ(scene.m_nCharaId, 1);
  // The hero's body rests on the cell's bottom: 16 x 24 at (8, 8) in the 32-dot cell.
  EXPECT_DOUBLE_EQ(Hero().m_rcBody.dTop, (10 + 13) * 32 + 8);
  EXPECT_EQ(scene.m_vShotTestStep, (cVector<std::int32_t>{1, 1}));
  EXPECT_EQ(scene.m_vCharaByGroup[Hero().m_nBlockGroup].front(), &Hero());
  EXPECT_EQ(smMain.m_nFps, 60);
}

TEST_F(GameSceneTest, ShotTestsSpreadOverTheSubSteps) {
  struct CASE {
    int n, k;
    cVector<std::int32_t> steps;
  };
  const CASE cases[] = {
      {10, 3, {1, 0, 0, 1, 0, 0, 1, 0, 0, 0}},
      {10, 4, {1, 0, 1, 0, 0, 1, 0, 1, 0, 0}},
      {10, 7, {1, 1, 1, 0, 1, 1, 0, 1, 1, 0}},
      {3, 0, {1, 1, 1}},
      {2, 5, {1, 1}},
      {10, 10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {3, std::numeric_limits<int>::max(), {1, 1, 1}},
  };
  for (const CASE& c : cases) EXPECT_EQ(ShotTestSteps(c.n, c.k), c.steps) << c.n << " " << c.k;
}

TEST_F(GameSceneTest, PlacedCharasTakeIdsAfterTheHeroAndAHeldItemIsPlacedOnce) {
  cCharaParam holder = NpcParam();
  holder.m_nX = 5;
  holder.m_nY = 12;
  holder.m_nHeldItem = 1;
  cCharaParam unplaced = NpcParam();
  unplaced.m_byExtraCopies = 0xFF;  // no copy: not placed, its item still counts as held
  unplaced.m_nHeldItem = 0;
  cItemParam item;
  item.m_nGraphic = 1;
  item.m_nX = 8;
  item.m_nY = 12;
  stgPlay.m_vChara.push_back(holder);
  stgPlay.m_vChara.push_back(unplaced);
  stgPlay.m_vItem = {item, item, item};
  Scene().SetupStage(0, 1);
  ASSERT_EQ(Scene().m_World.m_lstChara.size(), 1u);
  EXPECT_EQ(Scene().m_World.m_lstChara.front().m_nId, 1);
  EXPECT_EQ(Scene().m_World.m_lstChara.front().m_HeldItem.m_Param.m_nGraphic, 1);
  EXPECT_EQ(Scene().m_World.m_lstItem.size(), 1u);
  EXPECT_EQ(Scene().m_World.m_lstItem.front().m_nId, 2);  // ids 0 and 1 went to the held items
}

TEST_F(GameSceneTest, AHeldItemNamingNoPlacedItemPlacesTheCharaWithoutOne) {
  for (int held : {0, 2, -5}) {
    cCharaParam chara = NpcParam();
    chara.m_nX = 5;
    chara.m_nY = 12;
    chara.m_nHeldItem = held;
    cItemParam item;
    item.m_nX = 8;
    item.m_nY = 12;
    stgPlay.m_vChara.push_back(chara);
    stgPlay.m_vItem = held == 0 ? cVector<cItemParam>{} : cVector<cItemParam>{item, item};
    Scene().SetupStage(0, 1);
    ASSERT_EQ(Scene().m_World.m_lstChara.size(), 1u) << held;
    EXPECT_EQ(Scene().m_World.m_lstChara.front().m_HeldItem.m_bHeld, 0) << held;
    EXPECT_EQ(Scene().m_World.m_lstItem.size(), stgPlay.m_vItem.size()) << held;
    EXPECT_EQ(bFatalError, 0) << held;
    stgPlay.m_vChara.pop_back();
  }
}

TEST_F(GameSceneTest, BannersShowForSeventyNineFrames) {
  struct CASE {
    int stageBanner, readyBanner, entry, editor;
    int frames;
  };
  const CASE cases[] = {
      {0, 0, ENTRY_FREE, 0, 1},    {1, 0, ENTRY_FREE, 0, 80},    {0, 1, ENTRY_FREE, 0, 80},
      {1, 1, ENTRY_FREE, 0, 159},  {0, 0, ENTRY_REPLAY, 0, 80}, {1, 1, ENTRY_FREE, 1, 1},
  };
  for (const CASE& c : cases) {
    stgPlay.m_bStageBanner = c.stageBanner;
    stgPlay.m_bReadyBanner = c.readyBanner;
    smMain.m_nEntryItem = c.entry;
    bEditorLaunch = bTestPlay = c.editor;
    Scene().m_nBannerCount = Scene().m_nGoCount = 0;
    Scene().SetPhase(PHASE_READY);
    EXPECT_EQ(FramesInPhase(), c.frames) << c.stageBanner << c.readyBanner << c.entry << c.editor;
    EXPECT_EQ(Scene().Phase(), PHASE_PLAY);
  }
}

TEST_F(GameSceneTest, PauseMenuOffersTheEntriesOfThePlayMode) {
  sysProject.m_bSpacePause = 1;
  Scene().SetPhase(PHASE_PLAY);
  SetKeyHeld(VK_SPACE, true);
  Scene().Run();
  SetKeyHeld(VK_SPACE, false);
  ASSERT_EQ(Scene().Phase(), PHASE_PAUSE_MENU);
  for (const int mode : {PLAYMODE_FREE, PLAYMODE_REPLAY}) {
    smMain.m_nPlayMode = mode;
    Scene().Run();
    EXPECT_EQ(cCmd::CountEnabled(Scene().m_vPauseMenu), 3) << mode;
    EXPECT_EQ(cCmd::GetCmdNum(2, Scene().m_vPauseMenu), PAUSE_RETRY);
  }
  // Story: retry and back to the map only where the switches and the stage's flag allow them.
  smMain.m_nPlayMode = PLAYMODE_STORY;
  sysProject.m_bStoryRetry = sysProject.m_bStoryBackToMap = 1;
  svPlay.m_nStageNo = 4;
  Scene().Run();
  EXPECT_EQ(cCmd::CountEnabled(Scene().m_vPauseMenu), 2);
  svPlay.m_vCleared[4] = 1;
  Scene().Run();
  EXPECT_EQ(cCmd::CountEnabled(Scene().m_vPauseMenu), 4);
}

TEST_F(GameSceneTest, ContinueReturnsToThePausedPhaseWithItsStep) {
  sysProject.m_bSpacePause = 1;
  for (const int phase : {PHASE_CLEAR, PHASE_GAME_OVER}) {
    Scene().SetPhase(phase);
    Scene().PhaseStep() = 1;
    SetKeyHeld(VK_SPACE, true);
    Scene().Run();
    SetKeyHeld(VK_SPACE, false);
    ASSERT_EQ(Scene().Phase(), PHASE_PAUSE_MENU);
    Scene().Run();  // the cursor goes to "つづける"
    EXPECT_EQ(mcMenu.Top().nRow, 1);
    PressButton1();
    EXPECT_EQ(Scene().Phase(), phase);
    EXPECT_EQ(Scene().PhaseStep(), 1);
    EXPECT_EQ(Scene().m_bButtonMask, 1);
  }
}

TEST_F(GameSceneTest, ATestPlayQuitsFromQuit) {
  bTestPlay = 1;
  Scene().SetPhase(PHASE_PAUSE_MENU);
  Scene().Run();
  mcMenu.Top().nRow = 0;
  ClosePosted();
  PressButton1();
  EXPECT_EQ(Scene().Phase(), PHASE_LEAVE);
  EXPECT_TRUE(ClosePosted());
}

TEST_F(GameSceneTest, RetryRestoresTheStageStart) {
  Scene().m_nFrame = 50;
  const double start = Hero().m_rcBody.dLeft;
  Hero().m_rcBody.dLeft += 100;
  Scene().SetPhase(PHASE_PAUSE_MENU);
  Scene().Run();
  mcMenu.Top().nRow = 2;
  PressButton1();
  EXPECT_EQ(Scene().Phase(), PHASE_READY);
  EXPECT_EQ(Scene().m_nFrame, 0);
  EXPECT_DOUBLE_EQ(Hero().m_rcBody.dLeft, start);
}

TEST_F(GameSceneTest, ARestartTakesTheHeaderAndTheHeroFromTheStageStart) {
  stgInitial.m_nTimeLimit = 77;
  stgInitial.m_bTimeLimit = 1;
  stgPlay.m_bTimeLimit = 0;
  const int hero = stgPlay.FindHero();
  stgPlay.m_vChara[hero].m_nMaxHP = 40;
  stgPlay.m_vChara[hero].m_nX = 6;
  Scene().SetupStage(0, 0);
  EXPECT_EQ(Scene().m_bNoTimeLimit, 1);
  EXPECT_EQ(Hero().m_Param.m_nMaxHP, 40);
  Scene().SetupStage(1, 0);
  EXPECT_EQ(Scene().m_nTimeLeft, 77);
  EXPECT_EQ(Hero().m_Param.m_nMaxHP, 5);
  EXPECT_DOUBLE_EQ(Hero().m_rcBody.dLeft, (10 + 2) * 32 + 8 + 0.5);
}

TEST_F(GameSceneTest, StageMusicIsAskedForByTheKeepMusicRules) {
  std::vector<LPARAM> asked;
  HWND window = CreateMessageWindow([&](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (msg == WM_REQ_MUSIC && wParam == kStageBgmSlot) asked.push_back(lParam);
    return 0;
  });
  hWndMain = window;
  struct CASE {
    int replay, restart, keep, music, playing;
    std::vector<LPARAM> asked;
  };
  const CASE cases[] = {
      {0, 0, 0, 3, 3, {}},   // the same music goes on
      {0, 0, 0, 3, 2, {3}},  // other music starts
      {0, 1, 0, 3, 3, {3}},  // a restart starts it anew
      {0, 1, 1, 3, 3, {}},   // unless the stage keeps it
      {0, 1, 1, 3, 2, {3}},
      {0, 1, 1, 0, 0, {0}},  // no music is always asked for on a restart
      {1, 0, 1, 3, 3, {3}},  // a replay always asks
  };
  for (const CASE& c : cases) {
    smMain.m_nEntryItem = c.replay ? ENTRY_REPLAY : ENTRY_FREE;
    stgPlay.m_bKeepMusic = c.keep;
    stgPlay.m_nMusic = c.music;
    nStageBgm = c.playing;
    asked.clear();
    if (c.replay)
      cSceneGame::RequestStageBgm(c.music, 0);  // the replay's own set-up reads its file
    else
      Scene().SetupStage(0, c.restart);
    EXPECT_EQ(asked, c.asked) << c.replay << c.restart << c.keep << c.music << c.playing;
  }
  smMain.m_nEntryItem = ENTRY_FREE;
  hWndMain = m_hWnd;
  DestroyMessageWindow(window);
}

TEST_F(GameSceneTest, SetUpSeedsTheRandomNumbersWithThePlaySeed) {
  SetFixedPlaySeed(1234);
  Scene().SetupStage(0, 0);
  const int first = NextRand();
  SeedRand(1234);
  EXPECT_EQ(first, NextRand());
  EXPECT_EQ(Scene().m_nSeed, 1234);
  SetFixedPlaySeed(std::nullopt);
}

TEST_F(GameSceneTest, LeaveReloadsAFreeStage) {
  testing_support::cTempDir dir;
  testing_support::cScopedCurrentDir cwd(dir.Path());
  ASSERT_NO_FATAL_FAILURE(LeaveForAReload());
  for (int frame = 0; frame < 20 && Scene().Phase() == PHASE_LEAVE; ++frame) Scene().Run();
  EXPECT_EQ(Scene().Phase(), -1);
  EXPECT_EQ(stgPlay.m_nWidth, 25);
  EXPECT_EQ(smMain.m_nCurrentType, SCENE_GAME);
  EXPECT_EQ(smMain.m_nPrevType, SCENE_GAME);
  EXPECT_EQ(bFatalError, 0);
}

// The program's close stops the game thread while the free stage loads again: nothing is wrong
// with the file, and the fatal path is not taken.
TEST_F(GameSceneTest, AReloadThatTheProgramsCloseCutsShortIsNoFailure) {
  testing_support::cTempDir dir;
  testing_support::cScopedCurrentDir cwd(dir.Path());
  ASSERT_NO_FATAL_FAILURE(LeaveForAReload());
  RequestThreadStop(GetCurrentThreadId());
  for (int frame = 0; frame < 20 && Scene().Phase() == PHASE_LEAVE; ++frame) Scene().Run();
  ClearThreadStop(GetCurrentThreadId());
  EXPECT_EQ(Scene().Phase(), -1);
  EXPECT_EQ(bFatalError, 0);
}

TEST_F(GameSceneTest, LivesAreUsedUnlessUnlimited) {
  cSaveData save;
  save.m_nLives = 3;
  EXPECT_EQ(cSceneGame::UseLife(save), 1);
  EXPECT_EQ(save.m_nLives, 2);
  save.m_nLives = 0;
  EXPECT_EQ(cSceneGame::UseLife(save), 0);
  save.m_nLives = kUnlimitedLives;
  EXPECT_EQ(cSceneGame::UseLife(save), 1);
  EXPECT_EQ(save.m_nLives, kUnlimitedLives);
  bTestPlay = 1;
  save.m_nLives = 0;
  EXPECT_EQ(cSceneGame::UseLife(save), 1);
}

TEST_F(GameSceneTest, AHeroDeathEndsOnAnUnfrozenFrameWithARestartOrGameOver) {
  Scene().SetPhase(PHASE_PLAY);
  ASSERT_EQ(Hero().Die(), 0);
  // Frozen frames (the sub-loops) never end it.
  for (int i = 0; i < 200; ++i) Scene().DrawHero(1);
  EXPECT_EQ(Scene().Phase(), PHASE_PLAY);
  int frames = 0;
  while (Scene().Phase() == PHASE_PLAY && frames < 200) {
    Scene().DrawHero(0);
    ++frames;
  }
  EXPECT_EQ(frames, 61);
  EXPECT_EQ(Scene().Phase(), PHASE_READY);
  EXPECT_EQ(svPlay.m_nLives, 2);
  EXPECT_EQ(Hero().m_bDead, 0);
  svPlay.m_nLives = 0;
  Scene().SetPhase(PHASE_PLAY);
  Hero().Die();
  for (int i = 0; i < 61; ++i) Scene().DrawHero(0);
  EXPECT_EQ(Scene().Phase(), PHASE_GAME_OVER);
}

TEST_F(GameSceneTest, AbortPostsTheCloseOnceAndPlayGoesOn) {
  Scene().SetPhase(PHASE_PLAY);
  ClosePosted();
  Scene().Abort();
  Scene().Run();
  EXPECT_TRUE(ClosePosted());
  EXPECT_EQ(Scene().m_bAbort, 0);
  EXPECT_EQ(Scene().m_nFrame, 0);
  Scene().Run();
  EXPECT_FALSE(ClosePosted());
  EXPECT_EQ(Scene().m_nFrame, 1);
  EXPECT_EQ(Scene().m_nSubStepTotal, 2);
}

TEST_F(GameSceneTest, ADeadlyFloorKillsTheHeroWithoutDrawingTheFrame) {
  Scene().SetPhase(PHASE_PLAY);
  Scene().FindBlockCell(12, 24)->m_byHitType = 2;
  for (int i = 0; i < 10 && !Hero().m_bDead; ++i) Scene().Run();
  EXPECT_EQ(Hero().m_bDead, 1);
  EXPECT_EQ(Scene().Phase(), PHASE_PLAY);
  EXPECT_NE(std::find(m_vSounds.begin(), m_vSounds.end(), 9), m_vSounds.end());
}

TEST_F(GameSceneTest, TheTimeLimitKillsTheHeroOnce) {
  Scene().SetPhase(PHASE_PLAY);
  Scene().m_bNoTimeLimit = 0;
  Scene().m_nTimeLeft = 1;
  for (int i = 0; i < 60; ++i) Scene().Run();
  EXPECT_EQ(Hero().m_bDead, 1);
  EXPECT_EQ(Scene().m_nTimeLeft, 0);
  const auto deaths = std::count(m_vSounds.begin(), m_vSounds.end(), 9);
  for (int i = 0; i < 30; ++i) Scene().Run();
  EXPECT_EQ(std::count(m_vSounds.begin(), m_vSounds.end(), 9), deaths);
}

}  // namespace

namespace {

class PlayFrameTest : public GameSceneTest {
 protected:
  // A computer chara placed on stage cell (x, y) and entered in its group's list.
  cNpc& Place(int x, int y, cCharaParam record = NpcParam()) {
    std::int32_t& id = Scene().m_nCharaId;
    Scene().PlaceChara(Scene().m_World.m_lstChara, x, y, id, record, nullptr);
    cNpc& chara = Scene().m_World.m_lstChara.back();
    Scene().m_vCharaByGroup[chara.m_nBlockGroup].push_back(&chara);
    return chara;
  }
  std::size_t Charas() const { return m_pScene->m_World.m_lstChara.size(); }
  void SetUp() override {
    GameSceneTest::SetUp();
    Scene().SetPhase(PHASE_PLAY);
  }
};

TEST_F(PlayFrameTest, LifetimesRunOutPerSubStep) {
  cNpc& chara = Place(5, 12);
  chara.m_nLife = 2;
  const cChara* pointer = &chara;
  const cList<cChara*>& group = Scene().m_vCharaByGroup[chara.m_nBlockGroup];
  Scene().Run();  // two sub-steps: 1, 0
  EXPECT_EQ(Charas(), 1u);
  Scene().Run();
  EXPECT_EQ(Charas(), 0u);
  EXPECT_EQ(std::find(group.begin(), group.end(), pointer), group.end());
}

TEST_F(PlayFrameTest, ACharaFallingOutOfTheStageLeavesWhenItsDeathDisplayEnds) {
  Scene().FindBlockCell(15, 24)->m_byHitType = 0;  // a hole under the chara
  cNpc& chara = Place(5, 12);
  for (int i = 0; i < 500 && !chara.m_bDead; ++i) Scene().RunSubStep(1);
  ASSERT_EQ(chara.m_bDead, 1);
  EXPECT_EQ(Charas(), 1u);
  EXPECT_NE(std::find(m_vSounds.begin(), m_vSounds.end(), 10), m_vSounds.end());
  // Without a defeat effect the display of a computer chara is over with its first drawing.
  Scene().Draw(1, 0, 1, 1);
  EXPECT_EQ(Charas(), 0u);
}

TEST_F(PlayFrameTest, ScreenOutAreasRemoveCharasInTheFirstSubStepOnly) {
  stgPlay.m_aArea[0].Set(1, 1, 0, 0, 0, 0, 0, 0);
  stgInitial.m_aArea[0] = stgPlay.m_aArea[0];
  Scene().SetupStage(1, 0);
  Scene().SetPhase(PHASE_PLAY);
  cCharaParam record = NpcParam();
  record.m_byActivationRange = 3;  // everywhere
  Place(19, 12, record);
  Scene().m_World.m_lstChara.back().m_rcBody.dLeft = 2000;  // right of the view, past the area
  Scene().m_World.m_lstChara.back().ClampX(CLAMP_MAP);
  Scene().Run();
  EXPECT_EQ(Charas(), 0u);
}

TEST_F(PlayFrameTest, TheHpCheckRunsWhenAStatusChanged) {
  // A chara out of view does not act: only the check finds its HP at 0 (the hero's own step
  // would find the hero's).
  cNpc& chara = Place(5, 12);
  chara.m_rcBody.dLeft = 2000;
  chara.ClampX(CLAMP_MAP);
  chara.m_nHp = 0;
  Scene().Run();
  EXPECT_EQ(Charas(), 1u);  // nothing asked for the check
  Scene().m_bCheckHp = 1;
  Scene().Run();
  EXPECT_EQ(Charas(), 0u);
  EXPECT_EQ(Scene().m_bCheckHp, 0);
}

TEST_F(PlayFrameTest, AnEndRequestClearsTheStage) {
  Scene().m_nEndRequest = END_CLEAR;
  Scene().Run();
  EXPECT_EQ(Scene().Phase(), PHASE_CLEAR);
  EXPECT_NE(std::find(m_vSounds.begin(), m_vSounds.end(), 15), m_vSounds.end());
  Scene().SetPhase(PHASE_PLAY);
  Scene().m_nEndRequest = END_HERO_DIES;
  Scene().Run();
  EXPECT_EQ(Hero().m_bDead, 1);
}

// A live play records the input words after the frame's filtering (the button mask), one run per
// unchanged word; the set-up of the next play moves the recording to the previous play.
TEST_F(PlayFrameTest, LivePlayRecordsTheFilteredInput) {
  sysProject.m_bReplayOn = 1;
  Scene().SetupStage(1, 0);
  Scene().SetPhase(PHASE_PLAY);
  cInput& input = vInput[0];
  Scene().m_bButtonMask = 1;
  for (int i = 0; i < 3; ++i) {
    input.m_wDir = INPUT_RIGHT;
    input.m_wButton = 1;  // held since the pause: masked
    Scene().Run();
  }
  input.m_wButton = 0;
  Scene().Run();
  input.m_wButton = 2;
  Scene().Run();
  EXPECT_EQ(rpNow.m_vDir, (cVector<std::int16_t>{INPUT_RIGHT}));
  EXPECT_EQ(rpNow.m_vDirRun, (cVector<std::int32_t>{5}));
  EXPECT_EQ(rpNow.m_vButton, (cVector<std::int16_t>{0, 2}));
  EXPECT_EQ(rpNow.m_vButtonRun, (cVector<std::int32_t>{4, 1}));
  const cReplay recorded = rpNow;
  Scene().SetupStage(1, 0);
  EXPECT_EQ(rpPrev.m_vButtonRun, recorded.m_vButtonRun);
  EXPECT_TRUE(rpNow.m_vDir.empty());
  EXPECT_EQ(rpNow.m_nSeed, Scene().m_nSeed);
  rpNow.Reset();
  rpPrev.Reset();
}

// Playback replaces the live input with the recorded words, frame by frame, and starts from
// the replay's seed.
TEST_F(PlayFrameTest, PlaybackTakesTheRecordedWords) {
  rpNow.Reset();
  const std::int16_t frames[][2] = {{INPUT_LEFT, 0}, {INPUT_LEFT, 1}, {0, 1}};
  for (const auto& words : frames) rpNow.RecordFrame(words);
  rpNow.m_nSeed = 99;
  smMain.m_nEntryItem = ENTRY_REPLAY;
  rpNow.m_nDirPos = 1;  // the set-up rewinds the playback
  Scene().SetupStage(0, 1);
  Scene().SetPhase(PHASE_PLAY);
  EXPECT_EQ(Scene().m_nSeed, 99);
  for (const auto& words : frames) {
    vInput[0].m_wDir = INPUT_DOWN;
    vInput[0].m_wButton = 4;
    Scene().Run();
    EXPECT_EQ(vInput[0].m_wDir, words[0]);
    EXPECT_EQ(vInput[0].m_wButton, words[1]);
  }
  EXPECT_EQ(Scene().m_nFrame, 3);
  EXPECT_EQ(rpNow.m_nDirPos, 2);
  smMain.m_nEntryItem = ENTRY_FREE;
  rpNow.Reset();
}

}  // namespace
