// The block map: filled from the placed blocks at set-up, changed by block summons.
#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "foundation/ErrorBox.h"
#include "foundation/FatalError.h"
#include "foundation/Int32.h"
#include "platform/MemoryCeiling.h"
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

int cSceneGame::FillBlockMap(const cStage& stage) { return FillBlockMap(stage, ProcessMemoryCeiling()); }

int cSceneGame::FillBlockMap(const cStage& stage, std::uint64_t qwCeiling) {
  const std::size_t rows = static_cast<std::size_t>(std::max(0, AddWrap(stage.m_nHeight, 2 * kMapMarginCells)));
  const std::size_t cells = static_cast<std::size_t>(m_ScrollX.m_nPitch) * rows;
  auto refuse = [this]() {
    m_BlockMap.clear();
    ErrorBoxf("メモリ不足により、ステージの初期設定に失敗しました！");
    FatalErrorPath();
    return 0;
  };
  try {
    m_BlockMap.clear();
    std::vector<int> at;
    at.reserve(stage.m_vBlock.size());
    for (const cBlockParam& block : stage.m_vBlock) {
      const std::int64_t index = AddWrap(block.m_nX, kMapMarginCells) +
                                 (static_cast<std::int64_t>(AddWrap(block.m_nY, kMapMarginCells)) << m_ScrollX.m_nShift);
      at.push_back(static_cast<int>(index));
    }
    if (cBlockMap::BytesNeeded(cells, at) > qwCeiling) return refuse();
    m_BlockMap.Reset(cells);
    for (std::size_t i = 0; i < at.size(); ++i) PutBlock(m_BlockMap[at[i]], stage.m_vBlock[static_cast<int>(i)]);
  } catch (const std::bad_alloc&) {
    return refuse();
  }
  return 1;
}

void cSceneGame::SummonBlock(double dX, double dY, const cEdShot& summon, const cBlockParam& block) {
  const int col = DoubleToInt(dX + 16.5) >> 5;
  const int row = DoubleToInt(dY + 16.5) >> 5;
  const std::int64_t at = col + (static_cast<std::int64_t>(row) << m_ScrollX.m_nShift);
  if (at < 0 || at >= static_cast<std::int64_t>(m_BlockMap.size())) return;
  const int index = static_cast<int>(at);
  cBlockCell& cell = m_BlockMap[index];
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
  cBlockCell& block = m_BlockMap[nIndex];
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
  const std::int64_t firstRow = kMapMarginCells, endRow = firstRow + stgPlay.m_nHeight;
  const std::int64_t firstCol = kMapMarginCells, endCol = firstCol + stgPlay.m_nWidth;
  const int shift = m_ScrollX.m_nShift;
  const std::int64_t colMask = (std::int64_t{1} << shift) - 1;
  int count = 0;
  // Only kept cells can hold a block; they come in index order, which is the order of the rows
  // and of the columns in them.
  m_BlockMap.ForEachChunk([&](int first, cBlockCell* cells, int n) {
    for (int i = 0; i < n; ++i) {
      const std::int64_t index = static_cast<std::int64_t>(first) + i;
      const std::int64_t row = index >> shift, col = index & colMask;
      if (row >= firstRow && row < endRow && col >= firstCol && col < endCol && HoldsBlock(*this, cells[i])) ++count;
    }
  });
  return count;
}
