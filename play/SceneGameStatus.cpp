// The status bar at the top of the screen (scores, HP and SP gauges, lives) and the time limit
// under it.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "foundation/FrameTimer.h"
#include "foundation/Int32.h"
#include "foundation/String.h"
#include "media/Font.h"
#include "media/Sound.h"
#include "media/gfx/Blit.h"
#include "media/gfx/EffectBlit.h"
#include "play/SceneGame.h"
#include "project/SaveData.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "project/SystemFonts.h"
#include "stagedata/Stage.h"

namespace {

// The order matches the project's status items; kStatusItems caps how many of them are drawn.
enum eStatusItem { STATUS_TOTAL = 0, STATUS_SCORE, STATUS_HP, STATUS_SP, STATUS_LIVES, kStatusItems };
constexpr int kSmallFont = 0;
constexpr int kStatusGaugeWidth = 50;
constexpr int kStatusY = 3;
constexpr int kTimeWarningSound = 14;

bool IsGauge(int j) { return j == STATUS_HP || j == STATUS_SP; }

// An item's widths: its icon or caption, and the whole item with its gauge or the digits
// reserved for its number.
struct ITEMWIDTH {
  int nHead = 0;
  int nWhole = 0;
};

// Widths count 16-pixel character cells. Caption "HP" with a gauge gives 32 + 50 = 82. Caption
// "Score" with 6 digits gives 80 + 96 = 176.
ITEMWIDTH MeasureItem(int j, const cStatusItem& item) {
  ITEMWIDTH w;
  w.nHead = item.m_bIcon ? 16 : MulWrap(16, CountChars(item.m_strCaption.c_str()));
  w.nWhole = AddWrap(w.nHead, IsGauge(j) ? kStatusGaugeWidth : MulWrap(16, item.m_nDigits));
  return w;
}

// The gauge's fill: value x 50 / maximum, computed wide enough for any HP.
int GaugeFill(std::int32_t value, std::int32_t maximum) {
  // A maximum of 0 draws an empty gauge.
  if (maximum == 0) return 0;
  // A value of 30 out of 120 fills 12 pixels.
  const std::int64_t fill = static_cast<std::int64_t>(value) * kStatusGaugeWidth / maximum;
  return static_cast<int>(std::clamp<std::int64_t>(fill, INT_MIN, INT_MAX));
}

// The 50-pixel back is drawn from row 128 of the accessory bitmap, then the fill from row 144, or
// from row 160 when the project rates the value low. HP uses column 0 and SP uses column 64.
void DrawGauge(DDSURFACEDATA* pTarget, int gx, int j, const cStatusItem& item, std::int32_t value,
               std::int32_t maximum) {
  DDSURFACEDATA* accessory = &sdSystem[SYSBMP_ACCESSORY];
  const int sx = j == STATUS_HP ? 0 : 64;
  DDBlt(pTarget, gx, kStatusY, kStatusGaugeWidth, 16, accessory, sx, 128, 1);
  const int row = sysProject.IsStatusLow(j, value, maximum) ? 160 : 144;
  DDBlt(pTarget, gx, kStatusY, GaugeFill(value, maximum), 16, accessory, sx, row, 1);
  if (item.m_bNumberOnGauge) ftSystem[kSmallFont].Printf(pTarget, gx, 6, "%d", value);
}

}  // namespace

// The first pass measures the shown items, and the second lays them out left to right with equal
// gaps.
void cSceneGame::DrawStatus(DDSURFACEDATA* pTarget) {
  if (!m_bShowStatus) return;
  const cVector<cStatusItem>& items = sysProject.m_vStatusItem;
  const int count = std::min(items.Count(), static_cast<int>(kStatusItems));
  ITEMWIDTH measured[kStatusItems];
  int shown = 0, widths = 0;
  for (int j = 0; j < count; ++j) {
    if (!items[j].m_bShown) continue;
    ++shown;
    measured[j] = MeasureItem(j, items[j]);
    widths = AddWrap(widths, measured[j].nWhole);
  }
  if (shown == 0) return;
  // With two items of 176 and 82 pixels, the gap is (638 - 258) / 3 = 126, before the first item,
  // between the items and after the last.
  const int gap = SubWrap(638, widths) / (shown + 1);
  DDBlt(pTarget, 0, 0, 640, 20, &sdSystem[SYSBMP_STATUS_WINDOW], 0, 0, 1);
  DDSURFACEDATA* accessory = &sdSystem[SYSBMP_ACCESSORY];
  Font& font = ftSystem[kMediumFont];
  // A player hero must exist here.
  const cHero& hero = *PlayerHero();
  int x = gap;
  for (int j = 0; j < count; ++j) {
    const cStatusItem& item = items[j];
    if (!item.m_bShown) continue;
    const char* caption = item.m_strCaption.c_str();
    const int after = AddWrap(x, measured[j].nHead);
    // Icons come from row 32 of the accessory bitmap, one 16-pixel column per item index.
    if (item.m_bIcon) DDBlt(pTarget, x, kStatusY, 16, 16, accessory, 16 * j, 32, 1);
    switch (j) {
      case STATUS_TOTAL:
      case STATUS_SCORE: {
        const std::int32_t value = j == STATUS_TOTAL ? svPlay.m_nTotalScore : svPlay.m_nScore;
        if (item.m_bIcon)
          font.Printf(pTarget, after, kStatusY, "%d", value);
        else
          font.Printf(pTarget, x, kStatusY, "%s%d", caption, value);
        break;
      }
      case STATUS_HP:
      case STATUS_SP:
        if (!item.m_bIcon) font.Printf(pTarget, x, kStatusY, "%s", caption);
        if (j == STATUS_HP)
          DrawGauge(pTarget, after, j, item, hero.m_nHp, hero.m_Param.m_nMaxHP);
        else
          DrawGauge(pTarget, after, j, item, hero.m_nSp, hero.m_Param.m_nMaxSP);
        break;
      // This draws the lives, where "-" stands for unlimited lives.
      default: {
        const bool unlimited = svPlay.m_nLives == kUnlimitedLives;
        if (item.m_bIcon && unlimited)
          font.Draw(pTarget, after, kStatusY, "-", 0);
        else if (item.m_bIcon)
          font.Printf(pTarget, after, kStatusY, "%d", svPlay.m_nLives);
        else if (unlimited)
          font.Printf(pTarget, x, kStatusY, "%s-", caption);
        else
          font.Printf(pTarget, x, kStatusY, "%s%d", caption, svPlay.m_nLives);
        break;
      }
    }
    x = AddWrap(x, AddWrap(measured[j].nWhole, gap));
  }
}

// The time is drawn as three digits at (272, 24) in 32-pixel cells.
void cSceneGame::DrawTimeLimit(DDSURFACEDATA* pTarget, int bSound) {
  if (m_bNoTimeLimit) return;
  DDDrawNumber(pTarget, 272, 24, 32, 32, &sdSystem[SYSBMP_WORD], 0, 160, 1, m_nTimeLeft, 3, 1);
  // Once a second, as the play timer's second turns.
  if (bSound && m_nTimeLeft >= 1 && m_nTimeLeft <= stgPlay.m_nTimeWarning && CountFrames(2, 0)) PlaySE(kTimeWarningSound);
}
