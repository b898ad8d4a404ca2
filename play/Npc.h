#pragma once
// Every chara that is not the player's hero: it carries a held item, and it acts only while it
// is awake, which its activity range, its activation group and its jump decide.
#include <cstdint>

#include "play/Chara.h"
#include "play/Item.h"

class cNpc : public cChara {
 public:
  cNpc() = default;
  cNpc(const cNpc&) = delete;
  cNpc& operator=(const cNpc&) = delete;

  cItem* GetHeldItem() override { return &m_HeldItem; }
  // Set-up from a chara record at home (dHomeX, dHomeY): the body box of the stage's chara
  // settings (a block chara fills its cell), the held item (or none) and the activity range.
  void Setup(int nId, const cCharaParam* pParam, const cItem* pHeld, double dHomeX, double dHomeY, int nCopyIndex);
  // On stage cell (nCol, nRow), scaled and held inside the map.
  void PlaceAtCell(int nCol, int nRow);
  // The hit areas follow the scale: a block chara's fill its body.
  void OnScale(int nNew) override;
  // The hit areas follow the body.
  void OnMovedX() override;
  void OnMovedY() override;
  void OnSetX() override { ClampX(CLAMP_MAP); }
  void OnSetY() override { ClampY(CLAMP_MAP); }
  // The clamp code; 4 when the body reached the map's side.
  int MoveX() override;
  // The clamp code; 8 when a flyer reached the map's top or bottom, 7 when a walker left the
  // stage downwards.
  int MoveY() override;
  // One sub-step of the chara's flows and animation pattern; 1 when it died or vanished.
  int Step(int bDyingOnly) override;
  // One sub-step of a jump command: the jump starts when the chara can, without any key.
  void Jump(cCmdRun* pRun) override;

  // The body meets the view on the axes not ignored: in range, and its activation group (when
  // it has one) is marked in marks.
  int IsInActivityRange(cVector<std::uint8_t>& marks);
  // Whether the chara acts in this sub-step, once every chara has marked its group.
  int IsAwake(cVector<std::uint8_t>& marks);
  // The blinking sign of the held item above the graphic: shown on 33 of every 96 drawn frames.
  void DrawHeldItemMark(DDSURFACEDATA* pTarget);

  std::int32_t m_bInRange = 0;
  std::int32_t m_bAwake = 0;
  cItem m_HeldItem;
  std::int32_t m_nHeldMarkCount = 0;
  std::int32_t m_bIgnoreRangeX = 0;
  std::int32_t m_bIgnoreRangeY = 0;
  std::int32_t m_bActivatedOnce = 0;
};
