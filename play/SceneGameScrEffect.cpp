// The screen effect pass: the running effect's handler transforms the finished frame (before the
// status bar) through a work image, then advances the effect unless the game stands still.
// Handlers read the values of the running entry's own row (for a backward start the prepared
// copy, its start and end exchanged); the kind and the blink's interval come from the row of the
// effect's number in the forward list.
#include <cmath>

#include "foundation/Int32.h"
#include "foundation/Numbers.h"
#include "media/gfx/Blit.h"
#include "media/gfx/EffectBlit.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/LensBlit.h"
#include "media/gfx/MosaicBlit.h"
#include "media/gfx/RenderState.h"
#include "media/gfx/RotateBlit.h"
#include "play/GfxSource.h"
#include "play/Hero.h"
#include "play/SceneGame.h"
#include "project/Database.h"
#include "project/SystemBitmaps.h"
#include "stagedata/Tenths.h"

namespace {

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;
constexpr std::uint32_t kScrEffectEmptyColour = 16;
constexpr int kLastScrEffectKind = 13;

using SCREFFECTFUNC = int (cSceneGame::*)(int bFrozen);

constexpr SCREFFECTFUNC pfnScrEffect[kLastScrEffectKind + 1] = {
    &cSceneGame::ScrEffectNone,   &cSceneGame::ScrEffectMove,    &cSceneGame::ScrEffectShakeX,
    &cSceneGame::ScrEffectShakeY, &cSceneGame::ScrEffectSplitX,  &cSceneGame::ScrEffectSplitY,
    &cSceneGame::ScrEffectWaveX,  &cSceneGame::ScrEffectWaveY,   &cSceneGame::ScrEffectBlink,
    &cSceneGame::ScrEffectRotate, &cSceneGame::ScrEffectCircle,  &cSceneGame::ScrEffectEnlarge,
    &cSceneGame::ScrEffectLens,   &cSceneGame::ScrEffectMosaic,
};

// Work image 1 in video memory, work image 2 its system-memory twin: the per-pixel effects read
// from the second.
DDSURFACEDATA* WorkImage1() { return &sdSystem[SYSBMP_WORK]; }
DDSURFACEDATA* WorkImage2() { return &sdSystem[SYSBMP_WORK_SECOND]; }

// The finished frame into the work image, and the screen emptied unless bFill is 0.
void TakeFrame(DDSURFACEDATA* pWork, bool bFill = true) {
  DDBlt(pWork, 0, 0, kScreenW, kScreenH, &sdBackBuffer, 0, 0, 0);
  if (bFill) DDFillRectPal(&sdBackBuffer, 0, 0, kScreenW, kScreenH, kScrEffectEmptyColour);
}

// The handlers' blits draw opaquely under Direct3D.
template <class F>
void DrawOpaque(F draw) {
  DDSetAlphaOp(D3DTOP_DISABLE);
  draw();
  DDResetAlphaOp();
}

// The stripe of a split: the extent shared out among the row's count of parts, rounded up.
int StripeOf(int nExtent, std::int32_t nParts) {
  return DoubleToInt(std::ceil(static_cast<double>(nExtent) / nParts));
}

// The distance from a centre to the farther screen edge of its axis.
int FartherEdge(int nCentre, int nExtent) { return nCentre >= nExtent / 2 ? nCentre : nExtent - nCentre; }

// The values of the running entry's own row.
const std::int32_t* EntryValues(const cScrEffect& e) { return e.m_pRow->m_anParam; }
// The row of the effect's number in the forward list, whichever way the entry runs.
const cDbScrEffect& ForwardRow(const cScrEffect& e) { return dbProject.m_vScrEffect[e.m_nNumber]; }

}  // namespace

// Start and end: the entry's row.
int cSceneGame::StepScrEffect(int bFrozen) {
  if (bFrozen) return 0;
  const std::int32_t* v = EntryValues(m_ScrEffect);
  return m_ScrEffect.Step(v[1], v[2], m_ScrEffect.m_dStep);
}

// The time: the entry's row.
int cSceneGame::StepScrEffectTime() { return m_ScrEffect.Step(0, EntryValues(m_ScrEffect)[0], m_ScrEffect.m_dStep); }

// The kind: the forward row.
void cSceneGame::RunScrEffect(int bFrozen) {
  if (m_ScrEffect.m_nNumber == 0) return;
  const std::int32_t kind = ForwardRow(m_ScrEffect).m_nKind;
  // A kind no handler knows draws nothing and runs until it is replaced, as kind 0.
  const SCREFFECTFUNC handler = kind >= 0 && kind <= kLastScrEffectKind ? pfnScrEffect[kind] : &cSceneGame::ScrEffectNone;
  if ((this->*handler)(bFrozen) == 0) return;
  m_ScrEffect.m_nNumber = 0;
  DDSetVirtualBackBuffer(0);
}

// No values.
int cSceneGame::ScrEffectNone(int) {
  if (lpDTCon && lpDTCon->bVirBackBuffer) DDSetVirtualBackBuffer(0);
  return 0;
}

// Start and end points: the entry's row.
int cSceneGame::ScrEffectMove(int bFrozen) {
  cScrEffect& e = m_ScrEffect;
  TakeFrame(WorkImage1());
  DrawOpaque([&] { DDBlt(&sdBackBuffer, e.m_nWorkA, e.m_nWorkB, kScreenW, kScreenH, WorkImage1(), 0, 0, 0); });
  if (bFrozen) return 0;
  const std::int32_t* v = EntryValues(e);
  const double dv = e.m_dValue;
  e.m_nWorkA = DoubleToInt((static_cast<double>(v[3]) - v[1]) / v[0] * dv + v[1]);
  e.m_nWorkB = DoubleToInt((static_cast<double>(v[4]) - v[2]) / v[0] * dv + v[2]);
  return StepScrEffectTime();
}

// Width, count and time: the entry's row.
int cSceneGame::AdvanceShake(int bFrozen) {
  if (bFrozen) return 0;
  cScrEffect& e = m_ScrEffect;
  const std::int32_t* v = EntryValues(e);
  const double c = MulWrap(MulWrap(4, v[1]), v[2]) / static_cast<double>(MulWrap(kFramesPerTenth, v[0]));
  if (e.m_nWorkA == 0) {
    e.m_dShake += c;
    if (e.m_dShake >= v[1]) {
      e.m_dShake = v[1];
      e.m_nWorkA = 1;
    }
  } else {
    e.m_dShake -= c;
    if (e.m_dShake <= NegWrap(v[1])) {
      e.m_dShake = NegWrap(v[1]);
      e.m_nWorkA = 0;
    }
  }
  return StepScrEffectTime();
}

// The entry's row, through AdvanceShake.
int cSceneGame::ScrEffectShakeX(int bFrozen) {
  const double o = m_ScrEffect.m_dShake;
  TakeFrame(WorkImage1(), false);
  // Only the strip the shaken frame leaves uncovered is emptied.
  if (o > 0)
    DDFillRectPal(&sdBackBuffer, 0, 0, DoubleToInt(o + 1), kScreenH, kScrEffectEmptyColour);
  else if (o < 0)
    DDFillRectPal(&sdBackBuffer, DoubleToInt(o + kScreenW), 0, DoubleToInt(1 - o), kScreenH, kScrEffectEmptyColour);
  DrawOpaque([&] { DDBlt(&sdBackBuffer, DoubleToInt(o), 0, kScreenW, kScreenH, WorkImage1(), 0, 0, 0); });
  return AdvanceShake(bFrozen);
}

// The entry's row, through AdvanceShake.
int cSceneGame::ScrEffectShakeY(int bFrozen) {
  const double o = m_ScrEffect.m_dShake;
  TakeFrame(WorkImage1());
  DrawOpaque([&] { DDBlt(&sdBackBuffer, 0, DoubleToInt(o), kScreenW, kScreenH, WorkImage1(), 0, 0, 0); });
  return AdvanceShake(bFrozen);
}

// Parts: the entry's row.
int cSceneGame::ScrEffectSplitX(int bFrozen) {
  const int stripe = StripeOf(kScreenH, EntryValues(m_ScrEffect)[3]);
  const int t = DoubleToInt(m_ScrEffect.m_dValue);
  TakeFrame(WorkImage1());
  DrawOpaque([&] { DDBltSplit(&sdBackBuffer, 0, 0, kScreenW, kScreenH, stripe, t, WorkImage1(), 0, 0, 0, 0); });
  return StepScrEffect(bFrozen);
}

// Parts: the entry's row.
int cSceneGame::ScrEffectSplitY(int bFrozen) {
  const int stripe = StripeOf(kScreenW, EntryValues(m_ScrEffect)[3]);
  const int t = DoubleToInt(m_ScrEffect.m_dValue);
  TakeFrame(WorkImage1());
  DrawOpaque([&] { DDBltSplit(&sdBackBuffer, 0, 0, kScreenW, kScreenH, stripe, t, WorkImage1(), 0, 0, 0, 1); });
  return StepScrEffect(bFrozen);
}

// Count and roughness: the entry's row.
int cSceneGame::DrawWave(int bFrozen, int bColumns) {
  cScrEffect& e = m_ScrEffect;
  const std::int32_t* v = EntryValues(e);
  TakeFrame(WorkImage1());
  DrawOpaque([&] {
    DDBltWave(&sdBackBuffer, 0, 0, kScreenW, kScreenH, v[3], e.m_dValue, e.m_nWorkA, v[4], WorkImage1(), 0, 0, 0,
              bColumns);
  });
  if (bFrozen) return 0;
  if (++e.m_nWorkA >= 360) e.m_nWorkA = 0;
  return StepScrEffect(bFrozen);
}

// The entry's row, through DrawWave.
int cSceneGame::ScrEffectWaveX(int bFrozen) { return DrawWave(bFrozen, 0); }

int cSceneGame::ScrEffectWaveY(int bFrozen) { return DrawWave(bFrozen, 1); }

// Interval: the forward row; time: the entry's row.
int cSceneGame::ScrEffectBlink(int bFrozen) {
  cScrEffect& e = m_ScrEffect;
  // The hidden phase shows the backgrounds only.
  if (e.m_nWorkB == 0) {
    DrawBackgrounds(&sdBackBuffer, 0);
    DrawBackgrounds(&sdBackBuffer, 1);
  }
  if (e.m_nWorkA >= ForwardRow(e).m_anParam[1]) {
    e.m_nWorkA = 0;
    e.m_nWorkB = !e.m_nWorkB;
  }
  if (bFrozen) return 0;
  e.m_nWorkA = AddWrap(e.m_nWorkA, 1);
  return StepScrEffectTime();
}

// The entry's row, through StepScrEffect.
int cSceneGame::ScrEffectRotate(int bFrozen) {
  const int t = DoubleToInt(m_ScrEffect.m_dValue);
  TakeFrame(WorkImage2());
  DrawOpaque([&] {
    DDBltRotate(&sdBackBuffer, kScreenW / 2, kScreenH / 2, kScreenW, kScreenH, kScreenW / 2, kScreenH / 2, t,
                WorkImage2(), 0, 0, 0);
  });
  return StepScrEffect(bFrozen);
}

// Roughness: the entry's row.
int cSceneGame::ScrEffectCircle(int bFrozen) {
  const cHero& hero = m_World.m_vHero[0];
  const int hx = hero.ScreenCenterX(), hy = hero.ScreenCenterY();
  const int t = DoubleToInt(m_ScrEffect.m_dValue);
  const int roughness = EntryValues(m_ScrEffect)[3];
  TakeFrame(WorkImage1());
  DrawOpaque([&] {
    DDBltCircle(&sdBackBuffer, hx, hy, FartherEdge(hx, kScreenW), FartherEdge(hy, kScreenH), t, roughness,
                WorkImage1(), hx, hy, 0);
  });
  return StepScrEffect(bFrozen);
}

// The entry's row, through StepScrEffect.
int cSceneGame::ScrEffectEnlarge(int bFrozen) {
  const cHero& hero = m_World.m_vHero[0];
  const int hx = hero.ScreenCenterX(), hy = hero.ScreenCenterY();
  const double s = m_ScrEffect.m_dValue * 0.0015625;
  if (s >= 1) {
    // The part of the frame around the hero, stretched over the screen.
    const double w = kScreenW / s, h = kScreenH / s;
    auto sourceStart = [](int nCentre, double dSize, int nExtent) {
      const int start = DoubleToInt(nCentre - dSize * 0.5);
      if (AddWrap(start, DoubleToInt(dSize)) >= nExtent) return DoubleToInt(nExtent - dSize);
      return start < 0 ? 0 : start;
    };
    const int sx = sourceStart(hx, w, kScreenW), sy = sourceStart(hy, h, kScreenH);
    TakeFrame(pLargeWork, false);
    DrawOpaque([&] {
      DDBltStretch(&sdBackBuffer, 0, 0, kScreenW, kScreenH, pLargeWork, sx, sy, DoubleToInt(w), DoubleToInt(h), 1);
    });
  } else {
    const double w = s * kScreenW, h = s * kScreenH;
    TakeFrame(pLargeWork);
    DrawOpaque([&] {
      DDBltStretch(&sdBackBuffer, DoubleToInt((kScreenW - w) * 0.5), DoubleToInt((kScreenH - h) * 0.5),
                   DoubleToInt(w), DoubleToInt(h), pLargeWork, 0, 0, kScreenW, kScreenH, 1);
    });
  }
  return StepScrEffect(bFrozen);
}

// Offset: the entry's row.
int cSceneGame::ScrEffectLens(int bFrozen) {
  const cHero& hero = m_World.m_vHero[0];
  const std::int32_t* v = EntryValues(m_ScrEffect);
  const int lx = AddWrap(hero.ScreenCenterX(), v[3]), ly = AddWrap(hero.ScreenCenterY(), v[4]);
  const double reach = std::max(FartherEdge(lx, kScreenW), FartherEdge(ly, kScreenH));
  const int radius = DoubleToInt(dSqrt2 * reach);
  const int t = DoubleToInt(m_ScrEffect.m_dValue);
  TakeFrame(WorkImage2());
  DrawOpaque([&] { DDBltLens(&sdBackBuffer, lx, ly, radius, t, WorkImage2(), lx, ly, 0, 0, nullptr); });
  return StepScrEffect(bFrozen);
}

// The entry's row, through StepScrEffect.
int cSceneGame::ScrEffectMosaic(int bFrozen) {
  const int t = DoubleToInt(m_ScrEffect.m_dValue);
  TakeFrame(WorkImage2());
  DrawOpaque([&] { DDBltMosaic(&sdBackBuffer, 0, 0, kScreenW, kScreenH, t, WorkImage2(), 0, 0, 0, nullptr); });
  return StepScrEffect(bFrozen);
}
