// The block map: filled from the placed blocks at set-up, changed by block summons.
#include <algorithm>
#include <cstdint>
#include <new>

#include "foundation/ErrorBox.h"
#include "foundation/FatalError.h"
#include "foundation/Int32.h"
#include "play/GameOptions.h"
#include "play/SceneGame.h"
#include "stagedata/EdShot.h"
#include "stagedata/Palette.h"
#include "stagedata/Stage.h"

namespace {

enum eSummonMode { SUMMON_PUT = 0, SUMMON_ERASE = 1, SUMMON_TOGGLE = 2 };

// The cell holds a block whose conditions hold.
bool HoldsBlock(cSceneGame& scene, cBlockCell& cell) {
  return cell.m_nGraphic != 0 && scene.TestBlockConditions(cell);
}

void PutBlock(cBlockCell& cell, const cBlockParam& block) {
  static_cast<cBlockParam&>(cell) = block;
  cell.m_nLatch = 0;
}

// An object stops at the new block: it does not pass through blocks, unless summoned blocks
// stop everything.
bool MeetsBlocks(const cObj& obj) {
  return OptSummonHitsAll() || !obj.m_bFlying || obj.m_nBlockMode != BLOCK_PASS;
}

}  // namespace

int cSceneGame::FillBlockMap(const cStage& stage) {
  const std::size_t rows = static_cast<std::size_t>(std::max(0, AddWrap(stage.m_nHeight, 2 * kMapMarginCells)));
  cBlockCell empty;
  empty.m_nGraphic = 0;
  empty.m_byHitType = 0;
  try {
    m_vBlockMap.clear();
    m_vBlockMap.assign(static_cast<std::size_t>(m_ScrollX.m_nPitch) * rows, empty);
  } catch (const std::bad_alloc&) {
    m_vBlockMap.clear();
    ErrorBoxf("メモリ不足により、ステージの初期設定に失敗しました！");
    FatalErrorPath();
    return 0;
  }
  for (const cBlockParam& block : stage.m_vBlock) {
    const std::int64_t index = AddWrap(block.m_nX, kMapMarginCells) +
                               (static_cast<std::int64_t>(AddWrap(block.m_nY, kMapMarginCells)) << m_ScrollX.m_nShift);
    PutBlock(m_vBlockMap[static_cast<int>(index)], block);
  }
  return 1;
}

void cSceneGame::SummonBlock(double dX, double dY, const cEdShot& summon, const cBlockParam& block) {
  const int col = DoubleToInt(dX + 16.5) >> 5;
  const int row = DoubleToInt(dY + 16.5) >> 5;
  const std::int64_t at = col + (static_cast<std::int64_t>(row) << m_ScrollX.m_nShift);
  if (at < 0 || at >= static_cast<std::int64_t>(m_vBlockMap.size())) return;
  const int index = static_cast<int>(at);
  cBlockCell& cell = m_vBlockMap[index];
  if (cell.m_byFlag18 && (OptStrictSummonGuard() || HoldsBlock(*this, cell))) return;
  // Puts the new block in; 1 when it had to be taken back because it would stop a protected
  // object.
  auto put = [&]() {
    const bool guarded = summon.m_byHeroGuard || summon.m_byCharaGuard;
    cBlockCell previous;
    if (guarded) previous = cell;
    PutBlock(cell, block);
    if (TestBlockPlaceHit(index, col, row, summon) == 1 && guarded) {
      cell = previous;
      return 1;
    }
    return 0;
  };
  switch (summon.m_bySummonMode) {
    case SUMMON_ERASE:
      PutBlock(cell, pltCommon.m_vBlock[0]);
      break;
    case SUMMON_PUT:
      put();
      break;
    case SUMMON_TOGGLE: {
      if (m_vToggledCells.Contains(index)) return;
      int undone = 0;
      if (HoldsBlock(*this, cell))
        PutBlock(cell, pltCommon.m_vBlock[0]);
      else
        undone = put();
      if (!undone) m_vToggledCells.push_back(index);
      break;
    }
    default:
      break;
  }
}

int cSceneGame::TestBlockPlaceHit(int nIndex, int nCol, int nRow, const cEdShot& summon) {
  DRECT cell;
  cell.dLeft = MulWrap(nCol, 32);
  cell.dRight = MulWrap(nCol, 32) + 32 - 0.1;
  cell.dTop = MulWrap(nRow, 32);
  cell.dBottom = MulWrap(nRow, 32) + 32 - 0.1;
  cBlockCell& block = m_vBlockMap[nIndex];
  // Marks the chara with two sub-steps of crush grace when the block stops it there.
  auto stops = [&](cChara& chara) {
    if (!block.GetHitType(chara.m_nBlockGroup) || !MeetsBlocks(chara) || !chara.m_rcBody.IsHit(cell)) return false;
    chara.m_nResizeCountdown = 2;
    return true;
  };
  cHero* hero = PlayerHero();
  if (hero && !hero->m_bDead && stops(*hero) && summon.m_byHeroGuard) return 1;
  for (cNpc& chara : m_World.m_lstChara)
    if (!chara.m_bDead && chara.m_bActive && stops(chara) && summon.m_byCharaGuard) return 1;
  return 0;
}

int cSceneGame::CountActiveBlocks() {
  if (stgPlay.m_nHeight <= 0) return 0;
  int count = 0;
  for (int row = kMapMarginCells; row < kMapMarginCells + stgPlay.m_nHeight; ++row)
    for (int col = kMapMarginCells; col < kMapMarginCells + stgPlay.m_nWidth; ++col) {
      cBlockCell* cell = FindBlockCell(col, row);
      if (cell && HoldsBlock(*this, *cell)) ++count;
    }
  return count;
}
