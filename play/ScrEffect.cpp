/*
 * Prepares and advances screen effects from ScrEffect rows. InitFromDb turns a row's parameters
 * into a start value and a per-frame step, or into a pure timer when start and end are equal.
 * Start and Restart pass the work to the prepared-effect helpers, using the forward list
 * vScrEffect and the reverse list vScrEffectRev. Step moves the value by one frame and asks
 * EndOrRestart what happens once the end is passed.
 */
#include "play/ScrEffect.h"

#include <cmath>
#include <utility>

#include "foundation/Int32.h"
#include "play/EffectTables.h"
#include "play/PreparedEffect.h"
#include "project/Database.h"
#include "stagedata/Tenths.h"

namespace {

constexpr std::int32_t kLastEffectKind = 13;

}  // namespace

void cScrEffect::InitFromDb(std::int16_t nIndex, int bReverse) {
  m_nNumber = nIndex;
  m_bTimer = 0;
  // The reverse entry reads the working copy, so the swaps below leave the forward row unchanged.
  cDbScrEffect& row = bReverse ? dbProject.m_vScrEffectWork[nIndex] : dbProject.m_vScrEffect[nIndex];
  m_pRow = &row;
  std::int32_t* value = row.m_anParam;
  switch (row.m_nKind) {
    case 1:  // move: from a start point to an end point
      if (bReverse) {
        std::swap(value[1], value[3]);
        std::swap(value[2], value[4]);
      }
      m_dValue = 0.0;
      m_dStep = kTenthPerFrame;
      m_nWorkA = value[1];
      m_nWorkB = value[2];
      return;
    case 2:  // the shakes
    case 3:
      m_dValue = 0.0;
      m_dShake = 0.0;
      m_dStep = kTenthPerFrame;
      m_nWorkA = 0;
      return;
    case 8:  // blink
      m_dValue = 0.0;
      m_dStep = kTenthPerFrame;
      m_nWorkA = m_nWorkB = 0;
      return;
    default:
      break;
  }
  // Kinds other than 1, 2, 3, 8 and 4-13 keep only their number, row and cleared timer flag.
  if (row.m_nKind < 4 || row.m_nKind > kLastEffectKind) return;
  if (bReverse) std::swap(value[1], value[2]);
  m_dValue = value[1];
  // The step is the distance divided by value[0] tenths converted to frames. For example, 0 to 200
  // over 10 tenths moves 200 / (10 × kFramesPerTenth) per frame.
  m_dStep = std::abs(static_cast<double>(value[2]) - value[1]) / (value[0] * static_cast<double>(kFramesPerTenth));
  if (row.m_nKind == 6 || row.m_nKind == 7) m_nWorkA = 0;
  // Equal values make a timer of value[0] tenths, advanced by kTenthPerFrame each Step.
  if (value[1] == value[2]) {
    m_bTimer = 1;
    m_dStep = kTenthPerFrame;
    m_dElapsed = 0.0;
    m_nTime = value[0];
  }
}

void cScrEffect::Start(std::int16_t nIndex, std::int32_t nType, std::int32_t nRepeat) {
  StartPrepared(*this, vScrEffect, vScrEffectRev, nIndex, nType, nRepeat);
}

void cScrEffect::Restart() { RestartPrepared(*this, vScrEffect, vScrEffectRev); }

int cScrEffect::Step(std::int32_t nStart, std::int32_t nEnd, double dStep) {
  bool running;
  if (m_bTimer) {
    m_dElapsed += m_dStep;
    running = m_dElapsed <= m_nTime;
  } else if (nEnd < nStart) {
    m_dValue -= dStep;
    running = DoubleToInt(m_dValue) >= nEnd;
  } else {
    m_dValue += dStep;
    running = DoubleToInt(m_dValue) <= nEnd;
  }
  return running ? 0 : EndOrRestart(*this);
}
