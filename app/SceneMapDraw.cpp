// The world map's pictures: the map view surface, the walker, the lives and the boxes of the
// stage entry under the walker.
#include <algorithm>

#include "app/MapEntry.h"
#include "app/SceneMap.h"
#include "foundation/Numbers.h"
#include "foundation/String.h"
#include "media/FontSet.h"
#include "media/gfx/Blit.h"
#include "media/gfx/DrawLayer.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "play/PaletteAnimation.h"
#include "play/SceneMgr.h"
#include "project/RankingFile.h"
#include "project/SaveData.h"
#include "project/SceneSurfaces.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "project/SystemFonts.h"
#include "project/WorldMap.h"

namespace {

constexpr int kCell = 32;
constexpr int kViewColumns = 20;
constexpr int kViewRows = 15;
constexpr int kMapScreenWidth = 640;
constexpr int kMapScreenHeight = 480;
constexpr int kChipsPerRow = 5;
constexpr int kMapRankingX = 367;
constexpr int kMapRankingY = 64;
constexpr int kCaptionCentre = 304;
constexpr int kBestText = 2;

// The walker's picture per direction (down, up, left, right) in the accessory sheet; two frames
// of 40 frames each, the second 32 dots to the right.
constexpr int kWalkerSource[4][2] = {{0, 64}, {64, 64}, {64, 96}, {0, 96}};
constexpr int kWalkerFrames = 80;

int nWalkerCount = 0;

// A box w dots wide centred under the walker, clear of the ranking box when it is shown, and
// never off the screen's left edge.
int CentredBoxX(int w, bool bRankingShown) {
  int x = kCaptionCentre - w / 2;
  if (bRankingShown && x + w > kMapRankingX) x = kMapRankingX - w;
  return std::max(1, x);
}

}  // namespace

void cSceneMap::DrawWorkSurface(int n) {
  DDSURFACEDATA& sd = vSceneSurface[n];
  DDFillPal(&sd, 0);
  rkStage.Draw(&sd, 0, 0, svPlay.m_nRankingList, -1, smMain.m_nPlayMode);
}

void cSceneMap::DrawMapView() {
  DDSURFACEDATA* view = &sdSystem[SYSBMP_WORK];
  DDFillPal(view, wmProject.m_nBackColor);
  const int left = m_nViewX * kCell;
  const int top = m_nViewY * kCell;
  if (wmProject.m_bBackPicture) {
    // A window reaching left of or above the picture shifts on the surface instead.
    const int dx = std::max(0, -left);
    const int dy = std::max(0, -top);
    DDBlt(view, dx, dy, kMapScreenWidth - dx, kMapScreenHeight - dy, &sdSystem[SYSBMP_WORLD_BACK], left + dx, top + dy, 0);
  }
  DDBeginLayer(0);
  for (int row = 0; row < kViewRows; ++row) {
    const int y = m_nViewY + row;
    if (y < 0 || y >= wmProject.m_nHeight) continue;
    for (int column = 0; column < kViewColumns; ++column) {
      const int x = m_nViewX + column;
      if (x < 0 || x >= wmProject.m_nWidth) continue;
      const int c = wmProject.m_vChip[wmProject.m_vCell[wmProject.CellIndex(x, y)]].m_nImage;
      DDBlt(view, kCell * column, kCell * row, kCell, kCell, &sdSystem[SYSBMP_MAP_CHIP], (c % kChipsPerRow) * kCell,
            (c / kChipsPerRow) * kCell, 1);
    }
  }
  for (const cMapPoint& point : wmProject.m_vPoint) {
    const int column = point.m_nX - m_nViewX;
    const int row = point.m_nY - m_nViewY;
    if (column < 0 || column >= kViewColumns || row < 0 || row >= kViewRows) continue;
    const cMapStage* entry = FindActiveEntry(&point, svPlay);
    if (!entry) continue;
    DDBlt(view, kCell * column, kCell * row, kCell, kCell, &sdSystem[SYSBMP_MAP_EVENT],
          IsEntryCleared(*entry, svPlay) ? kCell : 0, kCell * entry->m_nIconRow, 1);
  }
  DDEndLayer();
  m_nDrawnViewX = m_nViewX;
  m_nDrawnViewY = m_nViewY;
}

void cSceneMap::Draw() { DrawFrame(!svPlay.m_bMapReturn); }

void cSceneMap::DrawFrame(bool bInfo) {
  DDSURFACEDATA& view = sdSystem[SYSBMP_WORK];
  if (view.bRestored) {
    DrawMapView();
    view.bRestored = 0;
  }
  DDBlt(&sdBackBuffer, 0, 0, kMapScreenWidth, kMapScreenHeight, &view, 0, 0, 0);

  nWalkerCount = nWalkerCount % kWalkerFrames + 1;
  const int* source = kWalkerSource[m_nDir >= 0 && m_nDir < 4 ? m_nDir : 0];
  DDBlt(&sdBackBuffer, kWalkerX, kWalkerY, kCell, kCell, &sdSystem[SYSBMP_ACCESSORY],
        source[0] + (nWalkerCount > kWalkerFrames / 2 ? kCell : 0), source[1], 1);

  if (sysProject.m_bMapShowLives) DrawLives();
  if (bInfo && OnStageEntry()) DrawInformation();
  AnimatePalette();
}

void cSceneMap::DrawLives() {
  Font& font = ftSystem[kMediumFont];
  const int lives = svPlay.m_nLives;
  const int digits = lives == kUnlimitedLives ? 1 : GetDigitNum(lives);
  const int x = 605 - 16 * digits;
  font.DrawBox(&sdBackBuffer, x, 17, 16 * (digits + 1), 20);
  DDBlt(&sdBackBuffer, x, 19, 16, 16, &sdSystem[SYSBMP_ACCESSORY], 0, 48, 1);
  if (lives == kUnlimitedLives) font.Draw(&sdBackBuffer, x + 16, 19, "∞", 0);
  else font.Printf(&sdBackBuffer, x + 16, 19, "%d", lives);
}

void cSceneMap::DrawInformation() {
  const bool ranking = smMain.m_bRanking && svPlay.m_bRankingShown;
  if (ranking) {
    DDSURFACEDATA& box = WorkSurface(0);
    DDBlt(&sdBackBuffer, kMapRankingX, kMapRankingY, box.nWidth, box.nHeight, &box, 0, 0, 0);
  }
  const bool best = sysProject.m_bMapShowScore && m_nBest > 0;
  const int y = best ? 184 : 204;
  const cString& caption = m_pEntry->m_strCaption;
  Font& font = ftSystem[kMediumFont];
  if (!caption.empty()) {
    const int w = 16 * CountChars(caption.c_str());
    DrawTextBoxf(font, &sdBackBuffer, CentredBoxX(w, ranking), y, w, 16, "%s", caption.c_str());
  }
  if (best) {
    const cString& label = sysProject.m_vText[kBestText];
    const int w = 16 * (CountChars(label.c_str()) + GetDigitNum(m_nBest));
    DrawTextBoxf(font, &sdBackBuffer, CentredBoxX(w, ranking), y + 20, w, 16, "%s%d", label.c_str(), m_nBest);
  }
}
