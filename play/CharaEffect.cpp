/*
 * Fills a prepared chara effect from its database row and moves a running one on by one drawn
 * frame. InitFromDb sets the start, end, current value and per-frame step that Step then moves
 * toward the end. Start and Restart pass the work to the shared prepared-effect helpers, with the
 * forward and reverse tables. When Step finds the effect finished, it hands it to EndOrRestart.
 */
#include "play/CharaEffect.h"

#include <cmath>
#include <utility>

#include "play/EffectTables.h"
#include "play/PreparedEffect.h"
#include "project/Database.h"
#include "stagedata/Tenths.h"

namespace {

// Kinds that only count time: their values are not a start and an end.
bool IsTimedOnly(std::int32_t kind) { return kind == 6 || kind == 14; }

constexpr std::int32_t kLastKind = 16;

}  // namespace

void cCharaEffect::InitFromDb(std::int16_t nIndex, int bReverse) {
  m_nNumber = nIndex;
  cDbCharaEffect& row = bReverse ? dbProject.m_vCharaEffectWork[nIndex] : dbProject.m_vCharaEffect[nIndex];
  m_pRow = &row;
  const std::int32_t kind = row.m_nKind;
  // A kind outside 1 ... kLastKind leaves the entry with only its number and row pointer set.
  if (kind < 1 || kind > kLastKind) return;
  m_nTime = row.m_anParam[0];
  if (IsTimedOnly(kind)) {
    m_nStart = 0;
    m_nEnd = m_nTime;
    m_dValue = 0.0;
    m_dStep = kTenthPerFrame;
    m_nWork[0] = m_nWork[1] = 0;
  } else {
    // The exchange is made in the row itself, so the working copy keeps the reversed values
    // afterwards.
    if (bReverse) std::swap(row.m_anParam[1], row.m_anParam[2]);
    m_nStart = row.m_anParam[1];
    m_nEnd = row.m_anParam[2];
    m_dValue = m_nStart;
    // Example: start 0, end 100, time 20 tenths: the value moves 100 / (20 x kFramesPerTenth) per
    // drawn frame.
    m_dStep = std::abs(static_cast<double>(m_nEnd) - m_nStart) / (m_nTime * static_cast<double>(kFramesPerTenth));
    if (kind == 4 || kind == 5) m_nWork[0] = 0;
  }
  // With nothing to cover, the entry runs as a timer: Step adds kTenthPerFrame to m_dElapsed until
  // it passes m_nTime.
  if (m_nStart == m_nEnd) {
    m_dStep = kTenthPerFrame;
    m_dElapsed = 0.0;
  }
}

void cCharaEffect::Start(std::int16_t nIndex, std::int32_t nType, std::int32_t nRepeat) {
  StartPrepared(*this, vCharaEffect, vCharaEffectRev, nIndex, nType, nRepeat);
}

void cCharaEffect::Restart() { RestartPrepared(*this, vCharaEffect, vCharaEffectRev); }

int cCharaEffect::Step() {
  bool running;
  // The frame that lands exactly on the end, or on the time, still counts as running.
  if (m_nStart == m_nEnd) {
    m_dElapsed += m_dStep;
    running = m_dElapsed <= m_nTime;
  } else if (m_nEnd < m_nStart) {
    m_dValue -= m_dStep;
    running = m_dValue >= m_nEnd;
  } else {
    m_dValue += m_dStep;
    running = m_dValue <= m_nEnd;
  }
  return running ? 0 : EndOrRestart(*this);
}
