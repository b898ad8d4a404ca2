// Block contact: after a chara has moved along one axis in a sub-step, whether its body now
// touches solid blocks on that axis, and what follows: it is put back against the block, lands,
// bumps its head, or dies on a deadly block.
#include <cstdint>
#include <cstdlib>

#include "foundation/Int32.h"
#include "play/Chara.h"
#include "play/GameOptions.h"
#include "play/SceneGame.h"

namespace {

constexpr int kWallSteps = 15;     // sub-dot steps out of a wall at most
constexpr double kWallStep = 0.1;  // dots

// Hit types the contact tests act on; larger ones are left alone.
constexpr std::uint8_t HIT_SOLID = 1;
constexpr std::uint8_t HIT_DEADLY = 2;

int Trunc(double d) { return DoubleToInt(d); }

bool IsPlayers(const cChara& chara) { return chara.m_nControl == CONTROL_PLAYER; }
// A flyer that dies on blocks.
bool DiesOnBlocks(const cChara& chara) { return chara.m_bFlying && chara.m_nBlockMode == BLOCK_DIE; }
// A flyer that passes through blocks has no block contact at all.
bool PassesBlocks(const cChara& chara) { return chara.m_bFlying && chara.m_nBlockMode == BLOCK_PASS; }
// A walker moving up does not land unless the project lets it.
bool RisesThrough(const cChara& chara) {
  return !OptLandWhileRising() && !chara.m_bFlying && chara.m_dSpeedY < 0;
}
// The scale byte, signed: the number of sample points along an edge is one more.
int ScaleOf(const cChara& chara) { return static_cast<std::int8_t>(chara.m_Param.m_byScale); }

// The best sample so far of a search for the most solid cell.
struct BESTCELL {
  int nIndex = -1;
  int nType = -1;
  int nDistance = 0;
};

}  // namespace

int cSceneGame::CellIndex(int x, int y) const {
  const std::int64_t index = (x >> 5) + (static_cast<std::int64_t>(y >> 5) << m_ScrollX.m_nShift);
  return index < 0 || index >= static_cast<std::int64_t>(m_BlockMap.size()) ? -1 : static_cast<int>(index);
}

std::uint8_t cSceneGame::CellHitType(int nIndex, int nGroup) {
  // An empty cell has no conditions and hit type 0.
  cBlockCell* cell = m_BlockMap.Find(nIndex);
  return cell ? cell->GetHitType(nGroup) : 0;
}

cBlockCell* cSceneGame::CellAt(int nIndex) {
  // Made when empty: a foot cell is told apart from another by its address.
  return nIndex < 0 || nIndex >= m_BlockMap.Count() ? nullptr : &m_BlockMap[nIndex];
}

int cSceneGame::FindEdgeCell(cChara& chara, int x1, int y1, int x2, int y2) {
  const int lastX = SubWrap(m_ScrollX.m_nSpan, 1);
  const int lastY = SubWrap(m_ScrollY.m_nSpan, 1);
  auto clampX = [lastX](int x) { return x < 0 ? 0 : x > lastX ? lastX : x; };
  auto clampY = [lastY](int y) { return y < 0 ? 0 : y > lastY ? lastY : y; };
  x1 = clampX(x1);
  x2 = clampX(x2);
  y1 = clampY(y1);
  y2 = clampY(y2);
  const int samples = ScaleOf(chara) + 1;
  if (samples <= 0) return 0;
  BESTCELL best;
  if (x1 == x2) {
    const int step = SubWrap(chara.m_nBaseBodyH, 1);
    for (int i = 0; i < samples; ++i) {
      const int index = CellIndex(x1, clampY(AddWrap(y1, MulWrap(i, step))));
      const int type = CellHitType(index, chara.m_nBlockGroup);
      if (type > best.nType) best = {index, type, 0};
    }
    return best.nIndex;
  }
  if (y1 != y2) return 0;
  // Among equally solid cells the one nearest the middle of the edge wins.
  const int middle = static_cast<int>((static_cast<std::int64_t>(x1) + x2) / 2);
  const int step = SubWrap(chara.m_nBaseBodyW, 1);
  for (int i = 0; i < samples; ++i) {
    const int x = clampX(AddWrap(x1, MulWrap(i, step)));
    const int index = CellIndex(x, y1);
    const int type = CellHitType(index, chara.m_nBlockGroup);
    const int distance = std::abs(x - middle);
    if (type > best.nType || (type == best.nType && distance < best.nDistance)) best = {index, type, distance};
  }
  return best.nIndex;
}

int cSceneGame::FindFootCell(cChara& chara) {
  const int scale = ScaleOf(chara);
  const int count = (scale & 1) ? scale + 2 : scale + 1;
  if (count <= 0) return -1;
  const int lastX = SubWrap(m_ScrollX.m_nSpan, 1);
  auto clampX = [lastX](int x) { return x < 0 ? 0 : x > lastX ? lastX : x; };
  const int left = Trunc(chara.m_rcBody.dLeft);
  const int right = Trunc(chara.m_rcBody.dRight);
  const int y = Trunc(chara.m_rcBody.dBottom);
  const int middle = static_cast<int>((static_cast<std::int64_t>(left) + right) / 2);
  BESTCELL best;
  auto sample = [&](int x) {
    x = clampX(x);
    const int index = CellIndex(x, y);
    const int type = CellHitType(index, chara.m_nBlockGroup);
    const int distance = std::abs(x - middle);
    if (type > best.nType || (type == best.nType && distance < best.nDistance)) best = {index, type, distance};
  };
  if (count == 1) {
    // One sample: the middle of the feet (there is no step between samples).
    sample(middle);
    return best.nIndex;
  }
  const int step = chara.m_nBodyW / (count - 1);
  for (int i = 0; i < count - 1; ++i) sample(AddWrap(left, MulWrap(i, step)));
  sample(right);
  return best.nIndex;
}

int cSceneGame::FindCornerCell(int nLeft, int nTop, int nRight, int nBottom, int nGroup) {
  const int corners[4][2] = {{nLeft, nTop}, {nRight, nTop}, {nLeft, nBottom}, {nRight, nBottom}};
  BESTCELL best;
  for (const auto& corner : corners) {
    const std::int64_t index = corner[0] + (static_cast<std::int64_t>(corner[1]) << m_ScrollX.m_nShift);
    const bool inside = index >= 0 && index < static_cast<std::int64_t>(m_BlockMap.size());
    cBlockCell* cell = inside ? m_BlockMap.Find(static_cast<int>(index)) : nullptr;
    const int type = cell ? cell->GetHitType(nGroup) : 0;
    if (type > best.nType) best = {inside ? static_cast<int>(index) : -1, type, 0};
  }
  return best.nIndex;
}

int cSceneGame::BlockContactX(cChara& chara) {
  if (PassesBlocks(chara)) return 0;
  const bool rightFirst = (chara.m_bFlying && chara.m_nBlockMode == BLOCK_STOP) || chara.m_dSpeedX > 0;
  const int first = rightFirst ? HitBlockRight(chara) : HitBlockLeft(chara);
  if (first == 2) return 2;
  return rightFirst ? HitBlockLeft(chara) : HitBlockRight(chara);
}

int cSceneGame::TouchBlocksX(cChara& chara) {
  if (PassesBlocks(chara)) return 0;
  if (HitBlockRight(chara) == 2) return 2;
  return HitBlockLeft(chara) == 2 ? 2 : 0;
}

int cSceneGame::HitBlockLeft(cChara& chara) { return HitBlockSide(chara, 0); }

int cSceneGame::HitBlockRight(cChara& chara) { return HitBlockSide(chara, 1); }

int cSceneGame::HitBlockSide(cChara& chara, int nSide) {
  if (PassesBlocks(chara)) return 0;
  DRECT& body = chara.m_rcBody;
  const int x = Trunc(nSide ? body.dRight : body.dLeft);
  const int index = FindEdgeCell(chara, x, Trunc(body.dTop), x, Trunc(body.dBottom));
  const int type = CellHitType(index, chara.m_nBlockGroup);
  if (type != HIT_SOLID && type != HIT_DEADLY) return 0;
  if (type == HIT_DEADLY && IsPlayers(chara)) return 2;
  if (DiesOnBlocks(chara)) return 2;
  if (nSide) {
    chara.m_bTouchRight = 1;
    chara.m_dTouchSpeedRight = 0.0;
  } else {
    chara.m_bTouchLeft = 1;
    chara.m_dTouchSpeedLeft = 0.0;
  }
  // Back to the cell boundary: exactly, or (for a solid block under the later rules) to the
  // boundary and then out of any corner cell that still stops the body, a tenth at a time.
  const bool exact = type == HIT_DEADLY || OptLegacyContact();
  if (nSide)
    body.dLeft -= exact ? AddWrap(x & 31, 1) : x & 31;
  else
    body.dLeft += SubWrap(32, x & 31);
  chara.OnSetX();
  if (!exact)
    for (int i = 0; i < kWallSteps && chara.HitsBlockAtCorners(); ++i) {
      body.dLeft += nSide ? -kWallStep : kWallStep;
      chara.OnSetX();
    }
  chara.m_dInertiaX = 0.0;
  chara.OnSetX();
  chara.m_nBlockSide = nSide;
  chara.FireFlows(11);
  chara.FireFlows(12);
  chara.FireFlows(nSide ? 14 : 13);
  return 0;
}

int cSceneGame::BlockContactY(cChara& chara) {
  chara.m_pFootCell = nullptr;
  if (PassesBlocks(chara)) return 0;
  const bool bottomFirst = (chara.m_bFlying && chara.m_nBlockMode == BLOCK_STOP) || chara.m_dSpeedY > 0;
  const int first = bottomFirst ? HitBlockBottom(chara) : HitBlockTop(chara);
  if (first == 2) return 2;
  return bottomFirst ? HitBlockTop(chara) : HitBlockBottom(chara);
}

int cSceneGame::HitBlockTop(cChara& chara) {
  if (PassesBlocks(chara)) return 0;
  const DRECT& body = chara.m_rcBody;
  const int y = Trunc(body.dTop);
  const int index = FindEdgeCell(chara, Trunc(body.dLeft), y, Trunc(body.dRight), y);
  const int type = CellHitType(index, chara.m_nBlockGroup);
  if (type != HIT_SOLID && type != HIT_DEADLY) return 0;
  if (type == HIT_DEADLY && IsPlayers(chara)) return 2;
  if (DiesOnBlocks(chara)) return 2;
  chara.HitCeiling();
  return 0;
}

int cSceneGame::HitBlockBottom(cChara& chara) {
  if (PassesBlocks(chara)) return 0;
  const DRECT& body = chara.m_rcBody;
  const int y = Trunc(body.dBottom);
  const int index = FindEdgeCell(chara, Trunc(body.dLeft), y, Trunc(body.dRight), y);
  const int type = CellHitType(index, chara.m_nBlockGroup);
  if (type == 0) {
    chara.m_pFootCell = nullptr;
    chara.m_bFallLock = AddWrap(chara.m_bFallLock, 1);
    if (chara.m_bFallLock == m_nAirborneSteps) {
      if (!IsPlayers(chara)) {
        chara.m_bAirborne = 1;
      } else if (!chara.m_bRiding) {
        chara.m_bJumping = 1;
        chara.m_bAirborne = 1;
      }
    }
    return 0;
  }
  if (type != HIT_SOLID && type != HIT_DEADLY) return 0;
  chara.m_pFootCell = CellAt(index);
  if (type == HIT_DEADLY) {
    chara.m_pLastFootCell = chara.m_pFootCell;
    if (IsPlayers(chara)) return 2;
  }
  if (DiesOnBlocks(chara)) return 2;
  if (RisesThrough(chara)) return 0;
  if (type == HIT_SOLID) {
    if (IsPlayers(chara)) chara.m_pFootCell = CellAt(FindFootCell(chara));
    chara.m_pLastFootCell = chara.m_pFootCell;
  }
  chara.LandOnBlock();
  return 0;
}

int cSceneGame::TouchBlocksY(cChara& chara) {
  if (PassesBlocks(chara)) return 0;
  const DRECT& body = chara.m_rcBody;
  const int bottom = Trunc(body.dBottom);
  const int index = FindEdgeCell(chara, Trunc(body.dLeft), bottom, Trunc(body.dRight), bottom);
  const int type = CellHitType(index, chara.m_nBlockGroup);
  if (type == HIT_SOLID || type == HIT_DEADLY) {
    if (type == HIT_SOLID) {
      if (DiesOnBlocks(chara)) return 2;
      if (RisesThrough(chara)) return 0;
    }
    chara.m_pFootCell = CellAt(IsPlayers(chara) ? FindFootCell(chara) : index);
    chara.m_pLastFootCell = chara.m_pFootCell;
    if (type == HIT_DEADLY) {
      if (IsPlayers(chara) || DiesOnBlocks(chara)) return 2;
      if (RisesThrough(chara)) return 0;
    }
    chara.LandOnBlock();
  }
  return HitBlockTop(chara);
}

void cSceneGame::SnapToGround(cChara& chara) {
  if (PassesBlocks(chara)) return;
  if (OptSimpleGroundStick()) {
    if (chara.m_dSpeedY >= 0) chara.m_dSpeedY += 1;
    return;
  }
  if (chara.m_dSpeedY < 0 || chara.m_dSpeedY > 1 / m_dSubSteps || chara.m_bRiding || chara.m_bAirborne) return;
  // The row 4 dots below the feet, where the body is about to be.
  const DRECT& body = chara.m_rcBody;
  const int y = AddWrap(Trunc(body.dBottom), 4);
  const int index = FindEdgeCell(chara, Trunc(body.dLeft + chara.m_dSpeedX), y, Trunc(body.dRight + chara.m_dSpeedX), y);
  if (CellHitType(index, chara.m_nBlockGroup)) chara.m_dSpeedY = 7 / m_dSubSteps;
}
