#include "play/ScreenColor.h"

#include <algorithm>

#include "foundation/Int32.h"
#include "media/gfx/AlphaBlit.h"
#include "media/gfx/ChangeColor.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Palette.h"
#include "media/gfx/PaletteOps.h"
#include "project/SystemBitmaps.h"
#include "stagedata/Tenths.h"

namespace {

constexpr std::int32_t kNoTint = 255;
constexpr int kColourScreenW = 640;
constexpr int kColourScreenH = 480;

// An 8-bit screen shows the palette blended toward the colour.
void ShowBlendedPalette(std::int32_t nLevel, std::uint8_t byRed, std::uint8_t byGreen, std::uint8_t byBlue) {
  DDBlendPalette(palScreen, 0, 255, nLevel, byRed, byGreen, byBlue, palBase);
  if (lpDD) std::copy(palScreen, palScreen + 256, lpDD->Palette().begin());
}

}  // namespace

void cScreenColor::Set(const cVector<std::int32_t>& vParam) {
  if (vParam[4]) {
    if (lpDTCon && !m_bRunning) return;
    if (!lpDTCon && nScreenBpp == 8 && !m_bColorSet) return;
  }
  m_byPrevRed = m_byRed;
  m_byPrevGreen = m_byGreen;
  m_byPrevBlue = m_byBlue;
  m_nPrevStrength = m_nStrength;
  m_nPrevLevel = m_nLevel;
  m_byRed = static_cast<std::uint8_t>(vParam[0]);
  m_byGreen = static_cast<std::uint8_t>(vParam[1]);
  m_byBlue = static_cast<std::uint8_t>(vParam[2]);
  m_nStrength = vParam[3];
  m_bReturn = vParam[4];
  m_nTime = MulWrap(vParam[5], kFramesPerTenth);
  m_bFlash = vParam[6];
  m_nRepeat = vParam[7];
  m_bRunning = 1;
  m_nCount = 0;
  m_nRepeatCount = 0;
  if (!m_bReturn) {
    m_nLevel = 0;
    m_bColorSet = 1;
    return;
  }
  // A return keeps the colour now shown and takes only the timing of the command.
  m_byRed = m_byPrevRed;
  m_byGreen = m_byPrevGreen;
  m_byBlue = m_byPrevBlue;
  m_nStrength = m_nPrevStrength;
  m_nLevel = m_nPrevLevel;
}

std::int32_t cScreenColor::FadeInLevel() const {
  const double fraction = m_nTime == 0 ? 1.0 : static_cast<double>(m_nCount) / m_nTime;
  return DoubleToInt(kNoTint - m_nStrength * 2.55 * fraction);
}

std::int32_t cScreenColor::ReturnLevel() const {
  if (m_nTime == 0) return kNoTint;
  return DoubleToInt(static_cast<double>(m_nCount) / m_nTime * (kNoTint - m_nPrevLevel) + m_nPrevLevel);
}

void cScreenColor::Tint(std::int32_t nLevel, std::uint8_t byRed, std::uint8_t byGreen, std::uint8_t byBlue) {
  if (lpDTCon->bVirBackBuffer) {
    // The colour plate of the tint while a screen effect draws through the virtual back buffer.
    DDSURFACEDATA* plate = &sdSystem[SYSBMP_WORK];
    DDFill(plate, 0xFF000000u | static_cast<std::uint32_t>(byRed) << 16 | static_cast<std::uint32_t>(byGreen) << 8 |
                      byBlue);
    DDBltAlpha(&sdBackBuffer, 0, 0, kColourScreenW, kColourScreenH, plate, 0, 0, 0, aBlendTable, nLevel);
    return;
  }
  DDChangeColor(&sdBackBuffer, 0, 0, kColourScreenW, kColourScreenH, nLevel, byRed, byGreen, byBlue);
}

void cScreenColor::Apply(int bFrozen) {
  if (!m_bRunning) return;
  if (lpDTCon) {
    ApplyDirect3D(bFrozen);
    return;
  }
  // A DirectDraw palette stands still while the game does; deeper screens have no palette.
  if (bFrozen) return;
  if (nScreenBpp != 8) {
    m_bRunning = 0;
    return;
  }
  ApplyPalette();
}

void cScreenColor::ApplyDirect3D(int bFrozen) {
  if (m_bFlash) {
    if (m_nCount >= m_nTime) {
      // The last frame of each flash shows no colour.
      m_nLevel = kNoTint;
      Tint(m_nLevel, m_byRed, m_byGreen, m_byBlue);
      if (bFrozen) return;
      m_nCount = 0;
      m_nRepeatCount = AddWrap(m_nRepeatCount, 1);
      if (m_nRepeatCount >= m_nRepeat) m_bRunning = 0;
      return;
    }
    m_nLevel = FadeInLevel();
    Tint(m_nLevel, m_byRed, m_byGreen, m_byBlue);
    if (!bFrozen) ++m_nCount;
    return;
  }
  if (m_bReturn) {
    m_nLevel = ReturnLevel();
    Tint(m_nLevel, m_byPrevRed, m_byPrevGreen, m_byPrevBlue);
    if (bFrozen) return;
    if (m_nCount < m_nTime)
      ++m_nCount;
    else
      m_bRunning = 0;
    return;
  }
  m_nLevel = FadeInLevel();
  Tint(m_nLevel, m_byRed, m_byGreen, m_byBlue);
  if (bFrozen) return;
  // A colour of some strength stays until a return or another colour replaces it.
  if (m_nCount < m_nTime)
    ++m_nCount;
  else if (m_nStrength == 0)
    m_bRunning = 0;
}

void cScreenColor::ApplyPalette() {
  if (m_bReturn && !m_bFlash) {
    m_nLevel = ReturnLevel();
    ShowBlendedPalette(m_nLevel, m_byPrevRed, m_byPrevGreen, m_byPrevBlue);
  } else {
    m_nLevel = FadeInLevel();
    ShowBlendedPalette(m_nLevel, m_byRed, m_byGreen, m_byBlue);
  }
  if (m_nCount < m_nTime) {
    ++m_nCount;
    return;
  }
  if (!m_bFlash) {
    m_bRunning = 0;
    return;
  }
  // The end of a flash shows the palette as loaded.
  DDBlendPalette(palScreen, 0, 255, kNoTint, m_byRed, m_byGreen, m_byBlue, palBase);
  if (lpDD) std::copy(palBase, palBase + 256, lpDD->Palette().begin());
  m_nLevel = kNoTint;
  m_nCount = 0;
  m_nRepeatCount = AddWrap(m_nRepeatCount, 1);
  if (m_nRepeatCount >= m_nRepeat) m_bRunning = 0;
}
