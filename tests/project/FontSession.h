#pragma once
// The graphics library in DirectDraw 32-bit windowed mode over a fresh project folder that holds
// the window skin and the symbol sheet, with the three system fonts made: enough to draw menus
// and text boxes and to read their pixels.
#include <cstdint>
#include <vector>

#include "media/gfx/SurfaceData.h"
#include "support/TestSupport.h"

namespace project_test {

class cFontSession {
 public:
  cFontSession();
  ~cFontSession();
  cFontSession(const cFontSession&) = delete;
  cFontSession& operator=(const cFontSession&) = delete;

  bool Opened() const { return m_bOpened; }
  // A surface of width x height filled with palette number 0, released with the session.
  DDSURFACEDATA* Target(int width, int height);
  // The raw pixels of the skin, the frame and the background.
  std::uint32_t SkinPixel() const;
  std::uint32_t FramePixel() const;
  std::uint32_t BackgroundPixel() const;

 private:
  testing_support::cTempDir m_dir;
  testing_support::cScopedCurrentDir m_cwd;
  bool m_bOpened = false;
  std::vector<DDSURFACEDATA> m_vTargets;
};

// The rectangle of pixels that are not the background.
struct PAINTED {
  int nLeft = 0, nTop = 0, nRight = -1, nBottom = -1;  // inclusive
};
PAINTED PaintedRect(const DDSURFACEDATA& sd, std::uint32_t background);
// Every pixel of two surfaces of the same size is the same.
void ExpectSamePixels(const DDSURFACEDATA& actual, const DDSURFACEDATA& expected);

}  // namespace project_test
