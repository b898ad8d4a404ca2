#pragma once
// The player's hero: a chara whose body box comes from the stage's hero settings, whom the view
// follows, and on whom the floor effects and item blocks act.
#include <cstdint>

#include "play/Chara.h"

class cInput;

// Floor effects of the block under the hero.
enum eFloorEffect { FLOOR_NONE = 0, FLOOR_SPRING = 1, FLOOR_NO_JUMP = 2, FLOOR_SPEED = 3, FLOOR_LEFT = 4, FLOOR_RIGHT = 5 };

class cHero : public cChara {
 public:
  cHero() = default;
  cHero(const cHero&) = delete;
  cHero& operator=(const cHero&) = delete;

  // Set-up from the hero's placed record, its home at (dHomeX, dHomeY).
  void Setup(int nId, const cCharaParam* pParam, double dHomeX, double dHomeY);
  // The graphic offset and body size for the current fly state.
  void GetBodyBox(int& nOffsetX, int& nOffsetY, int& nW, int& nH) const;
  // Fly modes 0-3 as the object base has them; the body box follows the new state.
  void SetFlyMode(int nMode, int bScaled, int bKeepRect, int bRestoreLater);

  // The view follows the body's centre unless the axis scrolls by itself.
  void OnSetX() override;
  void OnSetY() override;
  int MoveX() override;
  // The clamp code; 7 when a walking hero left the stage downwards.
  int MoveY() override;

  // Runs the item's commands on the hero: 0, 1 (stage clear), 2 (the hero dies) or another
  // handler's answer.
  int RunItemCommands(cItem* pItem);

  void RememberFootCell() { m_pPrevFootCell = m_pLastFootCell; }
  void RememberFacing() { m_nFacingAtStep = m_nFacing; }
  // 1 while the grace after a fly-mode change lasts (putting a saved rectangle back when asked).
  int RestoreSavedRect();

  cInput* m_pInput = nullptr;  // the player's input, by the record's player number
  std::int32_t m_nJumpHold = 0;
  std::int32_t m_bJumpReady = 0;
  std::int32_t m_bNoJumpFloor = 0;
  double m_dFloorDecel = 0.0;
  std::int32_t m_bJumpedThisStep = 0;
  std::int32_t m_bNoDirInput = 0;     // commands switched the direction input off
  std::int32_t m_bNoButtonInput = 0;  // and the button input
  std::int32_t m_nFacingAtStep = 0;
  std::int32_t m_bRectSaved = 0;
  DRECT m_rcSaved;
  std::int32_t m_bRestorePending = 0;
  std::int32_t m_nFloorEffect = FLOOR_NONE;
  double m_dFloorValue = 0.0;
  std::int32_t m_nFloorTime = 0;     // sub-steps left
  std::int32_t m_nItemBlockWait = 0; // sub-steps until an item block gives again
  std::int32_t m_nStepCount = 0;
};
