#pragma once
// The base of every object that moves on a stage (charas, items, shots): identity, animation
// pattern, graphic on the screen, body in stage dots with the block-map cells it covers,
// speeds, flying and block handling, activity. Positions are stage dots; x and y are the body's
// left and top edge. Speeds are dots per sub-step.
#include <cstdint>

#include "foundation/List.h"
#include "media/Pattern.h"
#include "play/ObjRects.h"

class cChara;
class cObj;
class cCmdRun;
class cScreenOutArea;

// Block modes.
enum eBlockMode { BLOCK_PASS = 0, BLOCK_STOP = 1, BLOCK_DIE = 2 };

// [lo, hi] around the centre of pos ... pos + size: back and front beyond the half size, or the
// centre alone on a side without a distance (the whole size with bWholeWhenZero).
void SpanWithRange(int& lo, int& hi, int pos, int size, int back, int front, int bWholeWhenZero);
// Whether the object's body overlaps the rectangle, edges included.
int IsBodyInRect(const cObj& obj, double dLeft, double dTop, double dRight, double dBottom);

// dValue moves by dStep toward 0 and stops there: it never changes sign.
void MoveTowardZero(double& dValue, double dStep);

// Modes of the axis bounds.
enum eClampMode { CLAMP_SCROLL = 0, CLAMP_STAGE = 1, CLAMP_MAP = 2 };

class cObj {
 public:
  cObj() = default;
  cObj(const cObj&) = default;
  cObj& operator=(const cObj&) = default;
  virtual ~cObj() = default;

  // Copies every member of this class, the pattern deeply.
  virtual void Assign(const cObj& other);
  // A whole scale factor applied to the scale-1 sizes, keeping the body centred horizontally.
  virtual void SetScale(int nNew, int nOld, int nFlag);
  virtual void OnScale(int nNew) {}
  virtual void AdjustYForScale(int nNew, int nOld, int nFlag) {}
  // Called by the axis bounds once the position is final.
  virtual void OnMovedX() {}
  virtual void OnMovedY() {}
  // Screen-centre placement; charas implement them.
  virtual void SetCenter(int nX, int nY) {}
  virtual void ArriveAt(int nX, int nY, cCmdRun* pRun) {}
  virtual void SetCenterX(int nX) {}
  virtual void ArriveAtX(int nX, cCmdRun* pRun) {}
  virtual void SetCenterY(int nY) {}
  virtual void ArriveAtY(int nY, cCmdRun* pRun) {}

  // The common set-up of every object. ppPatterns, when given, is loaded and nPattern set.
  void Setup(int nId, int nControl, int nOwnerTag, int nBlockGroup, int nGraphic, const PATENTRY* const* ppPatterns,
             int nPattern, int nOffsetX, int nOffsetY, int nBodyW, int nBodyH, int nGraphicW, int nGraphicH,
             int nFacing, int nFlyMode, int nCopyIndex);
  // Modes 0 walking, 1 flying through blocks, 2 flying against blocks, 3 flying and dying on
  // blocks; any other mode changes nothing.
  void SetFlyMode(int nMode);
  // The graphic's rectangle on the screen from the body and the view.
  void UpdateScreenRect();
  // The body overlaps the 640 x 480 view (on the axes not ignored).
  int IsOnScreen() const { return IsOnScreenAxes(0, 0); }
  int IsOnScreenAxes(int bIgnoreX, int bIgnoreY) const;
  // The body lies inside the whole block map (bWholeMap) or inside the stage proper.
  int IsInArea(int bWholeMap) const;
  int GetFacingSign() const { return m_nFacing ? 1 : -1; }

  // Axis bounds: hold the body in the scroll range, the stage or the map; the result tells
  // which limit the body passes (see eClampMode and the codes in Obj.cpp). Both then recompute
  // the far edge, call OnMovedX / OnMovedY and recompute the axis' cells.
  int ClampX(int nMode);
  int ClampY(int nMode);
  // Holds a speed within the stage's speed limit per sub-step.
  static void CapSpeed(double& dSpeed);
  // Adds the speed, capped to the stage's speed limit, and clamps.
  int MoveByX(int nMode);
  int MoveByY(int nMode);
  // Keeps the body centred when its width follows a scale change, then clamps to the map.
  void RecentreX(int nNew, int nOld);
  // RecentreX and AdjustYForScale, when the scale changes.
  void ScaleShift(int nNew, int nOld, int nFlag);
  void ApplyGravity();
  // The speeds a computer chara's or a shot's sub-step starts from: a screen-fixed object moves
  // with the automatic scroll (unless the project lets the scroll carry only the flying hero),
  // any other stands.
  void TakeBaseSpeeds();
  // Friction toward 0; it never flips the sign.
  void ApplyFriction(double& dValue, int bEnabled) const;

  // 1 when a corner cell of the body stops the object.
  int HitsBlockAtCorners() const;
  // One axis of the distance condition's range test against [nOtherLo, nOtherHi].
  int TestRangeAxis(int nPos, int nSize, int nOtherLo, int nOtherHi, int nMargin, int nBack, int nFront,
                    int bWholeWhenZero, int bHeightRule, const cObj* pOther) const;
  // The body is off the screen beyond the area's enabled sides, or touches the map's border.
  int IsOutOfArea(const cScreenOutArea& area) const;
  // The nearest target among the charas of the list from the graphic's centre on the screen.
  cChara* FindNearestTarget(const cList<cChara*>& list) const;

  // Steering toward a point on the screen: the velocity per sub-step and the direction word
  // (2 right, 1 left, 0 neither) toward (tx, ty) from (px, py), corrected for the automatic
  // scroll by who is fixed to the screen (bMoverFixed: the mover; pTarget: the object aimed at,
  // or null); 1 when the mover arrives in this sub-step (only with bArrive).
  int CalcSpeedTowardXY(double& dVX, double& dVY, std::int32_t& nDir, const cObj* pTarget, double dPX, double dPY,
                        double dTX, double dTY, double dSpeed, int bMoverFixed, int bNoDiagonalFlee,
                        int bArrive) const;
  int CalcSpeedTowardX(double& dVX, double& dVY, std::int32_t& nDir, const cObj* pTarget, double dPX, double dTX,
                       double dSpeed, int bMoverFixed, int bArrive) const;
  int CalcSpeedTowardY(double& dVX, double& dVY, std::int32_t& nDir, const cObj* pTarget, double dPY, double dTY,
                       double dSpeed, int bMoverFixed, int bArrive) const;
  // The same from this object's graphic centre into the run, which an arrival with the
  // movement's snap flag places on the point.
  int StepTowardXY(cCmdRun& run, cObj* pTarget, double dTX, double dTY, int bMoverFixed, int bArrive);
  int StepTowardX(cCmdRun& run, cObj* pTarget, double dTX, int bMoverFixed, int bArrive);
  int StepTowardY(cCmdRun& run, cObj* pTarget, double dTY, int bMoverFixed, int bArrive);
  // The point a run aims at on this object: the graphic's centre on the screen plus the run's
  // offsets, on the axes its movement does not lock.
  void GetAimPoint(double& dX, double& dY, const cCmdRun& run) const;

  int ScreenCenterX() const { return m_HitBox.nLeft + m_HitBox.nWidth / 2; }
  int ScreenCenterY() const { return m_HitBox.nTop + m_HitBox.nHeight / 2; }

  std::int32_t m_nId = 0;
  std::int32_t m_nLife = 0;        // sub-steps; INT32_MAX is unlimited
  std::int32_t m_nFacing = 0;      // 0 left, else right
  std::int16_t m_nCopyIndex = 0;
  std::int32_t m_nGraphic = 0;
  cPattern m_Pattern;
  HITBOX m_HitBox;
  std::int32_t m_nControl = 0;     // 0 player, 1 computer
  std::int32_t m_nOwnerTag = 0;
  std::int32_t m_nBlockGroup = 0;
  DRECT m_rcBody;
  std::int32_t m_nCellLeft = 0;
  std::int32_t m_nCellTop = 0;
  std::int32_t m_nCellRight = 0;
  std::int32_t m_nCellBottom = 0;
  double m_dSpeedX = 0.0;
  double m_dSpeedY = 0.0;
  double m_dInertiaX = 0.0;
  double m_dInertiaY = 0.0;
  double m_dFriction = 0.0;
  std::int32_t m_bFrictionX = 0;
  std::int32_t m_bFrictionY = 0;
  std::int32_t m_bScreenFixed = 0;
  std::int32_t m_nBodyW = 0;
  std::int32_t m_nBodyH = 0;
  std::int32_t m_nBaseBodyW = 0;
  std::int32_t m_nBaseBodyH = 0;
  std::int32_t m_bFlying = 0;
  std::uint8_t m_nBlockMode = 0;
  std::int32_t m_bActive = 0;
  std::int32_t m_bOnScreen = 0;
  std::uint8_t m_bCondLatched = 0;

 protected:
  // The far edge, the moved hook and the cells of the axis, once the position is final.
  void FinishX();
  void FinishY();
};
