// Charas and items put into play: the stage's own at set-up and those summoned by commands.
// Objects are built in place at the end of their list and dropped again when they end up
// outside the map, so that a dropped one takes no id.
#include <cstdint>

#include "foundation/Int32.h"
#include "play/GameOptions.h"
#include "play/SceneGame.h"
#include "stagedata/EdShot.h"
#include "stagedata/Tenths.h"

namespace {

// The record's copy count (signed) and the copy itself: one more chara.
int CopyCount(const cCharaParam& record) { return static_cast<std::int8_t>(record.m_byExtraCopies) + 1; }

// Copy i stands off the placed position by the record's copy offsets; its start point moves
// with it unless the project keeps start points where they were placed.
void OffsetCopy(cChara& chara, const cCharaParam& record, int i) {
  const double dx = record.CloneOffsetX(i, record.m_byFacing);
  const double dy = record.CloneOffsetY(i, record.m_byFacing);
  chara.m_rcBody.dLeft += dx;
  chara.m_rcBody.dRight += dx;
  chara.m_rcBody.dTop += dy;
  chara.m_rcBody.dBottom += dy;
  if (!OptFixedStartPoint()) {
    chara.m_dHomeX += dx;
    chara.m_dHomeY += dy;
  }
}

// Life of a summoned object: tenths of a second in sub-steps.
std::int32_t SummonLife(const cEdShot& summon) {
  return MulWrap(MulWrap(summon.m_nRange, pGameScene->m_nSubSteps), kFramesPerTenth);
}

// The chara just built at the end of the list stays when its body lies inside the map: its
// position is held there and its screen rectangle made. Otherwise it is dropped.
bool KeepInMap(cList<cNpc>& list) {
  cNpc& chara = list.back();
  if (!chara.IsInArea(1)) {
    list.pop_back();
    return false;
  }
  chara.OnSetX();
  chara.OnSetY();
  chara.UpdateScreenRect();
  return true;
}

}  // namespace

void cSceneGame::PlaceChara(cList<cNpc>& list, int nCol, int nRow, std::int32_t& nNextId, const cCharaParam& record,
                            const cItem* pHeld) {
  const double homeX = AddWrap(MulWrap(AddWrap(nCol, kMapMarginCells), 32), 16);
  const double homeY = AddWrap(MulWrap(AddWrap(nRow, kMapMarginCells), 32), 16);
  for (int i = 0; i < CopyCount(record); ++i) {
    cNpc& chara = list.emplace_back();
    chara.Setup(nNextId, &record, pHeld, homeX, homeY, i);
    chara.PlaceAtCell(nCol, nRow);
    OffsetCopy(chara, record, i);
    if (KeepInMap(list)) nNextId = AddWrap(nNextId, 1);
  }
}

void cSceneGame::PlaceItem(cList<cItem>& list, int nCol, int nRow, std::int32_t& nNextId, const cItemParam& record) {
  cItem& item = list.emplace_back();
  item.Setup(nNextId, &record, 0);
  item.PlaceAtCell(nCol, nRow, 1);
  item.m_rcBody.dLeft += record.m_nOffsetX;
  item.m_rcBody.dRight += record.m_nOffsetX;
  item.m_rcBody.dTop += record.m_nOffsetY;
  item.m_rcBody.dBottom += record.m_nOffsetY;
  if (!item.IsInArea(1)) {
    list.pop_back();
    return;
  }
  item.ClampX(CLAMP_MAP);
  item.ClampY(CLAMP_MAP);
  item.UpdateScreenRect();
  nNextId = AddWrap(nNextId, 1);
}

void cSceneGame::SummonChara(cList<cNpc>& list, double dX, double dY, int nGroup, int nFacing, const cEdShot& summon,
                             const cCharaParam& record, std::int32_t& nNextId, cChara* pParent) {
  for (int i = 0; i < CopyCount(record); ++i) {
    cCharaParam copy = record;
    copy.m_byGroup = static_cast<std::uint8_t>(nGroup);
    copy.m_byFacing = static_cast<std::uint8_t>(nFacing);
    if (summon.m_byClearField) copy.m_nAppearEffect = 0;
    cNpc& chara = list.emplace_back();
    chara.Setup(nNextId, &copy, nullptr, dX + 16, dY + 16, i);
    DRECT& body = chara.m_rcBody;
    body.dLeft = dX + chara.m_HitBox.nOffsetX;
    body.dTop = dY + chara.m_HitBox.nOffsetY;
    body.dRight = body.dLeft + chara.m_nBodyW - 1;
    body.dBottom = body.dTop + chara.m_nBodyH - 1;
    OffsetCopy(chara, copy, i);
    if (!KeepInMap(list)) continue;
    // A place taken by a solid block or body: one dot up, else one left (back down), else one
    // left and up; when all are taken the chara goes again.
    static const double kTries[3][2] = {{0, -1}, {-1, 1}, {0, -1}};
    bool blocked = IsCharaPlaceBlocked(chara);
    for (int t = 0; t < 3 && blocked; ++t) {
      body.dLeft += kTries[t][0];
      body.dTop += kTries[t][1];
      if (kTries[t][0] != 0) chara.OnSetX();
      chara.OnSetY();
      chara.UpdateScreenRect();
      blocked = IsCharaPlaceBlocked(chara);
    }
    if (blocked) {
      list.pop_back();
      continue;
    }
    chara.SetDefaultLinks(pParent);
    if (summon.m_byRangeOn) chara.m_nLife = SummonLife(summon);
    chara.m_bReportHits = summon.m_byReportHits;
    chara.m_nReportId = static_cast<std::int8_t>(summon.m_byReportId);
    m_vCharaByGroup[chara.m_nBlockGroup].push_back(&chara);
    nNextId = AddWrap(nNextId, 1);
  }
}

void cSceneGame::SummonItem(cList<cItem>& list, double dX, double dY, const cEdShot& summon, const cItemParam& record,
                            std::int32_t& nNextId) {
  cItem& item = list.emplace_back();
  item.Setup(nNextId, &record, 0);
  DRECT& body = item.m_rcBody;
  body.dLeft = dX + item.m_HitBox.nOffsetX + record.m_nOffsetX;
  body.dTop = dY + item.m_HitBox.nOffsetY + record.m_nOffsetY;
  body.dRight = body.dLeft + item.m_nBodyW - 1;
  body.dBottom = body.dTop + item.m_nBodyH - 1;
  if (!item.IsInArea(1)) {
    list.pop_back();
    return;
  }
  item.ClampX(CLAMP_MAP);
  item.ClampY(CLAMP_MAP);
  if (summon.m_byRangeOn) item.m_nLife = SummonLife(summon);
  nNextId = AddWrap(nNextId, 1);
}
