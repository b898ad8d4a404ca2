#pragma once
// A scene for the per-pixel effect blits in one drawing mode: a canvas filled with a background
// (the top-left corner of the full-screen back buffer in 16-bit full-screen Direct3D, else a
// render target or a DirectDraw surface) and a source of distinct pixels (a system-memory texture
// in Direct3D), both described by pixel numbers.
#include <cstdint>
#include <vector>

#include "GfxTestSupport.h"

namespace effect_test {

// Pixel numbers of a source: 0 and up are distinct opaque pixels; these are the others.
constexpr int kClear = -1;  // left out by the transparency tests (Direct3D: bits or alpha; DirectDraw: the key)
constexpr int kKey = -2;    // the transparent colour dwTransmit itself
// Pixel numbers of an expected canvas besides source pixels.
constexpr int kBack = -1;  // the background, untouched
constexpr int kZero = -2;  // all bits 0

// Raw pixels of the live mode: a distinct source pixel, the two transparent ones, the background.
std::uint32_t Distinct(int i);
std::uint32_t SourceRaw(int number);
std::uint32_t Background();
// A source pixel as the canvas holds it after a plain copy (widened on the 16-bit back buffer).
std::uint32_t OnCanvas(std::uint32_t p);

class cEffectScene {
 public:
  cEffectScene(const gfx_test::GFXMODE& mode, int canvasWidth, int canvasHeight);
  ~cEffectScene();
  cEffectScene(const cEffectScene&) = delete;
  cEffectScene& operator=(const cEffectScene&) = delete;

  // The source of w x h pixel numbers; bSystem false puts it in video memory in Direct3D.
  void MakeSource(int w, int h, const std::vector<int>& numbers, bool bSystem = true);
  // Sets canvas pixels from (0, 0) on, row by row in rows of the canvas width, to raw values.
  void SetCanvas(const std::vector<std::uint32_t>& raw);
  DDSURFACEDATA* Canvas();
  DDSURFACEDATA* Source() { return &m_source; }
  std::vector<std::uint32_t> Picture() const;
  // The raw canvas for pixel numbers: source numbers copied, kBack, kZero.
  std::vector<std::uint32_t> Expected(const std::vector<int>& numbers) const;

 private:
  gfx_test::cGfxSession m_session;
  DDSURFACEDATA m_canvas;
  DDSURFACEDATA m_source;
  int m_nWidth, m_nHeight;
  bool m_bBackBuffer;
};

}  // namespace effect_test
