// Setting a loaded stage up for play, at the first entry into the scene and at every restart.
#include <algorithm>
#include <cmath>

#include "foundation/AppGlobals.h"
#include "foundation/Int32.h"
#include "foundation/Random.h"
#include "foundation/FatalError.h"
#include "foundation/FrameTimer.h"
#include "media/Input.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/RenderState.h"
#include "platform/MessageQueue.h"
#include "media/gfx/SurfaceTable.h"
#include "play/GameOptions.h"
#include "play/MenuCursor.h"
#include "play/PlaySeed.h"
#include "play/ReplaySave.h"
#include "play/SceneGame.h"
#include "play/SceneMgr.h"
#include "play/UiRequests.h"
#include "project/Database.h"
#include "project/Replay.h"
#include "project/SceneSurfaces.h"
#include "project/SaveData.h"
#include "project/SystemBitmapSets.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "stagedata/RemapDirection.h"
#include "stagedata/Stage.h"

// Marks with 1 the sub-steps at which shot hits are tested. It spreads nTests marks over nSubSteps
// slots by adding nSubSteps / nTests to a position and flagging the slot that position falls in.
// For 8 sub-steps and 4 tests the step is 2, so slots 0, 2, 4 and 6 are marked, and the loop stops
// when the position reaches 8.
cVector<std::int32_t> ShotTestSteps(int nSubSteps, int nTests) {
  // As many tests as sub-steps or more test every sub-step (the spread's step is one or less),
  // without counting up to a test number that may be as large as int allows.
  if (nTests <= 0 || nTests >= nSubSteps)
    return cVector<std::int32_t>(static_cast<std::size_t>(std::max(nSubSteps, 0)), 1);
  cVector<std::int32_t> steps(static_cast<std::size_t>(std::max(nSubSteps, 0)), 0);
  if (nSubSteps <= 0) return steps;
  // From here 0 < nTests < nSubSteps, so the step is above one and each pass lands in a later
  // slot.
  const double step = static_cast<double>(nSubSteps) / nTests;
  double p = 0;
  int count = 0;
  do {
    steps[DoubleToInt(p)] = 1;
    ++count;
    p += step;
  } while (DoubleToInt(p) < nSubSteps);
  // If rounding in the added-up position carries it past the end before nTests marks are made, the
  // last sub-step is marked as well.
  if (count < nTests) steps[nSubSteps - 1] = 1;
  return steps;
}

namespace {

// The cell centre of a stage cell, in map dots.
double CellCentre(int nCell) { return AddWrap(MulWrap(AddWrap(nCell, kMapMarginCells), 32), 16); }

bool AnySide(const cScreenOutArea& area) { return area.m_bLeft || area.m_bRight || area.m_bTop || area.m_bBottom; }

}  // namespace

// Resets the scene's per-play state in a fixed order: lists and counters first, then the restart
// restore and the seed, then music, scroll, block map, hero and objects, and last the start flows
// and activation, which need the placed objects. The entry item decides what is reset: story
// entries reopen the save's progress, and replay and editor launches also zero the running totals.
void cSceneGame::SetupStage(int bRestart, int bBgmRestart) {
  BeginReplayPlay();
  m_nFrame = 0;
  m_bClearCommand = 0;
  // The group lists hold pointers into the world's shot and chara lists, so they are emptied
  // alongside them.
  for (cList<cShot*>& list : m_vShotByGroup) list.clear();
  for (cList<cChara*>& list : m_vCharaByGroup) list.clear();
  m_World.m_lstShot.clear();
  m_World.m_lstChara.clear();
  m_World.m_lstItem.clear();
  m_vToggledCells.clear();
  if (smMain.m_nEntryItem == ENTRY_NEW_STORY || smMain.m_nEntryItem == ENTRY_CONTINUE_STORY) {
    svPlay.m_bResume = 1;
    svPlay.m_nNextPart = 0;
    svPlay.m_strNextStage.clear();
  }
  // This comes before SeedPlay, which takes a replay's seed from the replay data that
  // RestoreAtRestart reads again.
  if (bRestart) RestoreAtRestart();
  // Only the clear command of this stage marks its replay cleared, not one of an earlier stage
  // of the play (a replay's save snapshot may still hold that request too).
  svPlay.m_bReplayCleared = 0;
  SeedPlay();
  // Runs before SetupHero, which builds the hero from this same record.
  if (stgPlay.m_bRestoreCarried)
    svPlay.ApplyCarriedStatus(0, stgPlay.m_vChara[stgPlay.FindHero()], stgPlay);
  RequestStageMusic(bBgmRestart);
  smMain.m_nLastBgm = 0;
  m_nCharaId = m_nItemId = 0;
  stgPlay.SetHitLevel(stgPlay.m_nHitLevel);
  TakeStageRates(stgPlay);
  SetupScrollAxes();
  // If the block map cannot be filled, setup stops here, and the hero, the objects, the timers and
  // everything below stay unset.
  if (!FillBlockMap(stgPlay)) return;
  SetupHero();
  m_vStageVar.assign(kStageVariables, 0);
  PlaceStageObjects();
  m_bOutArea1 = AnySide(stgPlay.m_aArea[0]);
  m_bOutArea2 = AnySide(stgPlay.m_aArea[1]);
  m_bOutArea3 = AnySide(stgPlay.m_aArea[2]);
  m_lstMsgWnd.clear();
  m_lstEffect.clear();
  m_ScrEffect.Clear();
  m_ScreenColor = cScreenColor();
  ReleasePictures();
  ReleaseMsgSurfaces();
  // One flag per sub-step, read by HitShotsAndBodies. A stage without a hit sub-step count gets a
  // flag of 1 for every sub-step.
  m_vShotTestStep = ShotTestSteps(m_nSubSteps, stgPlay.m_nHitSubSteps);
  m_nEndRequest = END_NONE;
  m_nBannerCount = m_nGoCount = 0;
  m_bNoTimeLimit = stgPlay.m_bTimeLimit ? 0 : 1;
  // Without a time limit, the no-limit flag is set and the clock shows 999.
  m_nTimeLeft = stgPlay.m_bTimeLimit ? stgPlay.m_nTimeLimit : 999;
  m_nPlayFrames = m_nPlayTime = 0;
  m_vGroupInRange.assign(kActivationGroups, 0);
  m_nSubStep = m_nSubStepTotal = 0;
  svPlay.m_nScore = 0;
  // Only replays and editor launches zero the running totals; other entries carry the sums of
  // earlier stages into this one.
  if (smMain.m_nEntryItem == ENTRY_REPLAY || bEditorLaunch)
    svPlay.m_nTotalScore = svPlay.m_nTimeLeftSum = svPlay.m_nPlayTimeSum = svPlay.m_nHpSum = svPlay.m_nSpSum = 0;
  svPlay.BackupStageStart();
  for (cInput& input : vInput) input.Reset();
  mcMenu.Reset();
  CountFrames(0, 0);
  for (cBackground& layer : stgPlay.m_vBackground) layer.m_dOffsetX = layer.m_dOffsetY = 0.0;
  // In 8-bit mode the base palette becomes the screen palette and is written to the device
  // palette, so the stage starts from the base colours.
  if (lpDD && nScreenBpp == 8) {
    std::copy(palBase, palBase + 256, palScreen);
    std::copy(palScreen, palScreen + 256, lpDD->Palette().begin());
  }
  smMain.m_nFps = stgPlay.m_nFrameRate;
  cHero& hero = *PlayerHero();
  hero.SetDefaultLinks(nullptr);
  for (cNpc& chara : m_World.m_lstChara) chara.SetDefaultLinks(nullptr);
  // Fired only once the hero and all objects are placed and the counters reset.
  FireStageStartFlows();
  UpdateActivation();
  m_bShowStatus = stgPlay.m_bStatusDisplay;
  DDSetVirtualBackBuffer(0);
}

// Brings the stage back to its starting state for a restart. In normal play the header comes from
// stgInitial, and the hero record comes from prmHero unless the option keeps the hero's
// parameters. A replay is instead read again from strPlayStage; a failed read is reported and ends
// through FatalErrorPath.
void cSceneGame::RestoreAtRestart() {
  if (smMain.m_nEntryItem != ENTRY_REPLAY) {
    stgPlay.RestoreHeader(stgInitial);
    if (!OptKeepHeroParams()) stgPlay.m_vChara[stgPlay.FindHero()] = prmHero;
    return;
  }
  // A replay is read again, so that the stage and the save record are as recorded.
  // A replay that cannot be read any more (damaged, newer, or gone) ends the playback by name.
  if (m_bReplayChosen) {
    // Cleared before the read, so later restarts of this replay take the path below.
    m_bReplayChosen = 0;
    if (!rpNow.LoadFile(strPlayStage.c_str(), stgPlay, stgInitial, svPlay)) {
      ReportLoadFailure(strPlayStage.c_str());
      FatalErrorPath();
      return;
    }
    SetStageBackgroundBitmaps(stgPlay);
    if (!LoadSystemBitmapSet(SYSBMPSET_STAGE_BACKGROUNDS)) FatalErrorPath();
    return;
  }
  // A scratch header receives the file's header, so stgInitial keeps the values of the first read,
  // and those values then restore stgPlay's header.
  cStage header;
  if (!rpNow.LoadFile(strPlayStage.c_str(), stgPlay, header, svPlay)) {
    ReportLoadFailure(strPlayStage.c_str());
    FatalErrorPath();
    return;
  }
  stgPlay.RestoreHeader(stgInitial);
}

// A replay always asks for music. A restart with bBgmRestart asks unless the stage keeps its music
// and that music is already nStageBgm; kept music 0 still asks for 0 again. Any other start asks
// only for music other than nStageBgm.
void cSceneGame::RequestStageMusic(int bBgmRestart) {
  const int bgm = stgPlay.m_nMusic;
  const int loop = stgPlay.m_nMusicParam;
  const bool other = bgm != nStageBgm;
  if (smMain.m_nEntryItem == ENTRY_REPLAY) {
    RequestStageBgm(bgm, loop);
  } else if (bBgmRestart) {
    // The same music goes on when the stage keeps it; stopping is asked for all the same.
    if (!stgPlay.m_bKeepMusic || other)
      RequestStageBgm(bgm, loop);
    else if (bgm == 0)
      RequestStageBgm(0, loop);
  } else if (other) {
    RequestStageBgm(bgm, loop);
  }
}

// The loop flag is stored before the request; SendMessage returns only after the main window has
// handled WM_REQ_MUSIC.
void cSceneGame::RequestStageBgm(int nBgm, int bLoop) {
  bStageBgmLoop = bLoop;
  SendMessage(hWndMain.load(), WM_REQ_MUSIC, kStageBgmSlot, nBgm);
}

// A replay plays with its recorded seed, its read positions set back to the start, and its file's
// format version. Otherwise a fresh seed is drawn. When replays are recorded, the last replay and
// save snapshot move to the previous slots, and a new replay starts with that seed.
void cSceneGame::SeedPlay() {
  if (smMain.m_nEntryItem == ENTRY_REPLAY) {
    m_nSeed = rpNow.m_nSeed;
    rpNow.m_nDirPos = rpNow.m_nButtonPos = rpNow.m_nChoicePos = rpNow.m_nDirCount = rpNow.m_nButtonCount = 0;
    SetReplayPlaybackVersion(rpNow.m_nFileVersion);
  } else {
    SetReplayPlaybackVersion(kFormatVersion);
    m_nSeed = NextPlaySeed();
    if (sysProject.m_bReplayOn) {
      svReplayPrev = svReplayNow;
      svReplayNow = svPlay;
      rpPrev = rpNow;
      rpNow.Reset();
      rpNow.m_nSeed = m_nSeed;
    }
  }
  // Both branches leave the generator seeded with m_nSeed, the value a replay stores.
  SeedRand(static_cast<std::uint32_t>(m_nSeed));
}

void cSceneGame::SetupScrollAxes() {
  const cStage& s = stgPlay;
  // Each axis spans the stage's cells at 32 dots a cell.
  m_ScrollX.Setup(SCROLL_X, s.m_nWidth, MulWrap(s.m_nWidth, 32));
  m_ScrollX.SetAutoSpeed(s.m_nScrollTypeX, s.m_nAutoScrollX, m_dSubSteps);
  m_ScrollX.SetLimits(s.m_nLimitLeft, s.m_nLimitRight, s.m_bLimitLeft, s.m_bLimitRight);
  m_ScrollY.Setup(SCROLL_Y, s.m_nHeight, MulWrap(s.m_nHeight, 32));
  m_ScrollY.SetAutoSpeed(s.m_nScrollTypeY, s.m_nAutoScrollY, m_dSubSteps);
  m_ScrollY.SetLimits(s.m_nLimitTop, s.m_nLimitBottom, s.m_bLimitTop, s.m_bLimitBottom);
}

// Makes the single hero from its stage record. When m_bHeroStart is set, the save's start values
// replace the record's facing before the hero is built at the record's cell centre, and replace
// its cell afterwards; SetBlockPos then moves the hero to that cell.
void cSceneGame::SetupHero() {
  m_nHeroCount = 1;
  m_World.MakeHeroes(1);
  cHero& hero = *PlayerHero();
  cCharaParam& record = stgPlay.m_vChara[stgPlay.FindHero()];
  if (svPlay.m_bHeroStart) record.m_byFacing = static_cast<std::uint8_t>(svPlay.m_nHeroStartDir);
  hero.Setup(m_nCharaId, &record, CellCentre(record.m_nX), CellCentre(record.m_nY));
  m_nCharaId = AddWrap(m_nCharaId, 1);
  if (svPlay.m_bHeroStart) {
    record.m_nX = static_cast<std::int16_t>(svPlay.m_nHeroStartX);
    record.m_nY = static_cast<std::int16_t>(svPlay.m_nHeroStartY);
  }
  hero.SetBlockPos(record.m_nX, record.m_nY, 1);
  // The body is moved by the record's clone offset 0 for the hero's facing.
  const double dx = record.CloneOffsetX(0, record.m_byFacing);
  const double dy = record.CloneOffsetY(0, record.m_byFacing);
  hero.m_rcBody.dLeft += dx;
  hero.m_rcBody.dRight += dx;
  hero.m_rcBody.dTop += dy;
  hero.m_rcBody.dBottom += dy;
  if (stgPlay.m_bRestoreCarried) svPlay.GetCarriedValues(0, &hero.m_nHp, &hero.m_nSp);
  hero.m_Pattern.Set(hero.m_bFlying ? 2 : 0, 1);
  // The view on the hero's middle.
  m_ScrollX.m_dPos = hero.m_rcBody.dLeft + hero.m_nBodyW / 2 - 320;
  m_ScrollX.Clamp();
  m_ScrollY.m_dPos = hero.m_rcBody.dTop + hero.m_nBodyH / 2 - 240;
  m_ScrollY.Clamp();
  hero.UpdateScreenRect();
  // A sight shape other than the whole screen shows only the window of sight.
  if (hero.m_Param.m_bySightShape != 0) MakeSightMask(&sdSystem[SYSBMP_SIGHT_MASK], &sdSystem[SYSBMP_SIGHT_WORK]);
}

// Places every computer chara, building the item it holds first when its index names a placed
// item. Then it places every item no chara holds, so a held item is not also placed on its own.
// Last, the hero and the charas go into the group lists of their block groups.
void cSceneGame::PlaceStageObjects() {
  cVector<std::uint8_t> held(stgPlay.m_vItem.size(), 0);
  for (const cCharaParam& record : stgPlay.m_vChara) {
    if (record.m_byControl != CONTROL_COMPUTER) continue;
    // -1 holds nothing; an index naming no placed item (a damaged stage) holds nothing either.
    if (record.m_nHeldItem < 0 || record.m_nHeldItem >= stgPlay.m_vItem.Count()) {
      PlaceChara(m_World.m_lstChara, record.m_nX, record.m_nY, m_nCharaId, record, nullptr);
      continue;
    }
    cItem item;
    item.Setup(m_nItemId, &stgPlay.m_vItem[record.m_nHeldItem], 1);
    m_nItemId = AddWrap(m_nItemId, 1);
    PlaceChara(m_World.m_lstChara, record.m_nX, record.m_nY, m_nCharaId, record, &item);
    held[record.m_nHeldItem] = 1;
  }
  for (int i = 0; i < stgPlay.m_vItem.Count(); ++i)
    if (!held[i]) PlaceItem(m_World.m_lstItem, stgPlay.m_vItem[i].m_nX, stgPlay.m_vItem[i].m_nY, m_nItemId, stgPlay.m_vItem[i]);
  cHero& hero = *PlayerHero();
  m_vCharaByGroup[hero.m_nBlockGroup].push_back(&hero);
  for (cNpc& chara : m_World.m_lstChara) m_vCharaByGroup[chara.m_nBlockGroup].push_back(&chara);
}

// Fires the start flows of the hero and the charas. Unless the option takes in all charas,
// activation is updated first and only active charas fire. A chara that vanishes, or whose HP
// falls to 0 or below, is removed at once (the latter after HandleCharaDeath), and RemoveChara
// hands back the next position.
void cSceneGame::FireStageStartFlows() {
  cHero& hero = *PlayerHero();
  const bool all = OptStartFlowsAll();
  if (!all) UpdateActivation();
  hero.FireFlows(25);
  cList<cNpc>& charas = m_World.m_lstChara;
  for (auto it = charas.begin(); it != charas.end();) {
    if (!all && !it->m_bActive) {
      ++it;
      continue;
    }
    it->FireFlows(25);
    if (it->m_bVanishNow) {
      it = RemoveChara(it);
    } else if (it->m_nHp <= 0) {
      HandleCharaDeath(*it);
      it = RemoveChara(it);
    } else {
      ++it;
    }
  }
}
