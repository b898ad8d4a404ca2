// The HP and SP gauges above a chara: background, the value, and the change shrinking away
// during the first of their two seconds.
#include <cmath>

#include "media/gfx/Blit.h"
#include "play/Chara.h"
#include "project/SceneSurfaces.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"

namespace {

constexpr int kGaugeWidth = 50;
constexpr int kGaugeHeight = 2;
// StartGauge draws the change away in 60 steps. Once fewer frames than this remain, the change
// part is dropped.
constexpr int kChangeFrames = 60;
// Tall accessory images keep their gauges lower down, in rows two dots apart.
constexpr int kTallImage = 208;

enum { GAUGE_HP = 2, GAUGE_SP = 3 };

// Draws the background row, then the value over nLength dots, from the normal row or the
// low-status row. A loss (dChange below 0) is drawn as a strip right of the value, and a gain as a
// strip ending at the value's right end.
void DrawGauge(DDSURFACEDATA* pTarget, GAUGEANIM& gauge, const cChara& chara, int nColumn, int nRise, int nStatus,
               std::int32_t value, std::int32_t nMax) {
  if (gauge.nFrames <= 0 || chara.m_bDead) return;
  DDSURFACEDATA* image = &sdSystem[SYSBMP_ACCESSORY];
  const bool tall = image->nHeight > kTallImage;
  // Example: a tall image uses rows 208, 210, 212 and so on; a shorter one uses rows 128, 144, 160
  // and so on.
  const int base = tall ? kTallImage : 128;
  const int step = tall ? 2 : 16;
  // The gauge is centred on the hit box, and nRise lifts it above the box top: 3 dots for HP, 7
  // for SP.
  const int x = chara.m_HitBox.nLeft + chara.m_HitBox.nWidth / 2 - kGaugeWidth / 2;
  const int y = chara.m_HitBox.nTop - nRise;
  DDBlt(pTarget, x, y, kGaugeWidth, kGaugeHeight, image, nColumn, base, 1);
  const int fill = sysProject.IsStatusLow(nStatus, value, nMax) ? base + 2 * step : base + step;
  DDBlt(pTarget, x, y, gauge.nLength, kGaugeHeight, image, nColumn, fill, 1);
  if (gauge.dChange < 0) {
    DDBlt(pTarget, x + gauge.nLength, y, static_cast<int>(std::trunc(-gauge.dChange)), kGaugeHeight, image, nColumn,
          base + 3 * step, 1);
  } else if (gauge.dChange > 0) {
    const int width = static_cast<int>(std::trunc(gauge.dChange));
    DDBlt(pTarget, x + gauge.nLength - width, y, width, kGaugeHeight, image, nColumn, base + 4 * step, 1);
  }
  // Each draw counts one frame down; the gauge is no longer drawn once nFrames reaches 0.
  --gauge.nFrames;
  if (gauge.nFrames < kChangeFrames)
    gauge.dChange = 0.0;
  else
    gauge.dChange -= gauge.dChangeStep;
}

}  // namespace

void cChara::DrawHpGauge(DDSURFACEDATA* pTarget) {
  DrawGauge(pTarget, m_HpGauge, *this, 0, 3, GAUGE_HP, m_nHp, m_Param.m_nMaxHP);
}

void cChara::DrawSpGauge(DDSURFACEDATA* pTarget) {
  DrawGauge(pTarget, m_SpGauge, *this, 64, 7, GAUGE_SP, m_nSp, m_Param.m_nMaxSP);
}
