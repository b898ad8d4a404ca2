/*
 * Runs the challenge stage list. Build restores the row and scroll top from the scene manager,
 * counts the open stages and selects the stage under the cursor. Each frame, List moves the
 * cursor; on any direction it reselects the stage and redraws the work surface, and on a decision
 * it loads the chosen stage and starts it in the game scene. The work surface holds the heading,
 * the best total, a row per shown stage with its badge and best score, and the stage ranking when
 * rankings are on and shown. KeepCursor writes the row and top back only after a stage starts.
 */
#include "app/SceneChallenge.h"

#include <algorithm>

#include "foundation/ErrorBox.h"
#include "foundation/Int32.h"
#include "media/Sound.h"
#include "media/gfx/Blit.h"
#include "play/MenuCursor.h"
#include "play/SceneMgr.h"
#include "project/Paths.h"
#include "project/PlayStageLoad.h"
#include "project/RankingFile.h"
#include "project/SaveData.h"
#include "project/SceneSurfaces.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "project/SystemFonts.h"
#include "stagedata/Stage.h"

namespace {

constexpr int kChallengeTitleEntry = 2;
constexpr int kRowsShown = 10;
constexpr int kListX = 64;
constexpr int kListY = 160;
constexpr int kChallengeRowHeight = 32;
constexpr int kCursorX = 32;
constexpr int kRankingX = 352;
constexpr int kRankingY = 108;
// Project texts: the row label, the best-total heading and the total label.
constexpr int kTextWorld = 0;
constexpr int kTextBest = 3;
constexpr int kTextTotal = 4;
constexpr int kChallengeMode = PLAYMODE_CHALLENGE;

}  // namespace

cString ChallengeFileName(int n) {
  cString name;
  // With n = 7 the number is written as 07, giving the prefix, then 07, then -1., then the stage
  // extension.
  StrFormat(name, "%s%02d-1.%s", strPath[PATH_CHALLENGE_STAGE_PREFIX].c_str(), n, strExt[EXT_STAGE].c_str());
  return name;
}

void SelectChallenge(int n) {
  svPlay.SetStageKey(ChallengeFileName(n).c_str(), 0, 0, 0);
  if (smMain.m_bRanking)
    rkStage.LoadForStage(smMain.m_nPlayMode, svPlay.m_strStage.c_str(), svPlay.m_bVariation, svPlay.m_nVariationNo,
                         svPlay.m_nVariationValue);
}

cSceneChallenge::cSceneChallenge() : cFrontEndListScene(SCENE_CHALLENGE, 2, SYSBMPSET_FRONT_END, 15) {
  SetStates({static_cast<STATEHANDLER>(&cSceneChallenge::List)});
}

void cSceneChallenge::Recount() {
  m_nCount = sysProject.m_bChallengeAllOpen ? sysProject.m_nChallengeStages : svPlay.m_nChallengeOpen;
  // The shown rows are the stages left below the scroll top, capped at ten; with 3 stages and a
  // top of 0 this is 3.
  m_nRows = std::min(kRowsShown, m_nCount - m_nTop);
}

void cSceneChallenge::Build() {
  MENUCURSOR& cursor = mcMenu.Top();
  cursor.nRow = smMain.m_anChallengeCursor[0];
  m_nTop = smMain.m_anChallengeCursor[1];
  cursor.nX = kCursorX;
  // The cursor's y is relative to the scroll top: row 5 with a top of 2 is drawn at 160 + 32*3 =
  // 256.
  cursor.nY = kListY + kChallengeRowHeight * (cursor.nRow - m_nTop);
  Recount();
  // Rows are zero-based, while challenge stages are numbered from 1.
  SelectChallenge(cursor.nRow + 1);
  MakeWorkSurface(640, 480, 0);
}

void cSceneChallenge::DrawWorkSurface(int n) {
  DDSURFACEDATA& sd = vSceneSurface[n];
  DrawHeadingBox(sd, kChallengeTitleEntry);
  Font& large = ftSystem[kLargeFont];

  if (sysProject.m_bChallengeShowTotal && svPlay.m_nBestTotal > 0) {
    cString total;
    StrFormat(total, "%s%d", sysProject.m_vText[kTextTotal].c_str(), svPlay.m_nBestTotal);
    // Centred on x 320 for characters 16 pixels wide: a 10-character total starts at 240.
    ftSystem[kMediumFont].Draw(&sd, 320 - 8 * CountChars(total.c_str()), 88, total.c_str(), 0);
  }

  const bool ranking = smMain.m_bRanking && svPlay.m_bRankingShown;
  const cString& label = sysProject.m_vText[kTextWorld];
  const int labelChars = CountChars(label.c_str());
  for (int i = 0; i < m_nRows; ++i) {
    const int stage = m_nTop + i + 1;
    const int y = kListY + kChallengeRowHeight * i;
    cString text;
    StrFormat(text, "%s%d", label.c_str(), stage);
    large.Draw(&sd, kListX, y, text.c_str(), 0);
    // m_vChallenge is indexed from 0, so stage n reads entry n-1. A non-zero first value draws the
    // badge, and the second value is the best score.
    const cIntPair& record = svPlay.m_vChallenge[stage - 1];
    if (record.m_nFirst)
      DDBlt(&sd, 32 * (labelChars + 4), y, 32, 32, &sdSystem[SYSBMP_ACCESSORY], 96, 0, 1);
    if (!sysProject.m_bChallengeShowHigh) continue;
    const int x = 32 * labelChars + 192;
    cString best;
    StrFormat(best, "%d", record.m_nSecond);
    large.Draw(&sd, x, y, best.c_str(), 0);
    // The best-score heading goes above the first shown row only when no ranking box is drawn.
    if (i == 0 && !ranking) {
      const cString& column = sysProject.m_vText[kTextBest];
      const int chars = CountChars(column.c_str());
      // A heading that would run past x 640 is pulled left to end at the 20th 32-pixel column; a
      // 6-character heading then starts at 448.
      const int headingX = x + 32 * chars > 640 ? 32 * (20 - chars) : x;
      large.Draw(&sd, headingX, y - 32, column.c_str(), 0);
    }
  }
  if (ranking) rkStage.Draw(&sd, kRankingX, kRankingY, svPlay.m_nRankingList, -1, kChallengeMode);
}

void cSceneChallenge::Draw() { ShowListSurface(32, 0); }

void cSceneChallenge::List() {
  Recount();
  mcMenu.MoveList(Dir(), 1, &m_nTop, kListY, kChallengeRowHeight, kCursorX, m_nRows, m_nCount, 1, 1);
  PlayCursorSound(Dir(), 3, SE_CURSOR);
  if (*Dir()) {
    SelectChallenge(mcMenu.Top().nRow + 1);
    DrawWorkSurface(0);
  }
  if (Decided()) {
    Choose(mcMenu.Top().nRow);
    // The frame is drawn only while the scene is still in its list state after Choose, as it is
    // after a refused load.
    if (State() != 1) return;
  } else if (Cancelled()) {
    PlaySE(SE_CANCEL);
    LeaveTo(SCENE_TITLE);
    smMain.m_nPrevType = SCENE_CHALLENGE;
    return;
  } else {
    RankingButtons(kChallengeMode);
  }
  Draw();
}

// A stage that cannot be read is refused with its name; the list stays.
void cSceneChallenge::Choose(int nRow) {
  const cString file = ChallengeFileName(nRow + 1);
  if (!LoadPlayStage(file.c_str(), 1, &stgInitial, &prmHero)) {
    // A load that the program's close cut short is no failure.
    if (PlayStageLoadStopped()) return;
    PlaySE(SE_REFUSED);
    ErrorBoxf("ステージファイル %s が読み込めません！", file.c_str());
    return;
  }
  PlaySE(SE_DECIDE);
  svPlay.SetStageKey(strPlayStage.c_str(), 0, 0, 0);
  svPlay.m_nPart = 1;
  svPlay.m_nStageNo = nRow + 1;
  if (sysProject.m_vInfiniteLives[kChallengeMode]) {
    // With unlimited lives, both the start and current counts are set to unlimited. Otherwise the
    // current count is the start count less one, through SubWrap.
    svPlay.m_nStartLives = svPlay.m_nLives = kUnlimitedLives;
  } else {
    svPlay.m_nStartLives = sysProject.m_vStartLives[kChallengeMode];
    svPlay.m_nLives = SubWrap(svPlay.m_nStartLives, 1);
  }
  svPlay.m_bChain = 1;
  KeepCursor();
  LeaveTo(SCENE_GAME);
  smMain.m_nPrevType = SCENE_CHALLENGE;
}

void cSceneChallenge::KeepCursor() const {
  smMain.m_anChallengeCursor[0] = mcMenu.Top().nRow;
  smMain.m_anChallengeCursor[1] = m_nTop;
}
