// The 17 ways of drawing a chara: plainly, or through the blit of its running chara effect at the
// effect's current value.
#include "play/CharaDrawModes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/Int32.h"
#include "foundation/Numbers.h"
#include "media/gfx/AlphaBlit.h"
#include "media/gfx/Blit.h"
#include "media/gfx/BlurBlit.h"
#include "media/gfx/ColorChangeBlit.h"
#include "media/gfx/DrawLayer.h"
#include "media/gfx/EffectBlit.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/LensBlit.h"
#include "media/gfx/MosaicBlit.h"
#include "media/gfx/PaletteOps.h"
#include "media/gfx/RenderState.h"
#include "media/gfx/RotateBlit.h"
#include "play/Chara.h"
#include "play/GameOptions.h"
#include "play/GfxSource.h"
#include "project/Database.h"

namespace {

constexpr int kAddOp = 7;  // the blend pairs' add operation

// The chara's place and sizes, and where an effect blit reads the chara from.
struct MODEVIEW {
  int nX, nY, nW, nH;   // the graphic on the screen
  int nW0, nH0;         // its size at scale 1
  int nScale;           // the chara's scale
  int nSrcScale;        // the scale the sheet cell is drawn at
  bool bScaled;
  DDSURFACEDATA* pSrc;  // the sheet, or the effect work surface a scaled chara is drawn into
  int nSX, nSY;
  int nMul;             // distances of the effect: times the scale when read from the work surface
  int anBlend[2];
  const int* pBlend;    // the tint as a blend pair, or null
};

MODEVIEW ViewOf(const cChara& chara, const GFXSRC& src) {
  MODEVIEW v{};
  v.nX = chara.m_HitBox.nLeft;
  v.nY = chara.m_HitBox.nTop;
  v.nW = chara.m_HitBox.nWidth;
  v.nH = chara.m_HitBox.nHeight;
  v.nW0 = chara.m_HitBox.nBaseWidth;
  v.nH0 = chara.m_HitBox.nBaseHeight;
  v.nScale = chara.GetScale();
  v.nSrcScale = src.CellScale();
  v.bScaled = src.IsStretchedAt(v.nScale);
  v.pSrc = src.pNormal;
  v.nSX = src.nX;
  v.nSY = src.nY;
  v.nMul = 1;
  v.anBlend[0] = src.nBlendColor;
  v.anBlend[1] = src.nColorOp;
  v.pBlend = src.bBlend ? v.anBlend : nullptr;
  return v;
}

const cDbKindEffect& RowOf(const cChara& chara) {
  static const cDbKindEffect kNone;
  return chara.m_Effect.m_pRow ? *chara.m_Effect.m_pRow : kNone;
}

// Value n of the running effect's row (values[3] and [4] are the kind's own settings).
int RowValue(const cChara& chara, int n) { return RowOf(chara).m_anParam[n]; }

// The effect advances a drawn frame unless the frame is frozen; 1 when it has ended.
int Advance(cChara& chara, int bFrozen) { return bFrozen ? 0 : chara.m_Effect.Step(); }

bool UnlayeredEffects() { return !lpDTCon || OptUnlayeredEffects(); }

// A scaled chara is drawn into the effect work surface first, the effect then reading it at
// (0, 0) with its distances multiplied by the scale; Direct3D does this outside the layer.
void UseWorkSurface(cChara& chara, MODEVIEW& v, const GFXSRC& src) {
  if (!UnlayeredEffects()) DDPauseLayer();
  chara.RenderToWork(pEffectWork, src);
  if (!UnlayeredEffects()) DDResumeLayer();
  v.pSrc = pEffectWork;
  v.nSX = v.nSY = 0;
  v.nMul = v.nScale;
}

// The tint around a blit straight from the sheet.
class cTintScope {
 public:
  explicit cTintScope(const GFXSRC& src, bool bDirect = true) : m_bOn(bDirect && src.bBlend != 0) {
    if (!m_bOn) return;
    DDSetBltColor(static_cast<D3DCOLOR>(src.nBlendColor));
    DDSetColorOp(static_cast<D3DTEXTUREOP>(src.nColorOp));
  }
  ~cTintScope() {
    if (!m_bOn) return;
    DDResetBltColor();
    DDResetColorOp();
  }
  cTintScope(const cTintScope&) = delete;
  cTintScope& operator=(const cTintScope&) = delete;

 private:
  bool m_bOn;
};

void DrawPlain(cChara& chara, DDSURFACEDATA* pTarget, const GFXSRC& src) {
  const MODEVIEW v = ViewOf(chara, src);
  if (!v.bScaled) {
    if (src.bBlend)
      DDBltBlend(pTarget, v.nX, v.nY, v.nW, v.nH, src.pNormal, src.nX, src.nY, 1, v.anBlend);
    else
      DDBlt(pTarget, v.nX, v.nY, v.nW, v.nH, src.pNormal, src.nX, src.nY, 1);
    return;
  }
  const int sw = v.nSrcScale * v.nW0;
  const int sh = v.nSrcScale * v.nH0;
  if (src.bBlend)
    DDBltStretchBlend(pTarget, v.nX, v.nY, v.nW, v.nH, src.pNormal, src.nX, src.nY, sw, sh, 1, v.anBlend);
  else
    DDBltStretch(pTarget, v.nX, v.nY, v.nW, v.nH, src.pNormal, src.nX, src.nY, sw, sh, 1);
}

int ModePlain(cChara& chara, DDSURFACEDATA* pTarget, const GFXSRC& src, int, int bDraw) {
  if (bDraw) DrawPlain(chara, pTarget, src);
  return 0;
}

// The common frame of the effect blits: the view, the work surface of a scaled chara and the
// tint of an unscaled one around the blit, then the advance.
template <class BLIT>
int EffectMode(cChara& chara, DDSURFACEDATA* pTarget, const GFXSRC& src, int bFrozen, int bDraw, BLIT blit) {
  if (bDraw) {
    MODEVIEW v = ViewOf(chara, src);
    if (v.bScaled) {
      UseWorkSurface(chara, v, src);
      blit(v);
    } else {
      const cTintScope tint(src);
      blit(v);
    }
  }
  return Advance(chara, bFrozen);
}

int ModeBurst(cChara& chara, DDSURFACEDATA* pTarget, const GFXSRC& src, int bFrozen, int bDraw) {
  const double value = chara.m_Effect.m_dValue;
  return EffectMode(chara, pTarget, src, bFrozen, bDraw, [&](const MODEVIEW& v) {
    DDBltBurst(pTarget, v.nX, v.nY, v.nW, v.nH, v.pSrc, v.nSX, v.nSY, DoubleToInt(v.nMul * value), 1);
  });
}

int SplitMode(cChara& chara, DDSURFACEDATA* pTarget, const GFXSRC& src, int bFrozen, int bDraw, int bColumns) {
  const double value = chara.m_Effect.m_dValue;
  // A damaged row without a count is drawn as one stripe.
  const int count = std::max(RowValue(chara, 3), 1);
  return EffectMode(chara, pTarget, src, bFrozen, bDraw, [&](const MODEVIEW& v) {
    const int stripe = (v.nH + count - 1) / count;
    DDBltSplit(pTarget, v.nX, v.nY, v.nW, v.nH, stripe, DoubleToInt(v.nMul * value), v.pSrc, v.nSX, v.nSY, 1,
               bColumns);
  });
}

int ModeSplitRows(cChara& c, DDSURFACEDATA* t, const GFXSRC& s, int f, int d) { return SplitMode(c, t, s, f, d, 0); }
int ModeSplitColumns(cChara& c, DDSURFACEDATA* t, const GFXSRC& s, int f, int d) { return SplitMode(c, t, s, f, d, 1); }

int WaveMode(cChara& chara, DDSURFACEDATA* pTarget, const GFXSRC& src, int bFrozen, int bDraw, int bColumns) {
  const double value = chara.m_Effect.m_dValue;
  std::int32_t& phase = chara.m_Effect.m_nWork[0];
  return EffectMode(chara, pTarget, src, bFrozen, bDraw, [&](const MODEVIEW& v) {
    DDBltWave(pTarget, v.nX, v.nY, v.nW, v.nH, RowValue(chara, 3), v.nMul * value, phase, v.nMul * RowValue(chara, 4),
              v.pSrc, v.nSX, v.nSY, 1, bColumns);
    if (!bFrozen && ++phase == 360) phase = 0;
  });
}

int ModeWaveRows(cChara& c, DDSURFACEDATA* t, const GFXSRC& s, int f, int d) { return WaveMode(c, t, s, f, d, 0); }
int ModeWaveColumns(cChara& c, DDSURFACEDATA* t, const GFXSRC& s, int f, int d) { return WaveMode(c, t, s, f, d, 1); }

// The blink of modes 6 and 14: the count is tested against the interval, the toggle flips, then
// the count goes on.
void CountBlink(cChara& chara, int bFrozen) {
  std::int32_t& count = chara.m_Effect.m_nWork[0];
  std::int32_t& shown = chara.m_Effect.m_nWork[1];
  if (count >= RowValue(chara, 1)) {
    count = 0;
    shown = !shown;
  }
  if (!bFrozen) ++count;
}

int ModeBlink(cChara& chara, DDSURFACEDATA* pTarget, const GFXSRC& src, int bFrozen, int bDraw) {
  if (bDraw) {
    if (chara.m_Effect.m_nWork[1] == 1) DrawPlain(chara, pTarget, src);
    CountBlink(chara, bFrozen);
  }
  return Advance(chara, bFrozen);
}

// Rotation about the graphic's centre.
int ModeRotateB(cChara& chara, DDSURFACEDATA* pTarget, const GFXSRC& src, int bFrozen, int bDraw) {
  const int angle = DoubleToInt(chara.m_Effect.m_dValue);
  return EffectMode(chara, pTarget, src, bFrozen, bDraw, [&](const MODEVIEW& v) {
    DDBltRotate(pTarget, v.nX + v.nW / 2, v.nY + v.nH / 2, v.nW, v.nH, v.nW / 2, v.nH / 2, angle, v.pSrc, v.nSX,
                v.nSY, 1);
  });
}

// Rotation as B, except that a scaled chara in DirectDraw is turned in a square work surface
// first.
int ModeRotateA(cChara& chara, DDSURFACEDATA* pTarget, const GFXSRC& src, int bFrozen, int bDraw) {
  const MODEVIEW view = ViewOf(chara, src);
  if (!bDraw || lpDTCon || !view.bScaled) return ModeRotateB(chara, pTarget, src, bFrozen, bDraw);
  const int sw = view.nSrcScale * view.nW0;
  const int sh = view.nSrcScale * view.nH0;
  const int side = DoubleToInt(sw * dSqrt2);
  DDFillRectPal(pLargeWork, 0, 0, side, side, 0);
  DDBltRotate(pLargeWork, side / 2, side / 2, sw, sh, sw / 2, sh / 2, DoubleToInt(chara.m_Effect.m_dValue),
              src.pNormal, src.nX, src.nY, 1);
  const int shown = DoubleToInt(dSqrt2 * view.nW);
  DDBltStretch(pTarget, view.nX + view.nW / 2 - shown / 2, view.nY + view.nH / 2 - shown / 2, shown, shown,
               pLargeWork, 0, 0, side, side, 1);
  return Advance(chara, bFrozen);
}

int ModeRotateDepth(cChara& chara, DDSURFACEDATA* pTarget, const GFXSRC& src, int bFrozen, int bDraw) {
  if (bDraw) {
    const MODEVIEW v = ViewOf(chara, src);
    const cTintScope tint(src);
    DDBltRotateDepth(pTarget, v.nX, v.nY, v.nW, v.nH, src.pNormal, src.nX, src.nY, src.pMirror, src.nX, src.nY,
                     v.nSrcScale * v.nW0, v.nSrcScale * v.nH0, 1, DoubleToInt(chara.m_Effect.m_dValue), 0);
  }
  return Advance(chara, bFrozen);
}

int ModeCircle(cChara& chara, DDSURFACEDATA* pTarget, const GFXSRC& src, int bFrozen, int bDraw) {
  if (bDraw) {
    MODEVIEW v = ViewOf(chara, src);
    // Only an unscaled chara in DirectDraw is cut straight from its sheet.
    const bool direct = !v.bScaled && !lpDTCon;
    if (!direct) UseWorkSurface(chara, v, src);
    const int scale = v.bScaled ? v.nScale : 1;
    const cTintScope tint(src, direct);
    DDBltCircle(pTarget, v.nX + v.nW / 2, v.nY + v.nH / 2, v.nW / 2, v.nH / 2,
                DoubleToInt(scale * chara.m_Effect.m_dValue), scale * RowValue(chara, 3), v.pSrc, v.nSX + v.nW / 2,
                v.nSY + v.nH / 2, 1);
  }
  return Advance(chara, bFrozen);
}

// Halving that rounds down, for negative growth too.
int HalfDown(int n) { return n >= 0 ? n / 2 : -((-n + 1) / 2); }

int ModeEnlarge(cChara& chara, DDSURFACEDATA* pTarget, const GFXSRC& src, int bFrozen, int bDraw) {
  const double value = chara.m_Effect.m_dValue;
  return EffectMode(chara, pTarget, src, bFrozen, bDraw, [&](const MODEVIEW& v) {
    const int growth = v.bScaled ? HalfDown(DoubleToInt((value - 32) * v.nScale)) : DoubleToInt(value - 32);
    const int shift = HalfDown(growth);
    DDBltStretch(pTarget, v.nX - shift, v.nY - shift, v.nW + growth, v.nH + growth, v.pSrc, v.nSX, v.nSY, v.nW, v.nH,
                 1);
  });
}

int ModeLens(cChara& chara, DDSURFACEDATA* pTarget, const GFXSRC& src, int bFrozen, int bDraw) {
  if (bDraw) {
    const MODEVIEW v = ViewOf(chara, src);
    const int scale = v.nScale;
    const int dx = RowValue(chara, 3) * scale;
    const int dy = RowValue(chara, 4) * scale;
    const int radius = DoubleToInt(dSqrt2 * (std::max(std::abs(dx), std::abs(dy)) + v.nW / 2));
    // The graphic is laid into the large work surface so that the lens's centre is the middle
    // of a cleared square of twice its radius.
    if (!UnlayeredEffects()) DDPauseLayer();
    DDFillRectPal(pLargeWork, 0, 0, 2 * radius, 2 * radius, 0);
    const int left = radius - v.nW / 2 - dx;
    const int top = radius - v.nH / 2 - dy;
    if (src.bBlend) {
      // The lens itself can only add a colour: a tinted graphic is composed in the effect work
      // surface first, with every colour operation.
      chara.RenderTintToWork(pEffectWork, src);
      DDBlt(pLargeWork, left, top, v.nW, v.nH, pEffectWork, 0, 0, 1);
    } else if (v.bScaled) {
      DDBltStretch(pLargeWork, left, top, v.nW, v.nH, src.pNormal, src.nX, src.nY, v.nSrcScale * v.nW0,
                   v.nSrcScale * v.nH0, 1);
    } else {
      DDBlt(pLargeWork, left, top, v.nW, v.nH, src.pNormal, src.nX, src.nY, 1);
    }
    if (!UnlayeredEffects()) DDResumeLayer();
    const int depth = DoubleToInt(chara.m_Effect.m_dValue) * (v.bScaled ? scale : 1);
    DDBltLens(pTarget, v.nX + v.nW / 2 + dx, v.nY + v.nH / 2 + dy, radius, depth, pLargeWork, radius, radius, 1, 0,
              nullptr);
  }
  return Advance(chara, bFrozen);
}

int ModeColorChange(cChara& chara, DDSURFACEDATA* pTarget, const GFXSRC& src, int bFrozen, int bDraw) {
  const int level = DoubleToInt(chara.m_Effect.m_dValue);
  const auto colour = static_cast<std::uint8_t>(RowValue(chara, 3));
  return EffectMode(chara, pTarget, src, bFrozen, bDraw, [&](const MODEVIEW& v) {
    DDBltColorChange(pTarget, v.nX, v.nY, v.nW, v.nH, v.pSrc, v.nSX, v.nSY, 1, nullptr, aBlendTable, colour, level,
                     v.pBlend);
  });
}

int ModeHalf(cChara& chara, DDSURFACEDATA* pTarget, const GFXSRC& src, int bFrozen, int bDraw) {
  if (bDraw) {
    if (chara.m_Effect.m_nWork[1] == 0) {
      MODEVIEW v = ViewOf(chara, src);
      if (lpDTCon && !OptUnlayeredEffects()) {
        // Under the Direct3D layer every chara goes through the work surface.
        DDPauseLayer();
        DDFillRectPal(pEffectWork, 0, 0, v.nW, v.nH, 0);
        chara.RenderToWork(pEffectWork, src);
        DDResumeLayer();
        v.pSrc = pEffectWork;
        v.nSX = v.nSY = 0;
      } else if (v.bScaled || (lpDTCon && src.bBlend)) {
        if (v.bScaled)
          chara.RenderToWork(pEffectWork, src);
        else
          chara.RenderTintToWork(pEffectWork, src);
        v.pSrc = pEffectWork;
        v.nSX = v.nSY = 0;
      }
      DDBltHalf(pTarget, v.nX, v.nY, v.nW, v.nH, v.pSrc, v.nSX, v.nSY, 1, aBlendTable);
    }
    CountBlink(chara, bFrozen);
  }
  return Advance(chara, bFrozen);
}

int ModeMosaic(cChara& chara, DDSURFACEDATA* pTarget, const GFXSRC& src, int bFrozen, int bDraw) {
  const int size = DoubleToInt(chara.m_Effect.m_dValue);
  return EffectMode(chara, pTarget, src, bFrozen, bDraw, [&](const MODEVIEW& v) {
    DDBltMosaic(pTarget, v.nX, v.nY, v.nW, v.nH, size, v.pSrc, v.nSX, v.nSY, 1, v.pBlend);
  });
}

int ModeBlur(cChara& chara, DDSURFACEDATA* pTarget, const GFXSRC& src, int bFrozen, int bDraw) {
  const int radius = DoubleToInt(chara.m_Effect.m_dValue);
  return EffectMode(chara, pTarget, src, bFrozen, bDraw, [&](const MODEVIEW& v) {
    // An 8-bit screen cannot average colours: the chara darkens instead.
    if (nScreenBpp == 8)
      DDBltColorChange(pTarget, v.nX, v.nY, v.nW, v.nH, v.pSrc, v.nSX, v.nSY, 1, nullptr, aBlendTable, 31, radius,
                       v.pBlend);
    else
      DDBltBlur(pTarget, v.nX, v.nY, v.nW, v.nH, radius, radius, v.pSrc, v.nSX, v.nSY, 1, v.pBlend);
  });
}

}  // namespace

const CHARADRAWMODE pfnCharaDrawMode[kCharaDrawModes] = {
    ModePlain,        // 0
    ModeBurst,        // 1 "破裂"
    ModeSplitRows,    // 2 "分割（横）"
    ModeSplitColumns, // 3 "分割（縦）"
    ModeWaveRows,     // 4 "波（横）"
    ModeWaveColumns,  // 5 "波（縦）"
    ModeBlink,        // 6 "点滅"
    ModeRotateA,      // 7 "回転A"
    ModeRotateB,      // 8 "回転B"
    ModeRotateDepth,  // 9 "回転（奥）"
    ModeCircle,       // 10 "円"
    ModeEnlarge,      // 11 "拡大"
    ModeLens,         // 12 "レンズ"
    ModeColorChange,  // 13 "色変化"
    ModeHalf,         // 14 "半透明"
    ModeMosaic,       // 15 "モザイク"
    ModeBlur,         // 16 "ぼかし"
};
