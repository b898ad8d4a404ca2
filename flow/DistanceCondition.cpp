// The distance condition (kind 7): whether another chara lies within a range of this chara's
// graphic on one axis, on the facing side or behind, or within a circle around its body.
#include <cmath>

#include "foundation/Int32.h"
#include "play/Chara.h"
#include "play/SceneGame.h"
#include "project/SystemData.h"
#include "stagedata/Condition.h"
#include "stagedata/RemapDirection.h"

namespace {

// Before this version the other chara's screen rectangle was not refreshed.
constexpr std::int32_t kRefreshOtherVersion = 782;

enum eArea { AREA_X = 0, AREA_X_FRONT, AREA_X_BEHIND, AREA_Y, AREA_Y_FRONT, AREA_Y_BEHIND, AREA_CIRCLE };

}  // namespace

int cChara::CheckDistanceCond(const cCondition& cond) {
  // The range is the condition's value times 16 plus its right variable number, with wrapping
  // arithmetic; for example a value of 3 and a variable number of 4 give 3 * 16 + 4 = 52.
  const std::int32_t range = AddWrap(MulWrap(cond.m_nValue, 16), cond.m_nRightVarNumber);
  const int subject = cond.m_byLeftSubject;
  // Subject 0 is the player hero and subjects 1 to kTargetSlots read target slot subject - 1;
  // anything higher, or an empty slot, is never in range.
  if (subject > kTargetSlots) return 0;
  cChara* pOther = subject == 0 ? pGameScene->PlayerHero() : m_vTargets[subject - 1];
  if (!pOther) return 0;
  UpdateScreenRect();
  // The other chara's rectangle is refreshed only with the 782 compatibility switch off and a
  // replay version of at least kRefreshOtherVersion.
  if (!sysProject.m_bCompat782 && ReplayPlaybackVersion() >= kRefreshOtherVersion) pOther->UpdateScreenRect();
  const HITBOX& own = m_HitBox;
  const HITBOX& other = pOther->m_HitBox;
  // For a chara facing left, the front and behind areas pass range in the other extent slot than a
  // right-facing chara does.
  const bool left = m_nFacing == 0;
  auto horizontal = [&](int back, int front, int bWhole) {
    // Only the both-sides areas pass 1 for bWhole; the vertical test also passes axis 1 and the
    // other chara.
    return TestRangeAxis(own.nLeft, own.nWidth, other.nLeft, other.nRight, other.nOffsetX, back, front, bWhole, 0,
                         nullptr);
  };
  auto vertical = [&](int back, int front, int bWhole) {
    return TestRangeAxis(own.nTop, own.nHeight, other.nTop, other.nBottom, other.nOffsetY, back, front, bWhole, 1,
                         pOther);
  };
  int inRange = 0;
  switch (cond.m_byDistanceArea) {
    case AREA_X: inRange = horizontal(range, range, 1); break;
    case AREA_X_FRONT: inRange = left ? horizontal(range, 0, 0) : horizontal(0, range, 0); break;
    case AREA_X_BEHIND: inRange = left ? horizontal(0, range, 0) : horizontal(range, 0, 0); break;
    case AREA_Y: inRange = vertical(range, range, 1); break;
    case AREA_Y_FRONT: inRange = left ? vertical(range, 0, 0) : vertical(0, range, 0); break;
    case AREA_Y_BEHIND: inRange = left ? vertical(0, range, 0) : vertical(range, 0, 0); break;
    case AREA_CIRCLE: {
      // Centres use integer halves of the body sizes, so a width of 33 puts the centre 16 past
      // dLeft.
      const double dx = (m_rcBody.dLeft + m_nBodyW / 2) - (pOther->m_rcBody.dLeft + pOther->m_nBodyW / 2);
      const double dy = (m_rcBody.dTop + m_nBodyH / 2) - (pOther->m_rcBody.dTop + pOther->m_nBodyH / 2);
      // A distance exactly equal to range counts as inside.
      inRange = range >= std::sqrt(dx * dx + dy * dy);
      break;
    }
    default: inRange = 0; break;
  }
  // Operator 0 keeps the result, 1 inverts it, and any other value fails.
  switch (cond.m_byOperator) {
    case 0: return inRange;
    case 1: return !inRange;
    default: return 0;
  }
}
