#pragma once
// The player's hero: a chara whose body box comes from the stage's hero settings, whom the view
// follows, and on whom the floor effects and item blocks act.
#include <cstdint>

#include "foundation/List.h"
#include "foundation/Vector.h"
#include "play/Chara.h"
#include "stagedata/FlowCommand.h"

class cInput;
struct DDSURFACEDATA;

// Floor effects of the block under the hero.
enum eFloorEffect { FLOOR_NONE = 0, FLOOR_SPRING = 1, FLOOR_NO_JUMP = 2, FLOOR_SPEED = 3, FLOOR_LEFT = 4, FLOOR_RIGHT = 5 };

// The hero's hit areas as its marks show them.
enum eMarkArea { MARK_AREA_BODY = 0, MARK_AREA_CONTACT = 1, MARK_AREA_ITEM = 2, MARK_AREA_SHOT = 3 };
enum eMarkMode { MARK_NONE = 0, MARK_FILLED = 1, MARK_FRAME = 2 };

// One hit-area mark: the area it shows, how, in which palette colour, the area's place in the
// body at the time the marks were built, and the blink counter that cycles the colour.
struct AREAMARK {
  std::int32_t nKind = MARK_AREA_BODY;
  std::int32_t nMode = MARK_NONE;
  std::int32_t nColor = 0;
  std::int32_t nX = 0;
  std::int32_t nY = 0;
  std::int32_t nWidth = 0;
  std::int32_t nHeight = 0;
  std::int32_t nBlink = 0;  // 0-31
};

class cHero : public cChara {
 public:
  cHero() = default;
  cHero(const cHero&) = delete;
  cHero& operator=(const cHero&) = delete;

  // Set-up from the hero's placed record, its home at (dHomeX, dHomeY).
  void Setup(int nId, const cCharaParam* pParam, double dHomeX, double dHomeY);
  // The graphic offset and body size for the current fly state.
  void GetBodyBox(int& nOffsetX, int& nOffsetY, int& nW, int& nH) const;
  // Fly modes 0-3 as the object base has them; the body box and the three hit areas follow the
  // new state (times the scale with bScaled). bKeepRect saves the body, and bRestoreLater asks
  // for it back while the grace of the change lasts.
  void SetFlyMode(int nMode, int bScaled, int bKeepRect, int bRestoreLater);
  // The four marks anew from the areas and the stage's mark settings, in drawing order.
  void BuildHitAreaMarks();

  void OnScale(int nNew) override;
  void OnMovedX() override;
  void OnMovedY() override;

  // The view follows the body's centre unless the axis scrolls by itself.
  void OnSetX() override;
  void OnSetY() override;
  int MoveX() override;
  // The clamp code; 7 when a walking hero left the stage downwards.
  int MoveY() override;
  // One sub-step of the hero's flows, with the item flow changes that arrived meanwhile, and its
  // pattern; 1 when the hero died.
  int Step(int bDyingOnly) override;
  // The jump command's sub-step: the height follows the held key.
  void Jump(cCmdRun* pRun) override;
  // The graphic on the screen; unlike other objects' the hero's truncates once, or per operand
  // while the axis scrolls by itself.
  void UpdateScreenRect();

  // Runs the item's commands on the hero: 0, 1 (stage clear), 2 (the hero dies) or another
  // handler's answer.
  int RunItemCommands(cItem* pItem);

  void RememberFootCell() { m_pPrevFootCell = m_pLastFootCell; }
  void RememberFacing() { m_nFacingAtStep = m_nFacing; }
  // 1 while the grace after a fly-mode change lasts (putting a saved rectangle back when asked).
  int RestoreSavedRect();

  // The stay items the hero touches: each fires once per touch.
  int IsNewItemContact(int nId) const;
  void ForgetItemContact(int nId);
  // The pick-up notice: that graphic rising above the hero for half a second.
  void ShowItemIcon(int nIconKind, int nIconNo, int nIconSub);

  // The hero's drawing with its hit-area marks.
  void DrawAreaMarks(DDSURFACEDATA* pTarget, int bFrozen);
  // The dark of the sight mask around the hero's window of sight.
  void DrawSightMask(DDSURFACEDATA* pTarget);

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
  DRECTEX m_areaItem;  // the area that picks items up
  cVector<AREAMARK> m_vAreaMarks;
  cList<std::int32_t> m_lstItemContacts;
  // Item flow changes that arrived while the hero's flows ran; applied at the end of its step.
  cVector<cFlowCommand> m_vQueuedFlowChange;
  // Arrangements of items, for the next item command of another type.
  cList<cVector<std::int32_t>> m_lstItemArranges;
};
