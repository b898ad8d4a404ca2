// HP and SP changes and the gauges that show them.
#include <algorithm>

#include "foundation/Int32.h"
#include "play/Chara.h"

namespace {

constexpr int kGaugeFrames = 120;
constexpr int kHpGaugeWidth = 50;

// value + nDelta, a gain cut to what nMax leaves, held to 0 ... nMax; the change applied is left
// in nDelta. Taken in 64 bits: a record may hold any maximum.
std::int32_t AddWithin(std::int32_t value, int& nDelta, std::int32_t nMax) {
  if (nDelta > 0) nDelta = ClampToInt(std::min<std::int64_t>(nDelta, static_cast<std::int64_t>(nMax) - value));
  std::int64_t sum = static_cast<std::int64_t>(value) + nDelta;
  if (sum < 0) sum = 0;
  else if (sum > nMax) sum = nMax;
  return static_cast<std::int32_t>(sum);
}

// A maximum of 0 or less has no gauge; products are taken in 64 bits.
void StartGauge(GAUGEANIM& gauge, int nDelta, std::int32_t value, std::int32_t nMax) {
  if (nDelta == 0 || nMax <= 0) return;
  gauge.nFrames = kGaugeFrames;
  gauge.nLength = ClampToInt(static_cast<std::int64_t>(value) * kHpGaugeWidth / nMax);
  gauge.dChange = static_cast<double>(static_cast<std::int64_t>(nDelta) * kHpGaugeWidth) / nMax;
  gauge.dChangeStep = gauge.dChange / 60;
}

}  // namespace

int cChara::AddHp(int nDelta, int bForce, int bGauge) {
  if (!bForce && nDelta <= 0 && m_Param.m_byInvincible != 0) return 0;
  m_nHp = AddWithin(m_nHp, nDelta, m_Param.m_nMaxHP);
  if (m_nHp <= 0) {
    m_nHp = 0;
    return 1;
  }
  if (bGauge) StartHpGauge(nDelta);
  return 0;
}

void cChara::AddSp(int nDelta, int bGauge) {
  m_nSp = AddWithin(m_nSp, nDelta, m_Param.m_nMaxSP);
  if (m_Param.m_nMaxSP > 0 && bGauge) StartSpGauge(nDelta);
}

void cChara::StartHpGauge(int nDelta) { StartGauge(m_HpGauge, nDelta, m_nHp, m_Param.m_nMaxHP); }

void cChara::StartSpGauge(int nDelta) { StartGauge(m_SpGauge, nDelta, m_nSp, m_Param.m_nMaxSP); }
