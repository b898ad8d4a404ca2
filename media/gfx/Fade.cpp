/*
 * Steps a whole-screen fade once per call by the sine of an angle; each direction and back end
 * keeps its own angle. DDFadeOut and DDFadeIn pick their angle and hand it to DrawFadeStep, which
 * draws at the current angle before the caller moves it. Direct3D darkens the back buffer with a
 * black quad. DirectDraw blends the 8-bit palette, or on deeper screens uses DDFade_UnPal to mix
 * the colour with the frame copied into sdDDWork at the fade's first step. After the final step
 * the angle goes back to its start, so the next fade begins afresh.
 */
#include "media/gfx/Fade.h"

#include <cmath>

#include "foundation/DebugLog.h"
#include "foundation/Numbers.h"
#include "media/gfx/Blit.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/PaletteOps.h"
#include "media/gfx/RenderState.h"
#include "media/gfx/SurfaceLock.h"

namespace {

// The fade angles in degrees; each fade returns its angle to the start when it finishes.
double dFadeOutD3D = 90.0;
double dFadeOutDD = 90.0;
double dFadeInD3D = 0.0;
double dFadeInDD = 0.0;

// Direct3D: the target darkened by a black quad of alpha 255 - s; false when it cannot be drawn.
bool DarkenBackBuffer(int s) {
  DDSURFACEDATA* target = &sdBackBuffer;
  DDRedirectBackBuffer(&target);
  if (!DDBeginScene() || !DDSetRenderTarget(0, target)) return false;
  SOFTSTAGE stage;
  stage.nColorOp = D3DTOP_SELECTARG2;
  stage.nColorArg2 = D3DTA_DIFFUSE;
  stage.nAlphaOp = D3DTOP_SELECTARG2;
  stage.nAlphaArg2 = D3DTA_DIFFUSE;
  // The quad's alpha is 255 - s: at s 255 (angle 90) its alpha is 0, and at s 0 it is opaque
  // black.
  SOFTQUAD quad{0, 0, target->nWidth, target->nHeight, 0, 0, target->nWidth, target->nHeight,
                static_cast<D3DCOLOR>(255 - s) << 24};
  lpDevice->DrawQuad(nullptr, quad, stage);
  return DDSetRenderTarget(0, &sdBackBuffer);
}

// DirectDraw: one step of the palette or picture fade at weight s.
void FadeDirectDraw(PALETTEENTRY* out, int first, int last, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                    const PALETTEENTRY* src, int s) {
  if (nScreenBpp == 8) {
    DDBlendPalette(out, first, last, s, r, g, b, src);
    // The entries are copied to the device palette only when lpDD exists and the range lies within
    // its 256 entries.
    if (lpDD && first >= 0 && last <= 255)
      for (int i = first; i <= last; ++i) lpDD->Palette()[i] = out[i];
  } else {
    DDFade_UnPal(&sdBackBuffer, s, r, g, b, &sdDDWork);
  }
}

void SaveFrame() {
  // Only deeper screens need the copy: DDFade_UnPal mixes from sdDDWork, while 8-bit fades work
  // from src.
  if (nScreenBpp != 8) DDBlt(&sdDDWork, 0, 0, sdDDWork.nWidth, sdDDWork.nHeight, &sdBackBuffer, 0, 0, 0);
}

}  // namespace

namespace {

// Draws the fade at its angle: the end flag first moves the angle to endAngle, and DirectDraw
// saves the frame when the angle stands at saveAngle. False when Direct3D cannot draw.
bool DrawFadeStep(double& angle, double saveAngle, double endAngle, PALETTEENTRY* out, int first, int last,
                  std::uint8_t r, std::uint8_t g, std::uint8_t b, const PALETTEENTRY* src, std::uint8_t bEnd) {
  // Direct3D scales the sine by 255 for the quad's alpha and saves no frame, since the quad
  // darkens whatever is already drawn.
  if (lpDTCon) {
    if (bEnd) angle = endAngle;
    return DarkenBackBuffer(static_cast<int>(std::sin(angle * kDegree) * 255.0));
  }
  // The frame is saved before bEnd moves the angle, so a fade ended on its first call still has a
  // frame to mix from; the weight is sine times 256, so 90 degrees gives 256, the saved frame
  // unchanged.
  if (angle == saveAngle) SaveFrame();
  if (bEnd) angle = endAngle;
  FadeDirectDraw(out, first, last, r, g, b, src, static_cast<int>(std::sin(angle * kDegree) * 256.0));
  return true;
}

}  // namespace

bool DDFadeOut(PALETTEENTRY* out, int first, int last, std::uint8_t r, std::uint8_t g, std::uint8_t b, double step,
               const PALETTEENTRY* src, std::uint8_t bEnd) {
  double& angle = lpDTCon ? dFadeOutD3D : dFadeOutDD;
  if (!DrawFadeStep(angle, 90.0, 0.0, out, first, last, r, g, b, src, bEnd)) return false;
  // With step 30 the calls draw at 90, 60, 30 and 0 degrees (DirectDraw weight 221 at 60), and
  // only the fourth returns true; a Direct3D failure returns false before the angle moves, so the
  // same step is tried again.
  if (angle > 0) {
    angle -= step;
    if (angle < 0) angle = 0;
    return false;
  }
  angle = 90.0;
  return true;
}

bool DDFadeIn(PALETTEENTRY* out, int first, int last, std::uint8_t r, std::uint8_t g, std::uint8_t b, double step,
              const PALETTEENTRY* src, std::uint8_t bEnd) {
  double& angle = lpDTCon ? dFadeInD3D : dFadeInDD;
  if (!DrawFadeStep(angle, 0.0, 90.0, out, first, last, r, g, b, src, bEnd)) return false;
  if (angle < 90.0) {
    angle += step;
    if (angle > 90.0) angle = 90.0;
    return false;
  }
  angle = 0.0;
  return true;
}

int DDFade_UnPal(DDSURFACEDATA* lpDst, int a, std::uint8_t r, std::uint8_t g, std::uint8_t b, DDSURFACEDATA* lpSaved) {
  if (lpDTCon) {
    // Direct3D has no saved-frame path here: it only logs and reports 1.
    DebugLog("D3DではDDFade_UnPalは未対応");
    return 1;
  }
  cSurfaceLock dst(lpDst), saved(lpSaved);
  if (!dst.IsLocked() || !saved.IsLocked()) return 0;
  // Only the area that both surfaces cover is written.
  const int w = std::min(dst.Width(), saved.Width()), h = std::min(dst.Height(), saved.Height());
  const std::uint32_t color[3] = {r, g, b};
  // a is the picture's weight: 256 leaves the saved value and 0 gives the colour c; with c 0,
  // value 200 and a 128 the result is (128 × 200) >> 8 = 100.
  const auto mix = [&](std::uint32_t c, std::uint32_t value) { return (c * (256 - a) + a * value) >> 8; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (dst.m_nBytes == 2) {
        const std::uint32_t p = saved.Row<std::uint16_t>(y)[x];
        const PIXELMASKS& m = pmTexture;
        const int shifts[3] = {m.nRShift, m.nGShift, m.nBShift}, masks[3] = {m.nRMask, m.nGMask, m.nBMask};
        std::uint32_t out = 0;
        for (int k = 0; k < 3; ++k) {
          const std::uint32_t mask = static_cast<std::uint32_t>(masks[k]);
          // 16-bit fields are widened to 0..255 through pmTexture, mixed and narrowed back: a
          // 5-bit 31 becomes 255, and a mixed 100 goes back as 100 × 31 / 255 = 12.
          const std::uint32_t c8 = ((p >> shifts[k]) & mask) * 255 / mask;
          out |= (mix(color[k], c8) * mask / 255) << shifts[k];
        }
        dst.Row<std::uint16_t>(y)[x] = static_cast<std::uint16_t>(out);
      } else if (dst.m_nBytes == 4) {
        const std::uint32_t p = saved.Row<std::uint32_t>(y)[x];
        // The destination's fourth byte is kept; surfaces of other pixel sizes are left untouched
        // and still return 1.
        const std::uint32_t keep = dst.Row<std::uint32_t>(y)[x] & 0xFF000000u;
        dst.Row<std::uint32_t>(y)[x] = keep | mix(r, p >> 16 & 255) << 16 | mix(g, p >> 8 & 255) << 8 | mix(b, p & 255);
      }
    }
  return 1;
}
