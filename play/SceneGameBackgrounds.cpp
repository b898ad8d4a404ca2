// The stage's background layers: their automatic scroll and their drawing, tiled over the
// screen behind the objects or in front of them.
#include "foundation/Int32.h"
#include "media/gfx/Blit.h"
#include "media/gfx/DrawLayer.h"
#include "media/gfx/Fill.h"
#include "play/SceneGame.h"
#include "project/SystemBitmaps.h"
#include "stagedata/Stage.h"

namespace {

constexpr int kBackgroundSlots = 8;
constexpr int kMaxTiles = 1000;
constexpr std::uint32_t kEmptyColour = 16;

// The surface of background slot i; null for a slot beyond the eight or one without an image.
DDSURFACEDATA* SlotSurface(int i) {
  if (i >= kBackgroundSlots) return nullptr;
  DDSURFACEDATA& surface = sdSystem[SYSBMP_BACKGROUND_FIRST + i];
  return surface.Surface() && surface.nWidth > 0 && surface.nHeight > 0 ? &surface : nullptr;
}

// Moves an offset by a speed and wraps it once into [0, size).
void ScrollOffset(double& dOffset, double dSpeed, int nSize) {
  dOffset -= dSpeed;
  if (dOffset < 0)
    dOffset += nSize;
  else if (dOffset >= nSize)
    dOffset -= nSize;
}

// ox mod w, made non-negative.
int WrapInto(int n, int size) {
  const int r = n % size;
  return r < 0 ? r + size : r;
}

// The image tiled over the screen from source position (ox, oy), wrapped into the image.
void TileImage(DDSURFACEDATA* pTarget, DDSURFACEDATA& image, int ox, int oy, int flags) {
  const int w = image.nWidth;
  const int h = image.nHeight;
  DDBeginLayer(0);
  int srcY = WrapInto(oy, h);
  for (int y = 0, rows = 0; y < 480 && rows < kMaxTiles; ++rows) {
    const int height = h - srcY;
    int srcX = WrapInto(ox, w);
    for (int x = 0, columns = 0; x < 640 && columns < kMaxTiles; ++columns) {
      const int width = w - srcX;
      DDBlt(pTarget, x, y, width, height, &image, srcX, srcY, flags);
      x += width;
      srcX = 0;
    }
    y += height;
    srcY = 0;
  }
  DDEndLayer();
}

}  // namespace

void cSceneGame::ScrollBackgrounds() {
  if (Phase() == PHASE_PAUSE_MENU) return;
  cVector<cBackground>& layers = stgPlay.m_vBackground;
  for (int i = 0; i < layers.Count(); ++i) {
    cBackground& layer = layers[i];
    const DDSURFACEDATA* image = SlotSurface(i);
    if (layer.m_bAutoScrollX) ScrollOffset(layer.m_dOffsetX, layer.m_dAutoSpeedX, image ? image->nWidth : 0);
    if (layer.m_bAutoScrollY) ScrollOffset(layer.m_dOffsetY, layer.m_dAutoSpeedY, image ? image->nHeight : 0);
  }
}

void cSceneGame::DrawBackgrounds(DDSURFACEDATA* pTarget, int nLayer) {
  const cVector<cBackground>& layers = stgPlay.m_vBackground;
  const int marginX = MulWrap(m_ScrollX.m_nMargin, 32);
  const int marginY = MulWrap(m_ScrollY.m_nMargin, 32);
  // The view's x is rounded, its y truncated.
  const int sx = SubWrap(DoubleToInt(m_ScrollX.m_dPos + 0.5), marginX);
  const int sy = SubWrap(DoubleToInt(m_ScrollY.m_dPos), marginY);
  int drawn = 0;
  for (int i = 0; i < layers.Count(); ++i) {
    const cBackground& layer = layers[i];
    if (layer.m_nLayer != nLayer || !layer.m_bVisible) continue;
    if (layer.m_bFill) {
      DDFillRectPal(pTarget, 0, 0, 640, 480, static_cast<std::uint32_t>(layer.m_nFillColor));
      ++drawn;
      continue;
    }
    DDSURFACEDATA* image = SlotSurface(i);
    if (!image) continue;
    const int ox = DoubleToInt(sx * layer.m_dFactorX + (layer.m_bAutoScrollX ? layer.m_dOffsetX : 0.0));
    const int oy = DoubleToInt(sy * layer.m_dFactorY + (layer.m_bAutoScrollY ? layer.m_dOffsetY : 0.0));
    // The first layer behind the objects covers the screen: it needs no transparent colour.
    TileImage(pTarget, *image, ox, oy, nLayer == 0 && drawn == 0 ? 0 : 1);
    ++drawn;
  }
  if (nLayer == 0 && drawn == 0) DDFillPal(pTarget, kEmptyColour);
}
