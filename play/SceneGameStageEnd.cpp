// The stage end: the start of a stage clear with the play totals, extra lives and ranking
// positions, the scene that follows it, the ranking entry and the step to another replay.
#include <algorithm>

#include "foundation/AppGlobals.h"
#include "foundation/FatalError.h"
#include "foundation/Files.h"
#include "foundation/FullPath.h"
#include "foundation/Int32.h"
#include "foundation/Report.h"
#include "media/Sound.h"
#include "platform/MessageQueue.h"
#include "play/Hero.h"
#include "play/MenuCursor.h"
#include "play/ReplayList.h"
#include "play/SceneGame.h"
#include "play/SceneMgr.h"
#include "play/UiRequests.h"
#include "project/ListPositions.h"
#include "project/OptionData.h"
#include "project/Paths.h"
#include "project/PlayStageLoad.h"
#include "project/Replay.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "stagedata/Stage.h"

namespace {

constexpr int kClearSound = 15;
constexpr int kExtraLifeSound = 16;
constexpr int kRankingSound = 17;
constexpr std::int32_t kMaxLives = 99;
constexpr std::int32_t kExtraLifeNoticeFrames = 30;
constexpr const char* kStageExt = "stg4";

// The five play totals of the save record, in the order of the five rankings.
cVector<std::int32_t> PlayTotals(const cSaveData& save) {
  cVector<std::int32_t> totals;
  for (std::int32_t value :
       {save.m_nTotalScore, save.m_nTimeLeftSum, save.m_nPlayTimeSum, save.m_nHpSum, save.m_nSpSum})
    totals.push_back(value);
  return totals;
}

}  // namespace

// The totals are added first so that the results include this stage. Rankings are tried only in
// test play, or when ranking is on and no next series file exists. m_vResult is filled before the
// editor-launch return skips the positions.
void cSceneGame::BeginStageClear() {
  PlaySE(kClearSound);
  if (svPlay.m_bReplayCleared) rpNow.m_bCleared = 1;
  AddStageTotals();
  m_bRankIn = 0;
  m_bRankDone = 0;
  // -1 marks a list with no new place, and EnterRanking inserts only into lists whose entry is not
  // -1.
  m_vRankPos.assign(kRankingLists, -1);
  if (!bTestPlay && !(smMain.m_bRanking && IsLastSeriesStage(svPlay.m_nNextPart))) return;
  m_vResult = PlayTotals(svPlay);
  if (bEditorLaunch) return;
  const cPlayModeInfo& mode = sysProject.m_vPlayMode[smMain.m_nPlayMode];
  // A list takes part only if both the play mode's genre and the stage's ranking kind enable it.
  // Any position other than -1 counts as a rank-in.
  for (int j = 0; j < kRankingLists; ++j) {
    if (!mode.m_vGenre[j] || !stgPlay.m_vRankingKind[j]) continue;
    m_vRankPos[j] = rkStage.m_vList[j].FindInsertPos(m_vResult[j]);
    if (m_vRankPos[j] != -1) m_bRankIn = 1;
  }
}

// Every sum uses wrap-around addition. The time left is added only when the stage has a time
// limit.
void cSceneGame::AddStageTotals() {
  const cHero& hero = m_World.m_vHero[0];
  const std::int32_t oldTotal = svPlay.m_nTotalScore;
  svPlay.m_nTotalScore = AddWrap(svPlay.m_nTotalScore, svPlay.m_nScore);
  if (!m_bNoTimeLimit) svPlay.m_nTimeLeftSum = AddWrap(svPlay.m_nTimeLeftSum, m_nTimeLeft);
  svPlay.m_nPlayTimeSum = AddWrap(svPlay.m_nPlayTimeSum, m_nPlayTime);
  svPlay.m_nHpSum = AddWrap(svPlay.m_nHpSum, hero.m_nHp);
  svPlay.m_nSpSum = AddWrap(svPlay.m_nSpSum, hero.m_nSp);
  const std::int32_t step = sysProject.m_nExtraLifeScore;
  if (svPlay.m_nLives == kUnlimitedLives || !sysProject.m_bExtraLife || step == 0) return;
  // The lives given are the score steps crossed by this stage. With a step of 1000, an old total
  // of 2500 and a new total of 4200, 4 - 2 gives two lives.
  const std::int32_t lives = SubWrap(DivWrap(svPlay.m_nTotalScore, step), DivWrap(oldTotal, step));
  // Each life shows its own notice and waits in the pause loop for 30 frames, so several lives
  // play out one after another.
  for (std::int32_t k = 0; k < lives; ++k) {
    // A count above the limit (set by a flow) is never lowered.
    if (svPlay.m_nLives < kMaxLives) ++svPlay.m_nLives;
    PlaySE(kExtraLifeSound);
    MSGSETUP notice;
    notice.nKind = MSGKIND_EXTRA_LIFE;
    notice.nPosKind = 4;
    notice.bScreenFixed = 1;
    notice.nCloseMode = MSGCLOSE_TIME;
    notice.nTime = kExtraLifeNoticeFrames;
    notice.bCountWhilePaused = 1;
    notice.nTargetId = hero.m_nId;
    const cMsgWnd& wnd = m_lstMsgWnd.emplace_back(notice);
    m_PauseReq.Set(PAUSE_EXTRA_LIFE, 0, kExtraLifeNoticeFrames, 0, nullptr);
    RunPauseLoop(1);
    // The notice window is removed before the abort check, on both paths.
    RemoveMsgWnd(&wnd);
    // On abort the main window is asked to close and any remaining lives are not granted.
    if (m_bAbort) {
      PostMessage(hWndMain.load(), WM_CLOSE, 0, 0);
      return;
    }
    while (!bAppActive)
      if (!SleepUnlessStopped(1)) return;
  }
}

// The name drops its last character. A series key gives name-n.stg4, e.g. key "stage1x" with n 3
// gives "stage1-3.stg4", and a named stage gives name.stg4. The result is 1 when
// FindNewestNumberedStr finds the file. Otherwise out is cleared unless bKeepName is set.
int cSceneGame::GetSeriesStageFile(cString& out, std::int32_t n, int bKeepName) const {
  out.clear();
  if (!svPlay.HasNextPart()) return 0;
  // A stage-clear command that names a file continues with that file, else the series goes on
  // under its key.
  cString name = svPlay.m_strNextStage.empty() ? svPlay.m_strStageKey : svPlay.m_strNextStage;
  if (!name.empty()) name.pop_back();
  if (svPlay.m_strNextStage.empty())
    StrFormat(out, "%s-%d.%s", name.c_str(), n, kStageExt);
  else
    StrFormat(out, "%s.%s", name.c_str(), kStageExt);
  if (FindNewestNumberedStr(out, kStageExt)) return 1;
  if (!bKeepName) out.clear();
  return 0;
}

// The result is 1 when no next series file exists, including when the save has no next part.
int cSceneGame::IsLastSeriesStage(std::int32_t n) const {
  cString path;
  return GetSeriesStageFile(path, n, 0) ? 0 : 1;
}

// The new part is set before the lookup and load and is put back if either one fails.
int cSceneGame::LoadNextSeriesStage() {
  if (!svPlay.HasNextPart()) return 0;
  const std::int32_t part = svPlay.m_nPart;
  svPlay.m_nPart = svPlay.m_nNextPart;
  cString path;
  if (GetSeriesStageFile(path, svPlay.m_nPart, 0) && LoadPlayStage(path.c_str(), 0, &stgInitial, &prmHero))
    return 1;
  // The part stays the one played; once the next stage is loaded it is the part in play.
  svPlay.m_nPart = part;
  return 0;
}

// Each hero gets one carried record, and all of them share the same time left, lives and stage
// music.
void cSceneGame::StoreHeroStatus() {
  for (int i = 0; i < m_World.m_vHero.Count(); ++i) {
    const cHero& hero = m_World.m_vHero[i];
    CARRIEDSTATUS status;
    status.nHp = hero.m_nHp;
    status.nSp = hero.m_nSp;
    status.nCharaEffect = hero.m_Effect.m_nNumber;
    status.nCharaEffectType = hero.m_Effect.m_nStartType;
    status.nCharaEffectValue = hero.m_Effect.m_bRepeat;
    status.nTimeLeft = m_nTimeLeft;
    status.nLives = svPlay.m_nLives;
    status.nStageBgm = svPlay.m_nStageBgm;
    svPlay.StoreCarriedStatus(i, hero.m_Param, status);
  }
}

// Returns the next scene. Chained free play outside test play loads the next series stage and
// clears both replays, or goes to the title when none is left. Unchained free play replays the
// stage with m_bHeroStart cleared.
int cSceneGame::FinishStage() {
  if (stgPlay.m_bStoreCarried) StoreHeroStatus();
  switch (smMain.m_nEntryItem) {
    case ENTRY_NEW_STORY:
    case ENTRY_CONTINUE_STORY: return FinishStoryStage();
    case ENTRY_CHALLENGE: return FinishChallengeStage();
    case ENTRY_FREE:
      if (svPlay.m_bChain && !bTestPlay) {
        if (!LoadNextSeriesStage()) return SCENE_TITLE;
        rpNow.Reset();
        rpPrev.Reset();
        return SCENE_GAME;
      }
      svPlay.m_bHeroStart = 0;
      return SCENE_GAME;
    case ENTRY_REPLAY: StepReplay(0, 0); return SCENE_GAME;
    default: return SCENE_CHALLENGE;
  }
}

// With a next stage, the story goes on, and the slot is saved only after a clear command with
// auto-save on. Otherwise the stage is marked cleared and its best score is recorded under the key
// built with zero variation arguments and under the full key. Clear action 1 starts the next
// round, and 2 goes to the title with the menu row on the entry item.
int cSceneGame::FinishStoryStage() {
  if (LoadNextSeriesStage()) {
    rpNow.Reset();
    rpPrev.Reset();
    if (m_bClearCommand && svPlay.m_bAutoSave && !svPlay.SaveSlot(svPlay.m_nSlot))
      ReportPrintfDebug("story slot %d was not saved", svPlay.m_nSlot);
    return SCENE_GAME;
  }
  svPlay.m_vCleared[svPlay.m_nStageNo] = 1;
  cStageKey plain;
  plain.SetStageKey(svPlay.m_strStage.c_str(), 0, 0, 0);
  svPlay.RecordBestScore(plain.m_strStageKey.c_str(), svPlay.m_strStageKey.c_str(), svPlay.m_bVariation,
                         svPlay.m_nVariationNo, svPlay.m_nVariationValue, svPlay.m_nTotalScore);
  switch (svPlay.m_nClearAction) {
    case 1: svPlay.StartNextRound(); return SCENE_MAP;
    case 2: mcMenu.Top().nRow = smMain.m_nEntryItem; return SCENE_TITLE;
    default: return SCENE_MAP;
  }
}

int cSceneGame::FinishChallengeStage() {
  if (LoadNextSeriesStage()) {
    rpNow.Reset();
    rpPrev.Reset();
    return SCENE_GAME;
  }
  if (svPlay.m_vChallenge.empty()) return SCENE_CHALLENGE;
  // Entries are indexed by stage number minus one. m_nFirst marks the clear and m_nSecond holds
  // the best score. The best total grows only by the improvement: a best of 500 and a new total of
  // 800 add 300.
  cIntPair& entry = svPlay.m_vChallenge[SubWrap(svPlay.m_nStageNo, 1)];
  entry.m_nFirst = 1;
  if (svPlay.m_nTotalScore > entry.m_nSecond) {
    svPlay.m_nBestTotal = AddWrap(svPlay.m_nBestTotal, SubWrap(svPlay.m_nTotalScore, entry.m_nSecond));
    entry.m_nSecond = svPlay.m_nTotalScore;
  }
  // The open count never drops and never passes the number of challenge stages.
  svPlay.m_nChallengeOpen =
      std::max(svPlay.m_nChallengeOpen, std::min(AddWrap(svPlay.m_nStageNo, 1), sysProject.m_nChallengeStages));
  // A failed write keeps the old save whole; the play goes on.
  const cString& path = strPath[PATH_CHALLENGE_SAVE];
  if (!svPlay.SaveFile(path.c_str())) ReportPrintfDebug("%s was not saved", path.c_str());
  return SCENE_CHALLENGE;
}

// This runs once per clear and only after a rank-in. Ranking modes 0 and 2 ask the main window for
// a name, wait until the dialog sets bNameDlgDone, and keep the name in the save. Other modes take
// the name from the options.
void cSceneGame::EnterRanking() {
  if (!smMain.m_bRanking || !m_bRankIn || m_bRankDone) return;
  if (optUser.m_nRankingMode != 0 && optUser.m_nRankingMode != 2) {
    m_strRankName = optUser.m_strRankingName;
  } else {
    m_strRankName = svPlay.m_strRankingName;
    bNameDlgDone = 0;
    SendMessage(hWndMain.load(), WM_REQ_RANKING_NAME, 0, 0);
    while (!bNameDlgDone)
      if (!SleepUnlessStopped(1)) return;
    svPlay.m_strRankingName = m_strRankName;
  }
  PlaySE(kRankingSound);
  for (int j = 0; j < kRankingLists; ++j)
    if (m_vRankPos[j] != -1) rkStage.m_vList[j].Insert(m_strRankName.c_str(), m_vResult[j]);
  // A failed write keeps the old rankings file whole; the play goes on.
  if (!rkStage.SaveForStage(smMain.m_nPlayMode, svPlay.m_strStage.c_str(), svPlay.m_bVariation,
                            svPlay.m_nVariationNo, svPlay.m_nVariationValue))
    ReportPrintfDebug("the rankings of %s were not saved", svPlay.m_strStage.c_str());
  m_bRankDone = 1;
  RunRankingLoop();
}

// Without an explicit step, replay orders 0 and 1 move forward by one and other orders give 0.
// File dialogs, an empty list or a step of 0 restore the stage start for replay.
void cSceneGame::StepReplay(int bExplicit, int nDir) {
  int step = nDir;
  if (!bExplicit) step = optUser.m_nReplayOrder == 0 || optUser.m_nReplayOrder == 1 ? 1 : 0;
  const int count = vReplayInfo.Count();
  if (sysProject.m_bFileDialogs || count == 0 || step == 0) {
    svPlay.RestoreStageStart(1, PLAYCONTEXT_REPLAY);
    return;
  }
  int index = rlReplay.m_nIndex;
  // Each entry is tried at most once, wrapping at both ends, and the first one whose file exists
  // is chosen. If none exists, FatalErrorPath is called.
  for (int attempt = 0; attempt < count; ++attempt) {
    index = AddWrap(index, step);
    if (index >= count) index = 0;
    if (index < 0) index = count - 1;
    cString path = vReplayInfo[index].strPath;
    MakeAbsolutePathStr(path);
    if (!FileExists(path.c_str())) continue;
    // The list opens on the replay played last when it is entered again.
    rlReplay.m_nIndex = index;
    rlReplay.m_strName = vReplayInfo[index].strName;
    strPlayStage = path;
    m_bReplayChosen = 1;
    return;
  }
  FatalErrorPath();
}
