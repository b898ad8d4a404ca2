/*
 * Derives one axis's extent from the stage size and keeps the view position inside it. Setup fixes
 * the margins, the map span and the full range m_nOrigin to m_nEnd. SetLimits narrows m_nMin and
 * m_nMax in whole cells. Advance adds the automatic speed once per sub-step, and Clamp pulls the
 * position back into range, recording in m_bAtLimit whether an end was reached.
 */
#include "play/Scroll.h"

#include <algorithm>
#include <bit>

#include "foundation/Int32.h"

void cScroll::Setup(int nAxis, std::int32_t nStageCells, std::int32_t nStageDots) {
  m_nAxis = nAxis;
  m_nView = nAxis == SCROLL_X ? 640 : 480;
  m_nMargin = kMapMarginCells;
  m_nOrigin = kMapMarginDots;
  m_nCells = AddWrap(nStageCells, 2 * kMapMarginCells);
  m_nSpan = AddWrap(nStageDots, 640);
  // This is the far end of the stage proper. For example, 20 cells give (20 + 10) × 32 = 960.
  m_nEnd = std::max(0, MulWrap(AddWrap(nStageCells, kMapMarginCells), 32));
  if (nAxis == SCROLL_X) {
    // The smallest power of two above the last column, so that a row is a shift.
    m_nShift = std::bit_width(static_cast<std::uint32_t>(std::max(0, AddWrap(nStageCells, 2 * kMapMarginCells - 1))));
    m_nPitch = static_cast<std::int32_t>(1u << m_nShift);
  } else {
    m_nShift = 0;
    m_nPitch = m_nCells;
  }
  m_nMin = m_nOrigin;
  m_nMax = m_nEnd;
}

void cScroll::Clamp() {
  if (m_dPos <= m_nMin) {
    m_dPos = m_nMin;
    m_bAtLimit = 1;
    return;
  }
  // The position is at its limit once the view's far edge reaches m_nMax. If the range is narrower
  // than the view, the position falls back to m_nMin.
  if (m_dPos + m_nView < m_nMax) {
    m_bAtLimit = 0;
    return;
  }
  m_dPos = SubWrap(m_nMax, m_nView);
  if (m_dPos < m_nMin) m_dPos = m_nMin;
  m_bAtLimit = 1;
}

void cScroll::Advance() {
  m_dPos += m_dAutoSpeed;
  Clamp();
}

void cScroll::SetAutoSpeed(int bOn, int nSpeed, double dSubSteps) {
  if (bOn) {
    m_bAuto = 1;
    // For example, speed 15 with 2 sub-steps moves 0.75 dot per sub-step.
    m_dAutoSpeed = nSpeed * 0.1 / dSubSteps;
  } else {
    m_dAutoSpeed = 0.0;
    m_bAuto = 0;
  }
}

void cScroll::SetLimits(int nLow, int nHigh, int bLow, int bHigh) {
  m_nMin = bLow ? AddWrap(m_nOrigin, MulWrap(nLow, 32)) : m_nOrigin;
  if (bHigh)
    m_nMax = std::max(m_nMin, AddWrap(AddWrap(m_nOrigin, MulWrap(nHigh, 32)), 32));
  else
    m_nMax = m_nEnd;
}
