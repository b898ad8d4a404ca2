#pragma once
// An item: a 32 x 32 graphic with a smaller body that lies on the stage, is held by a computer
// chara, or is made for a moment to hand an item to the hero. An item links to nothing, so it is
// copied freely.
#include <cstdint>

#include "play/Obj.h"
#include "stagedata/ItemParam.h"

struct DDSURFACEDATA;

class cItem : public cObj {
 public:
  // A held item is active at once and keeps scale 1; any other waits for the activation pass.
  void Setup(int nId, const cItemParam* pParam, int bHeld);
  // On stage cell (nCol, nRow), scaled and held inside the map.
  void PlaceAtCell(int nCol, int nRow, int nFlag);
  void AdjustYForScale(int nNew, int nOld, int nFlag) override;
  // The graphic at its screen rectangle, with its icon over it; the pattern stands still while
  // bFrozen.
  void Draw(DDSURFACEDATA* pTarget, int bFrozen);
  // The record's scale; 0 reads as 1.
  int GetScale() const { return m_Param.m_byScale ? m_Param.m_byScale : 1; }

  cItemParam m_Param;
  std::int32_t m_nFlowVar[2] = {};  // stand where a chara flow's two variables stand
  std::int32_t m_bHeld = 0;
};
