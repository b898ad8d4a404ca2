/*
 * Builds the raw pixel values that the effect tests expect for the live drawing mode, and a scene
 * that owns a canvas and a source surface. The free functions read the mode's globals and pick
 * values by Direct3D or DirectDraw and by screen depth. cEffectScene fills its canvas with
 * Background() on construction. Tests then call MakeSource, blit, and compare Picture() against
 * Expected().
 */
#include "EffectTestSupport.h"

#include "media/gfx/GfxState.h"
#include "media/gfx/PixelEffect.h"
#include "media/gfx/Surface.h"

using namespace gfx_test;

namespace effect_test {

// Example: i = 0 in 32-bit DirectDraw gives r 0x11, g 0x29, b 0x49, so 0x00112949. In Direct3D the
// top alpha byte or bit is set so the pixel counts as opaque.
std::uint32_t Distinct(int i) {
  const std::uint32_t r = (i * 53 + 17) & 255, g = (i * 97 + 41) & 255, b = (i * 29 + 73) & 255;
  const std::uint32_t r5 = (i * 7 + 3) & 31, g5 = (i * 11 + 5) & 31, b5 = (i * 13 + 9) & 31;
  if (lpDTCon) return nScreenBpp == 32 ? 0xFF000000u | r << 16 | g << 8 | b : 0x8000u | r5 << 10 | g5 << 5 | b5;
  switch (nScreenBpp) {
    case 32:
      return r << 16 | g << 8 | b;
    case 16:
      return r5 << 11 | ((i * 11 + 5) & 63) << 5 | b5;
    default:
      return static_cast<std::uint32_t>(i + 1);
  }
}

std::uint32_t SourceRaw(int number) {
  if (number == kKey) return dwTransmit;
  if (number != kClear) return Distinct(number);
  // In Direct3D a clear pixel has alpha 0 (32-bit) or the top bit clear (0x1234). DirectDraw
  // leaves out only the key.
  if (lpDTCon) return nScreenBpp == 32 ? 0x00123456u : 0x1234u;
  return dwTransmit;
}

std::uint32_t Background() {
  if (lpDTCon) return nScreenBpp == 32 ? 0xFF0A0B0Cu : bWindow ? 0x8421u : 0x4208u;
  switch (nScreenBpp) {
    case 32:
      return 0x5A0A0B0Cu;
    case 16:
      return 0x4208u;
    default:
      return 200;
  }
}

// Widens only in 16-bit full-screen Direct3D, the same case in which the scene draws on
// sdBackBuffer.
std::uint32_t OnCanvas(std::uint32_t p) { return lpDTCon && nScreenBpp == 16 && !bWindow ? Texel16ToScreen(p) : p; }

cEffectScene::cEffectScene(const GFXMODE& mode, int canvasWidth, int canvasHeight)
    : m_session(mode),
      m_nWidth(canvasWidth),
      m_nHeight(canvasHeight),
      m_bBackBuffer(mode.bUseD3D && mode.bpp == 16 && !mode.bWindow) {
  // With the back buffer, Canvas() returns sdBackBuffer, so m_canvas is never made.
  if (!m_bBackBuffer)
    MakeRawSurface(&m_canvas, canvasWidth, canvasHeight, std::vector<std::uint32_t>(canvasWidth * canvasHeight));
  SetCanvas(std::vector<std::uint32_t>(static_cast<std::size_t>(canvasWidth) * canvasHeight, Background()));
}

cEffectScene::~cEffectScene() {
  DDReleaseSurface(&m_source);
  DDReleaseSurface(&m_canvas);
}

void cEffectScene::MakeSource(int w, int h, const std::vector<int>& numbers, bool bSystem) {
  std::vector<std::uint32_t> raw;
  for (int n : numbers) raw.push_back(SourceRaw(n));
  MakeRawSurface(&m_source, w, h, raw, bSystem);
}

void cEffectScene::SetCanvas(const std::vector<std::uint32_t>& raw) {
  for (std::size_t k = 0; k < raw.size(); ++k)
    Canvas()->Surface()->SetPixel(static_cast<int>(k % m_nWidth), static_cast<int>(k / m_nWidth), raw[k]);
}

DDSURFACEDATA* cEffectScene::Canvas() { return m_bBackBuffer ? &sdBackBuffer : &m_canvas; }

std::vector<std::uint32_t> cEffectScene::Picture() const {
  return RawRect(m_bBackBuffer ? sdBackBuffer : m_canvas, 0, 0, m_nWidth, m_nHeight);
}

std::vector<std::uint32_t> cEffectScene::Expected(const std::vector<int>& numbers) const {
  std::vector<std::uint32_t> out;
  // kBack and kZero are matched first, so only numbers 0 and up reach Distinct.
  for (int n : numbers) out.push_back(n == kBack ? Background() : n == kZero ? 0u : OnCanvas(Distinct(n)));
  return out;
}

}  // namespace effect_test
