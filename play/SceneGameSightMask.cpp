// The hero's sight mask: a surface twice the view and the sight range in size, dark but for the
// clear window at its centre, which the hero's drawing lays over the view centred on the hero.
#include "foundation/ErrorBox.h"
#include "media/gfx/EffectBlit.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"
#include "play/SceneGame.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"

namespace {

constexpr int kSightCircle = 1;
constexpr int kMaskCircleAhead = 2;
constexpr std::uint32_t kDarkColour = 16;

bool CreateEmpty(DDSURFACEDATA* pSurface, int nWidth, int nHeight, int nRow) {
  const DDSURFACEPARAM& param = bdSystem[nRow];
  if (DDCreateSurface(pSurface, nWidth, nHeight, 1, param.nDDMemoryType, param.nD3DMemoryType, 0, 0)) return true;
  OutOfMemoryFatal();
  return false;
}

}  // namespace

void cSceneGame::MakeSightMask(DDSURFACEDATA* pMask, DDSURFACEDATA* pWork) {
  DDReleaseSurface(pMask);
  DDReleaseSurface(pWork);
  const cHero* pHero = PlayerHero();
  const int r = pHero && pHero->m_nSightRange > 0 ? pHero->m_nSightRange : 0;
  const int width = 1280 + 2 * r;
  const int height = 960 + 2 * r;
  if (!CreateEmpty(pMask, width, height, SYSBMP_SIGHT_MASK)) return;
  DDFillPal(pMask, kDarkColour);
  if (r == 0) return;
  const int shape = pHero->m_Param.m_bySightShape;
  if (shape != kSightCircle && shape != kMaskCircleAhead) {
    DDFillRectPal(pMask, width / 2 - r, height / 2 - r, 2 * r, 2 * r, 0);
    return;
  }
  if (!CreateEmpty(pWork, 2 * r, 2 * r, SYSBMP_SIGHT_WORK)) return;
  if (sysProject.m_bTrueColor) DDFill(pWork, dwTransmit);
  else DDFillPal(pWork, 0);
  DDBltCircle(pMask, width / 2, height / 2, r, r, r, 1, pWork, r, r, 0);
}
