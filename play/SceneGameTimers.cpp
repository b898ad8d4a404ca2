#include <algorithm>
#include <cstdint>

#include "foundation/FrameTimer.h"
#include "foundation/Int32.h"
#include "play/SceneGame.h"

namespace {

constexpr std::int32_t kTimeLimitMax = 999;
constexpr std::int32_t kPlayTimeMax = 599999;  // 99:59.99

}  // namespace

int cSceneGame::TickTimeLimit(int nDelta) {
  if (m_bNoTimeLimit) return 0;
  // Once per 60 play frames, whatever the stage's frame rate.
  if (!CountFrames(1, 60)) return 0;
  m_nTimeLeft = AddWrap(m_nTimeLeft, nDelta);
  if (m_nTimeLeft >= kTimeLimitMax + 1) {
    m_nTimeLeft = kTimeLimitMax;
    return 0;
  }
  if (m_nTimeLeft <= 0) {
    m_nTimeLeft = 0;
    return 1;
  }
  return 0;
}

void cSceneGame::TickPlayTime() {
  if (m_nPlayTime >= kPlayTimeMax) return;
  ++m_nPlayFrames;
  // Sixty frames a second, whatever the stage's frame rate.
  m_nPlayTime = std::min(kPlayTimeMax, static_cast<std::int32_t>(static_cast<std::int64_t>(m_nPlayFrames) * 100 / 60));
}
