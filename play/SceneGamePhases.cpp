// The phases of the game scene other than the play frame: fade-in, the banners, the pause menu,
// the stage clear, the game-over menu, the GAME OVER display and the leave.
#include "foundation/AppGlobals.h"
#include "foundation/FatalError.h"
#include "media/Input.h"
#include "media/Sound.h"
#include "media/gfx/Blit.h"
#include "media/gfx/EffectBlit.h"
#include "media/gfx/Fade.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "platform/KeyState.h"
#include "platform/MessageQueue.h"
#include "play/MenuCursor.h"
#include "play/ReplaySave.h"
#include "play/SceneGame.h"
#include "play/SceneMgr.h"
#include "play/StageStart.h"
#include "project/OptionData.h"
#include "project/PlayStageLoad.h"
#include "project/PlayTotals.h"
#include "project/SaveData.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "project/SystemFonts.h"
#include "project/SystemTextBox.h"
#include "stagedata/Stage.h"

namespace {

// Counted per Ready call; the pre-increment shows a banner for 79 calls.
constexpr int kBannerFrames = 80;
// StageClear adds 4 per call while the clear banner shows, so 50 calls pass before it can end.
constexpr int kClearFrames = 200;
constexpr int kMenuY = 272;
constexpr int kMenuCentre = 320;
constexpr int kCursorX = 64;  // the 16 x 16 cursor cell of "bmp\Accessory.bmp"
// The first system text of the pause menu and of the game-over menu.
constexpr int kPauseText = 19;
// The game-over menu's two entries start at this text.
constexpr int kGameOverText = 26;
constexpr int kRankingHintText = 31;

// A banner cell of "bmp\Word.bmp" and where it goes on the screen.
struct BANNER {
  // Source cell in the word bitmap, its size, and the screen spot; each x centres the banner on
  // 320, e.g. 256 + 128 / 2.
  int nSrcX, nSrcY, nW, nH, nX, nY;
};
constexpr BANNER kReady = {0, 0, 128, 32, 256, 224};
constexpr BANNER kGo = {160, 0, 80, 32, 280, 224};
constexpr BANNER kReplay = {0, 32, 128, 32, 256, 224};
constexpr BANNER kClear = {0, 64, 128, 32, 256, 192};
constexpr BANNER kGameOver = {0, 96, 144, 32, 248, 224};

DDSURFACEDATA* Words() { return &sdSystem[SYSBMP_WORD]; }

void DrawBanner(const BANNER& b) { DDBlt(&sdBackBuffer, b.nX, b.nY, b.nW, b.nH, Words(), b.nSrcX, b.nSrcY, 1); }

void DrawCursor() {
  const MENUCURSOR& cursor = mcMenu.Top();
  DDBlt(&sdBackBuffer, cursor.nX, cursor.nY, 16, 16, &sdSystem[SYSBMP_ACCESSORY], kCursorX, 0, 1);
}

// Modes 0 and 1 enter the ranking by F3 or the confirm key; any other mode enters it by itself at
// the clear's end.
bool RankingEntryIsManual() { return optUser.m_nRankingMode == 0 || optUser.m_nRankingMode == 1; }

}  // namespace

ePlayContext cSceneGame::PlayContext() {
  // Test play wins over the play mode, and unlisted modes count as free play.
  if (bTestPlay) return PLAYCONTEXT_TEST;
  switch (smMain.m_nPlayMode) {
    case PLAYMODE_STORY: return PLAYCONTEXT_STORY;
    case PLAYMODE_CHALLENGE: return PLAYCONTEXT_CHALLENGE;
    case PLAYMODE_REPLAY: return PLAYCONTEXT_REPLAY;
    default: return PLAYCONTEXT_FREE;
  }
}

void cSceneGame::FadeIn() {
  Draw(0, 1, 0, 1);
  FadeInStep();
}

void cSceneGame::Ready() {
  Draw(0, 1, 0, 1);
  // A test play launched from the editor skips every banner.
  if (!(bEditorLaunch && bTestPlay)) {
    if (smMain.m_nEntryItem == ENTRY_REPLAY) {
      if (++m_nBannerCount < kBannerFrames) {
        DrawBanner(kReplay);
        return;
      }
    } else if (stgPlay.m_bStageBanner) {
      if (++m_nBannerCount < kBannerFrames) {
        DrawBanner(kReady);
        // The stage number is drawn at x 384, just right of READY (256 + 128).
        DDDrawNumber(&sdBackBuffer, 384, 224, 32, 32, Words(), 0, 128, 1, svPlay.m_nStageNo, 1, 0);
        return;
      }
    }
    // m_nGoCount is not reset here, unlike m_nBannerCount below.
    if (stgPlay.m_bReadyBanner && ++m_nGoCount < kBannerFrames) {
      DrawBanner(kGo);
      return;
    }
  }
  cHero& hero = *PlayerHero();
  hero.m_Pattern.Set(hero.m_bFlying ? 2 : 0, 1);
  m_nBannerCount = 0;
  SetPhase(PHASE_PLAY);
}

void cSceneGame::BuildPauseMenu() {
  m_vPauseMenu.clear();
  // The menu is rebuilt on every call, so its enabled entries follow the current save and replay
  // state.
  for (int i = 0; i < kPauseEntries; ++i) m_vPauseMenu.emplace_back(1, sysProject.m_vText[kPauseText + i]);
  auto enable = [this](int entry, bool on) { m_vPauseMenu[entry].m_bEnabled = on ? 1 : 0; };
  const bool replays = smMain.m_nPlayMode == PLAYMODE_REPLAY && ReplayListHasFiles();
  switch (smMain.m_nPlayMode) {
    case PLAYMODE_STORY: {
      // Story retry and back-to-map need both the project switch and a stage already cleared.
      const bool cleared = svPlay.m_vCleared[svPlay.m_nStageNo] != 0;
      enable(PAUSE_RETRY, sysProject.m_bStoryRetry && cleared);
      enable(PAUSE_BACK_TO_MAP, sysProject.m_bStoryBackToMap && cleared);
      break;
    }
    case PLAYMODE_CHALLENGE:
      // Challenge records are indexed from stage number minus one.
      enable(PAUSE_RETRY, sysProject.m_bChallengeRetry && svPlay.m_vChallenge[svPlay.m_nStageNo - 1].m_nFirst != 0);
      enable(PAUSE_BACK_TO_MAP, false);
      break;
    default:
      enable(PAUSE_BACK_TO_MAP, false);
      break;
  }
  for (int entry : {PAUSE_NEXT_REPLAY, PAUSE_PREV_REPLAY, PAUSE_REPLAY_LIST}) enable(entry, replays);
}

void cSceneGame::PauseMenu() {
  // The replay save keys take the whole call when pressed.
  if (CheckReplaySaveKeys()) return;
  BuildPauseMenu();
  // Step 0 runs once per pause and puts the cursor on Continue.
  if (PhaseStep() == 0) {
    mcMenu.Top().nRow = PAUSE_CONTINUE;
    PhaseStep() = 1;
  }
  if (PhaseStep() != 1) return;
  cInput& input = vInput[0];
  input.TriggerButton(0);
  input.RepeatDir();
  const int x = cCmd::GetCenteredX(kMenuCentre, m_vPauseMenu);
  // The grid counts only enabled entries; GetCmdNum maps the cursor row back to an entry, skipping
  // the disabled ones.
  mcMenu.MoveGrid(&input.m_wDir, x, kMenuY, 0, 16, 1, cCmd::CountEnabled(m_vPauseMenu));
  PlayCursorSound(&input.m_wDir, 2, 0);
  // Button bit 1 confirms and bit 2 cancels; the menu is drawn only when neither is pressed.
  if (input.m_wButton & 1) {
    ChoosePauseEntry(cCmd::GetCmdNum(mcMenu.Top().nRow, m_vPauseMenu));
    return;
  }
  if (input.m_wButton & 2) {
    PlaySE(2);
    ResumeFromPause();
    return;
  }
  Draw(0, 1, 0, 1);
  cCmd::Draw(&sdBackBuffer, x, kMenuY, m_vPauseMenu);
  DrawCursor();
}

void cSceneGame::ResumeFromPause() {
  // ReadPlayInput then zeroes buttons until all are released, so the press that closed the menu
  // does not reach play.
  m_bButtonMask = 1;
  SetPhase(m_nSavedPhase);
  PhaseStep() = m_nSavedStep;
}

void cSceneGame::ChoosePauseEntry(int nEntry) {
  PlaySE(1);
  switch (nEntry) {
    case PAUSE_QUIT:
      SetPhase(PHASE_LEAVE);
      AutoSaveReplay();
      if (bTestPlay) {
        // Test play ends by closing the main window rather than going to the title.
        PostMessage(hWndMain.load(), WM_CLOSE, 0, 0);
      } else {
        mcMenu.Top().nRow = smMain.m_nEntryItem;
        smMain.m_nNextType = SCENE_TITLE;
        PhaseStep() = 0;
      }
      break;
    case PAUSE_CONTINUE:
      ResumeFromPause();
      break;
    case PAUSE_RETRY:
      m_bButtonMask = 1;
      AutoSaveReplay();
      // Retry restores the stage start with 1, back-to-map with 0.
      svPlay.RestoreStageStart(1, cSceneGame::PlayContext());
      SetupStage(1, 0);
      SetPhase(PHASE_READY);
      break;
    case PAUSE_BACK_TO_MAP:
      m_bButtonMask = 1;
      AutoSaveReplay();
      svPlay.RestoreStageStart(0, cSceneGame::PlayContext());
      svPlay.m_bMapReturn = 1;
      smMain.m_nNextType = SCENE_MAP;
      SetPhase(PHASE_LEAVE);
      break;
    case PAUSE_NEXT_REPLAY:
    case PAUSE_PREV_REPLAY:
      m_bButtonMask = 1;
      // Next moves one replay forward and previous one back, then the stage is set up again.
      StepReplay(1, nEntry == PAUSE_NEXT_REPLAY ? 1 : -1);
      SetupStage(1, 1);
      SetPhase(PHASE_READY);
      break;
    case PAUSE_REPLAY_LIST:
      m_bButtonMask = 1;
      smMain.m_nNextType = SCENE_REPLAY;
      SetPhase(PHASE_LEAVE);
      break;
    default:
      break;
  }
}

void cSceneGame::StageClear() {
  // A stage without ranking ends by itself: no pause, no keys, no confirm press.
  const bool autoEnd = stgPlay.m_bNoRanking != 0;
  if (!autoEnd) {
    if (CheckPauseKey()) {
      SetPhase(PHASE_PAUSE_MENU);
      return;
    }
    CheckReplaySaveKeys();
    // The high bit of GetAsyncKeyState means F3 is held down now.
    if (RankingEntryIsManual() && (GetAsyncKeyState(VK_F3) & 0x8000)) EnterRanking();
  }
  // Step 0 runs once per clear: the counter restarts and the replay is saved.
  if (PhaseStep() == 0) {
    m_nBannerCount = 0;
    AutoSaveReplay();
    PhaseStep() = 1;
  }
  if (PhaseStep() != 1) return;
  cInput& input = vInput[0];
  input.TriggerButton(0);
  input.RepeatDir();
  if (m_nBannerCount >= kClearFrames && (autoEnd || (input.m_wButton & 1))) {
    // Only an automatic ranking entry is made here, and only when the score ranks in.
    if (m_bRankIn && !RankingEntryIsManual())
      EnterRanking();
    else
      PlaySE(1);
    smMain.m_nNextType = FinishStage();
    m_nBannerCount = 0;
    SetPhase(PHASE_LEAVE);
    return;
  }
  bool hint = false;
  // The hint shows while any ranking position is set and the ranking has not yet been entered.
  if (!bStartFilePlay && !autoEnd && !m_bRankDone && RankingEntryIsManual())
    for (int pos : m_vRankPos) hint = hint || pos != -1;
  Draw(0, 1, 0, hint ? 0 : 1);
  if (hint) {
    const cString& text = sysProject.m_vText[kRankingHintText];
    // Each character is 16 dots wide: 10 characters start at 320 - 80 = 240.
    ftSystem[1].Draw(&sdBackBuffer, kMenuCentre - CountChars(text.c_str()) * 16 / 2, 456, text.c_str(), 0);
  }
  if (stgPlay.m_bClearBanner) {
    m_nBannerCount += 4;
    // Below 100 the banner is drawn split, with a spread that shrinks as the count grows: 40 gives
    // 60.
    if (m_nBannerCount < 100)
      DDBltSplit(&sdBackBuffer, kClear.nX, kClear.nY, kClear.nW, kClear.nH, 4, 100 - m_nBannerCount, Words(),
                 kClear.nSrcX, kClear.nSrcY, 1, 0);
    else
      DrawBanner(kClear);
  } else {
    // With no clear banner the count jumps to the end, so confirming works at once.
    m_nBannerCount = kClearFrames;
  }
  if (m_nBannerCount >= kClearFrames && smMain.m_bRanking && !autoEnd)
    DrawPlayTotals(&sdBackBuffer, 336, 224, m_vRankPos, smMain.m_nPlayMode, bTestPlay);
}

void cSceneGame::GameOverMenu() {
  if (CheckReplaySaveKeys()) return;
  if (PhaseStep() == 0) {
    // Row 0 replays the stage; any other row goes back to the map.
    mcMenu.Top().nRow = 0;
    PhaseStep() = 1;
  }
  if (PhaseStep() != 1) return;
  cInput& input = vInput[0];
  input.TriggerButton(0);
  input.RepeatDir();
  const int x = CenterTextBoxX(kMenuCentre, kGameOverText, 2, 1);
  mcMenu.MoveGrid(&input.m_wDir, x, kMenuY, 0, 16, 1, 2);
  PlayCursorSound(&input.m_wDir, 2, 0);
  if (input.m_wButton & 1) {
    PlaySE(1);
    if (mcMenu.Top().nRow == 0) {
      SetupStage(1, 1);
      SetPhase(PHASE_READY);
    } else {
      svPlay.m_bMapReturn = 1;
      smMain.m_nNextType = SCENE_MAP;
      SetPhase(PHASE_LEAVE);
    }
    return;
  }
  Draw(0, 1, 0, 1);
  DrawSystemTextBox(&sdBackBuffer, x, kMenuY, kGameOverText, 2, 1);
  DrawCursor();
}

void cSceneGame::WaitKey() {
  if (CheckPauseKey()) {
    SetPhase(PHASE_PAUSE_MENU);
    return;
  }
  if (CheckReplaySaveKeys()) return;
  if (vInput[0].m_wButton & 1) {
    PlaySE(1);
    smMain.m_nNextType = SCENE_TITLE;
    SetPhase(PHASE_LEAVE);
    return;
  }
  Draw(0, 1, 0, 1);
  if (stgPlay.m_bGameOverBanner) DrawBanner(kGameOver);
}

void cSceneGame::Leave() {
  // Each call takes one fade step; the rest waits until the fade has finished.
  if (!DDFadeOut(palScreen, 0, 255, 0, 0, 0, smMain.m_nFadeStep, palBase, 0)) return;
  DDFillPal(&sdBackBuffer, 16);
  if (bStartFilePlay) smMain.m_nNextType = SCENE_TITLE;
  // Free play outside a chain, and test play, reload the stage file for the next run.
  if ((smMain.m_nEntryItem == ENTRY_FREE && !svPlay.m_bChain) || bTestPlay) {
    svPlay.m_bChain = 0;
    // A reload that the program's close cut short is no failure.
    if (!StartStageFile(stgPlay.m_strPath.c_str(), 0) && !PlayStageLoadStopped()) FatalErrorPath();
  } else if (smMain.m_nEntryItem == ENTRY_NEW_STORY || smMain.m_nEntryItem == ENTRY_CONTINUE_STORY) {
    svPlay.m_bResume = 0;
  }
  smMain.m_nFps = 60;
  smMain.m_nCurrentType = smMain.m_nNextType;
  smMain.m_nPrevType = SCENE_GAME;
  // A state of -1 ends the scene, after the next scene type has been set.
  m_nState = -1;
}
