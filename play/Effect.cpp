/*
 * Builds running effects, either at a given position or centred where two rectangles overlap, and
 * draws one frame per call. Each constructor checks the number against the Effect list and gives
 * the effect a one-entry pattern copied from the prepared effect patterns. Draw advances that
 * pattern, unless the scene is frozen and the effect does not animate while frozen. It reports the
 * end when the pattern ends or the entry has no frames. Images come two per effect, and stretched
 * drawing chooses between the two.
 */
#include "play/Effect.h"

#include <algorithm>

#include "foundation/IndexError.h"
#include "foundation/Int32.h"
#include "foundation/Random.h"
#include "foundation/Report.h"
#include "media/gfx/Blit.h"
#include "media/gfx/GfxState.h"
#include "play/SceneGame.h"
#include "project/Database.h"
#include "project/DbPatterns.h"
#include "project/SceneSurfaces.h"
#include "project/SystemIni.h"

namespace {

// The third value of the bad-number report.
constexpr int kBadNumberTag = 100;
// The largest random shift of a hit effect in dots, before it is multiplied by the scale.
constexpr int kJitter = 4;

// A number the table does not hold is reported and reads as 0.
int CheckedNumber(int nNumber, int nCount) {
  if (nNumber >= 0 && nNumber < nCount) return nNumber;
  ReportBadIndex('V', nNumber, static_cast<std::size_t>(nCount), kBadNumberTag);
  return 0;
}

// The overlap of two rectangles in whole dots, edges inclusive; all zero when they do not
// overlap.
struct EFFECTOVERLAP {
  int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
};

EFFECTOVERLAP Intersect(const DRECT& a, const DRECT& b) {
  if (!a.IsHit(b)) return EFFECTOVERLAP{};
  return EFFECTOVERLAP{DoubleToInt(std::max(a.dLeft, b.dLeft)), DoubleToInt(std::max(a.dTop, b.dTop)),
                 DoubleToInt(std::min(a.dRight, b.dRight)), DoubleToInt(std::min(a.dBottom, b.dBottom))};
}

// The two images of effect n (1 ...): the one drawn as it is, and the copy stretched from.
DDSURFACEDATA* EffectImage(int nNumber, int nCopy) {
  // Example: effect 3 uses images 4 and 5. Number 0, or an index past the list, gives null, and
  // nothing is drawn.
  const int index = 2 * (nNumber - 1) + nCopy;
  if (nNumber < 1 || index >= vEffectSD.Count()) return nullptr;
  return &vEffectSD[index];
}

}  // namespace

bool HasEffectEntries(const char* pszWhat) {
  if (!dbProject.m_vEffect.empty()) return true;
  // Prints one report line naming pszWhat.
  ReportPrintf("エフェクトのデータがないため、%sを実行しませんでした。", pszWhat);
  return false;
}

cEffect::cEffect(int nNumber, double dX, double dY, int nWidth, int nHeight, int nLayer, int bAnimateFrozen)
    : m_nNumber(CheckedNumber(nNumber, dbProject.m_vEffect.Count())),
      m_dX(dX),
      m_dY(dY),
      m_nWidth(nWidth),
      m_nHeight(nHeight),
      m_nLayer(nLayer),
      m_bAnimateFrozen(bAnimateFrozen) {
  // Any width other than the entry's cell width makes the effect stretched; the height is not
  // compared.
  m_bStretched = m_nWidth != dbProject.m_vEffect[m_nNumber].m_nCellWidth ? 1 : 0;
  PreparePattern(m_nNumber);
}

cEffect::cEffect(int nNumber, const DRECT& a, const DRECT& b, int nScale)
    : m_nNumber(CheckedNumber(nNumber, dbProject.m_vEffect.Count())), m_nLayer(1) {
  const cDbEffect& entry = dbProject.m_vEffect[m_nNumber];
  // Scalable entries drawn at a scale above 1 grow by the scale, and so does the random shift.
  int jitter = 1;
  if (entry.m_bScalable && nScale > 1) {
    m_bStretched = 1;
    m_nWidth = MulWrap(nScale, entry.m_nCellWidth);
    m_nHeight = MulWrap(nScale, entry.m_nCellHeight);
    jitter = nScale;
  } else {
    m_nWidth = entry.m_nCellWidth;
    m_nHeight = entry.m_nCellHeight;
  }
  const EFFECTOVERLAP r = Intersect(a, b);
  // The centre of the overlap, less half the size. Example: overlap 10 ... 20, width 16: 10 + (11
  // >> 1) = 15, less 8 gives 7.
  const int x = SubWrap(AddWrap(r.nLeft, AddWrap(SubWrap(r.nRight, r.nLeft), 1) >> 1), m_nWidth >> 1);
  const int y = SubWrap(AddWrap(r.nTop, AddWrap(SubWrap(r.nBottom, r.nTop), 1) >> 1), m_nHeight >> 1);
  const int range = MulWrap(kJitter, jitter);
  // x draws first.
  const int dx = RandRange(-range, range);
  const int dy = RandRange(-range, range);
  m_dX = AddWrap(x, dx);
  m_dY = AddWrap(y, dy);
  PreparePattern(m_nNumber);
}

void cEffect::PreparePattern(int nNumber) {
  const int n = CheckedNumber(nNumber, vEffectPattern.Count());
  m_Pattern.Clear();
  // With no prepared patterns, the pattern stays cleared.
  if (vEffectPattern.empty()) return;
  m_Pattern.m_vPattern.push_back(vEffectPattern[n]);
  m_Pattern.Set(0, 1);
}

int cEffect::Draw(DDSURFACEDATA* pTarget, int bFrozen) {
  const cDbEffect& entry = dbProject.m_vEffect[m_nNumber];
  if (entry.m_vFrame.empty()) return 1;
  int frame = 0;
  // A frozen scene holds the current frame unless the effect animates while frozen.
  if (m_bAnimateFrozen || !bFrozen) {
    frame = m_Pattern.Tick();
    if (frame == kPatternEnd) return 1;
  } else {
    frame = m_Pattern.GetFrame();
  }
  const cSceneGame& scene = *pGameScene;
  // The stage position less the scroll gives the screen position.
  const int x = DoubleToInt(m_dX - scene.m_ScrollX.m_dPos);
  const int y = DoubleToInt(m_dY - scene.m_ScrollY.m_dPos);
  const int w = entry.m_nCellWidth, h = entry.m_nCellHeight;
  if (m_bStretched) {
    // DirectDraw stretches from video memory only when the player is set up to.
    DDSURFACEDATA* src = EffectImage(m_nNumber, lpDDCon && iniSystem.DD_VideoStretch ? 0 : 1);
    // The source frame is a column of the strip, at frame x cell width, stretched to m_nWidth x
    // m_nHeight.
    if (src) DDBltStretch(pTarget, x, y, m_nWidth, m_nHeight, src, MulWrap(frame, w), 0, w, h, 1);
  } else if (DDSURFACEDATA* src = EffectImage(m_nNumber, 0)) {
    // Here m_nWidth equals the cell width: both constructors make it so whenever the effect is not
    // stretched.
    DDBlt(pTarget, x, y, m_nWidth, m_nHeight, src, MulWrap(frame, m_nWidth), 0, 1);
  }
  // A missing image still counts as running: nothing is drawn and 0 is returned.
  return 0;
}
