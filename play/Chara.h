#pragma once
// The base of the computer charas and the hero: the chara's own copy of its parameter record,
// its targets and parent with the back-links that keep those pointers safe, impacts, contact
// records, jump and ride state, HP and SP, variables, invincibility and two hit areas.
//
// A chara is never copied by construction or assignment: other objects point at it, and it
// records those pointers in its link vectors. It is built in place in its list, set up, then
// linked; CopyFrom is the one deep copy, of a chara that nothing links yet.
#include <cstdint>

#include "flow/FlowRun.h"
#include "foundation/List.h"
#include "foundation/Vector.h"
#include "play/AnimeInst.h"
#include "play/CharaEffect.h"
#include "play/Obj.h"
#include "play/ObjLinks.h"
#include "stagedata/CharaParam.h"

class cBlockCell;
class cCondition;
class cEdMove;
class cInput;
class cItem;
class cKeyCondition;
class cShot;
struct DDSURFACEDATA;
struct GFXSRC;
struct INPUTRUN;
struct KEYCURSORS;

constexpr int kCharaVariables = 9;
constexpr int kFlowGroups = 27;

// The small gauge above a chara that shows a change of its HP or SP.
struct GAUGEANIM {
  std::int32_t nFrames = 0;    // frames left
  double dChange = 0.0;        // change still shown, in gauge pixels (negative: a loss)
  double dChangeStep = 0.0;    // removed from the change per frame
  std::int32_t nLength = 0;    // gauge length in pixels, 0 to 50
};

// Invincibility against one attacker.
struct ATTACKERINVINCIBLE {
  std::int32_t nAttackerId;
  std::int32_t nSteps;  // sub-steps left
};

// vx and vy become the knock-back speeds of an impact of strength s (half blocks) in the
// direction (dx, dy); *pPrevY, when given, is cleared unless the project keeps the impact base.
void ComputeImpactSpeeds(double& vx, double& vy, std::int8_t s, double dx, double dy, double* pPrevY);

class cChara : public cObj {
 public:
  cChara();
  ~cChara() override;
  cChara(const cChara&) = delete;

  // The one deep copy: every member of a chara that points at nothing and that nothing points
  // at. This chara's own links are dropped first.
  void CopyFrom(const cChara& other);

  void AdjustYForScale(int nNew, int nOld, int nFlag) override;
  // nX, nY are screen coordinates of the graphic's centre; the body moves by whole dots.
  void SetCenter(int nX, int nY) override;
  void ArriveAt(int nX, int nY, cCmdRun* pRun) override;
  void SetCenterX(int nX) override;
  void ArriveAtX(int nX, cCmdRun* pRun) override;
  void SetCenterY(int nY) override;
  void ArriveAtY(int nY, cCmdRun* pRun) override;
  virtual cItem* GetHeldItem() { return nullptr; }
  virtual void OnSetX() {}
  virtual void OnSetY() {}
  virtual int MoveX() { return 0; }
  virtual int MoveY() { return 0; }
  // One sub-step of the chara's own flows and pattern; 1 when it died.
  virtual int Step(int bDyingOnly) { return 0; }
  virtual void Jump(cCmdRun* pRun) {}

  // Moves on whenever a chara is made or destroyed or takes a record (SetupFromParam, CopyFrom),
  // so that what was gathered from a chara list at one generation holds while it stays.
  static std::uint64_t Generation();
  // The part of the set-up that the computer chara's and the hero's set-ups run first.
  void SetupFromParam(const cCharaParam* pParam, double dHomeX, double dHomeY, std::int16_t nCopyIndex);
  // The record's scale; 0 reads as 1.
  int GetScale() const { return m_Param.m_byScale ? m_Param.m_byScale : 1; }

  // Links. Target 1 is the player's hero (when there is one), the parent the given chara.
  void SetDefaultLinks(cChara* pParent);
  // Points target slot nSlot (0-3) at pTarget (or nothing), moving the back-link.
  void SetTarget(int nSlot, cChara* pTarget);
  void SetParent(cChara* pParent);
  // Clears every pointer that other charas and shots hold to this chara and every back-link
  // that this chara's own pointers caused.
  void UnlinkAll();
  // Shot links, kept by the shots that point at this chara.
  void AddShotLink(cShot* pShot, int nKind);
  void RemoveShotLink(cShot* pShot, int nKind);

  // The pattern list from the anime set: one pattern per anime, one step per frame.
  int SetAnimeSet(int nSet, int bForce);
  // Hit area 1: a w x h box centred horizontally on the 32-dot graphic cell, centred vertically
  // or resting on the cell's bottom.
  void SetHitArea1Box(int bBottomAligned, int nW, int nH);

  // Movement.
  static int HblToDot(int n) { return static_cast<std::int8_t>(n) * 16; }
  void ApplyGravity();
  // Initial vertical speed (up is negative) that rises dHeight dots.
  double GetJumpSpeed(double dHeight) const;
  double GetJumpSpeedHbl(int n) const { return GetJumpSpeed(static_cast<std::int8_t>(n) * 16); }
  // Sub-steps to the top of a jump of initial speed dSpeed, plus one frame's worth.
  int GetJumpSteps(double dSpeed) const;
  // The rise time of a jump of n half blocks in tenths of a second.
  int GetJumpTime(int nHbl) const;
  // Placement on stage cells.
  void SetBlockX(int nCol);
  void SetBlockY(int nRow, int nFlag);
  void SetBlockPos(int nCol, int nRow, int nFlag);

  // Impacts.
  // The impact that strength s has on this chara: its resistance and the project's minimum.
  int CalcImpact(std::int8_t s) const;
  void ApplyImpact(std::int8_t s, double dx, double dy, int& nApplied);
  void ApplyImpactFromChara(const cChara& attacker, int& nApplied);
  void ApplyImpactFromShot(const cShot& shot, int& nApplied);
  void ApplyImpactY();
  void DecayImpactX();
  void DecayImpactY();
  void ResetImpactY();

  // Blocks and contacts.
  int IsStandingOnBlock() const;
  void LandOnBlock();
  void HitCeiling();
  void ResetContacts();
  void SetTouchLeft(const cObj& other);
  void SetTouchRight(const cObj& other);
  void SetTouchTop(const cObj& other);
  void SetTouchBottom(const cObj& other);
  int IsCrushedX() const;
  int IsCrushedY() const;
  void SavePosition() { m_rcPrevBody = m_rcBody; }
  void RestorePosition() { m_rcBody = m_rcPrevBody; }
  void EndRide(int bStepOff);

  // Invincibility: the stage's time after a hit for player or computer charas, in sub-steps;
  // the ...Against form also starts the time against that attacker. It runs down by a sub-step.
  void StartInvincibility();
  void StartInvincibilityAgainst(int nAttackerId);
  int IsInvincible() const { return m_nInvincible > 0 ? 1 : 0; }
  int IsInvincibleAgainst(int nAttackerId) const;
  void TickInvincibility();
  // Damage and hits. The damage of attack power a: never more than a, at most 999999, at least
  // the project's minimum against a defence. A hit by a chara or a shot: the damage (nDealt: 0
  // for a chara of an invincibility kind), the hit effect, the impact (nImpact); 1 when HP
  // reached 0. The hit events start the flows of the victim and of the side told of hits.
  int CalcDamage(int a) const;
  int TakeCharaHit(const cChara& attacker, int& nDealt, int& nImpact);
  int TakeShotHit(const cShot& shot, int& nDealt, int& nImpact);
  void FireCharaHitEvents(cChara& attacker, int nDealt, int nImpact);
  void FireShotHitEvents(cShot& shot, int nDealt, int nImpact);
  // Death: the death flows, the score, the held item to the hero; 1 when that clears the stage
  // (the chara then stays alive), else the chara is dead and unlinked.
  int Die();
  // One frame of the death display (the death effect, or a second of frames for the player's
  // chara); 1 when it is over.
  int DrawDeath(DDSURFACEDATA* pTarget, int bFrozen);
  // One drawn frame: the animes tick, the chara is drawn with its running effect (a hidden one
  // only advances the effect) and its icon on top.
  void Draw(DDSURFACEDATA* pTarget, int bFrozen);
  // Advances the running effect without drawing; an ended effect is cleared.
  void StepEffectOnly(int bFrozen);
  // The cell offset of the chara's state on its sheet (flying, block chara, invincible), and
  // the animated tint of an invincible chara.
  int GetFrameCell(GFXSRC& src);
  // The cell at the current graphic size in the work surface's top-left corner, opaque; plain
  // or with the tint.
  void RenderToWork(DDSURFACEDATA* pWork, const GFXSRC& src);
  void RenderTintToWork(DDSURFACEDATA* pWork, const GFXSRC& src);
  // Flows. nMode 0 builds the runs of the chara's own flow list (flows is that list); nMode 1
  // inserts copies of flows before nIndex, or appends them when nIndex is not below the count
  // (-1 included). Returns the number of flows given.
  int SetFlows(cVector<cFlow>& flows, int nMode, std::uint32_t nIndex);
  // Ends and removes one flow, definition and run.
  void DeleteFlow(int nSlot);
  // Ends and removes every flow of that ID (0: all flows); the first position removed, -1 when
  // none (0 for ID 0).
  int DeleteFlowsById(std::int8_t nId);
  // A copy of another chara's runs, pointed at this chara's flow list.
  void AssignFlowRuns(const cVector<cFlowRun>& runs);
  // Points every run at the flow, key conditions and commands at its position.
  void RelinkFlowRuns();

  // Starts the chara's idle flows of a trigger (with the partner and the ID filter).
  void FireFlows(std::int8_t nTrigger) { FireFlowsWith(nTrigger, nullptr, 0); }
  void FireFlowsWith(std::int8_t nTrigger, cChara* pPartner, std::int8_t nId);
  // Once a frame, before the first sub-step.
  void ResetFlowFrameFlags();
  // One runner pass over every running flow, with the due animations started first; with
  // bDyingOnly only the flows of trigger 5 run. 1 when the chara died in a flow (HP at 0 or
  // below after a flow of another trigger, or, with bVanishEnds, a vanish request): the caller's
  // step ends there.
  int StepFlowRuns(int bDyingOnly, int bVanishEnds);
  // After the flows of a step: the deletions that commands deferred and the flag groups that
  // ended flows left taken.
  void FinishFlowStep();

  // Key conditions against the player's input history.
  int CheckFlowKeys(cFlowRun& run);
  int MatchKeySequence(cFlowRun& run, const cVector<cKeyCondition*>& keys, int nLeniency);
  // One key condition at the cursors; nHold gets the hold count the sequence moves back by.
  int MatchKeyStep(const cKeyCondition& key, KEYCURSORS& cursors, int& nHold) const;
  static int TestKeyState(const INPUTRUN& run, int nFrames, const cKeyCondition& key, int nState);
  static int ShiftKeyCursor(KEYCURSORS& cursors, int nDelta);
  // The first direction run list (0-9) whose newest run is on; 0 when none is.
  static int GetHeldDir(const cInput* pInput);
  // One key condition against the newest runs only.
  static int CheckKeyCondition(const cInput* pInput, const cKeyCondition& key);

  // HP and SP. AddHp: without bForce a loss on a chara of an invincibility kind changes nothing;
  // a gain is cut to what the maximum leaves; the result is held to 0 ... maximum; 1 when HP
  // reached 0 (no gauge then), else the gauge shows the change when bGauge. AddSp has no
  // invincibility rule and shows a gauge only for a chara with a maximum.
  int AddHp(int nDelta, int bForce, int bGauge);
  void AddSp(int nDelta, int bGauge);
  // Starts the gauge showing a change of nDelta (none for 0 or without a maximum).
  void StartHpGauge(int nDelta);
  void StartSpGauge(int nDelta);
  // The gauges above the chara while they show a change; each frame drawn runs them down.
  void DrawHpGauge(DDSURFACEDATA* pTarget);
  void DrawSpGauge(DDSURFACEDATA* pTarget);

  // Movement commands. A handler computes a velocity per sub-step and a facing request (turn 0
  // none, 1 left, 2 right), which ApplyMoveVelocity adds to the chara's speeds.
  // The facing of the parameter record stays while the chara moves.
  int IsFacingFixed() const { return m_Param.m_byFixedFacing != 0; }
  // The run's angle for this copy, mirrored for a chara placed facing right.
  void InitMoveAngle(cCmdRun* pRun) const;
  // The run's offsets in dots, mirrored for a chara placed facing right.
  void InitMoveOffset(cCmdRun* pRun) const;
  // The movement direction that a direction code stands for now: left 2, right 3, up 6, down 7,
  // the diagonals 8-11 (a walker's input diagonals go sideways), or another code unchanged.
  int ResolveDirCode(int nCode, int bLive, int nMode, int bFlying) const;
  void DirVelocity(double& dVX, double& dVY, std::int32_t& nTurn, double dSpeed, int nCode) const;
  void DirAngleVelocity(double& dVX, double& dVY, std::int32_t& nTurn, double dSpeed, int nCode,
                        std::int16_t nAngle) const;
  // Toward the movement's point; with its stop-on-arrival flag nRemain gets the sub-steps of
  // travel left.
  void PointVelocity(double& dVX, double& dVY, std::int32_t& nTurn, double dSpeed, int nOffsetX, int nOffsetY,
                     const cEdMove& move, std::int32_t& nRemain);
  // The ground turn-around: walk the facing way, turn back at a ledge or where a block chara
  // pushed the chara off.
  void GroundTurnVelocity(cCmdRun* pRun);
  // Steers the run toward (dX, dY) on the screen on the axes the movement does not lock.
  void AimStep(cCmdRun* pRun, const cEdMove& move, cChara* pTarget, double dX, double dY);
  // Back into view on the side the movement's direction turns away from, when the chara is about
  // to leave the screen on the other.
  void AvoidVelocity(cCmdRun* pRun, const cEdMove& move);
  // Applies a velocity: the facing request (bForce even for a chara of fixed facing), the speeds
  // or, for an inertial movement, the inertial speeds, and the animation request.
  int ApplyMoveVelocity(double dVX, double dVY, int nTurn, const cCmdRun& run, const cEdMove& move, int bForce);

  // Running animes: those the running flows request at their current step; one started without
  // a time (in front of the others) for the flow run of serial nSerial; removal by flow or by
  // anime, stopping and resuming with a flow.
  void StartFlowAnimes();
  // Starts chara effect nEffect (0: none) of type nType, repeated with nRepeat.
  void StartEffect(std::int16_t nEffect, std::int32_t nType, std::int32_t nRepeat);
  void StartUntimedAnime(int nAnime, int nSerial);
  void RemoveFlowAnimes(int nSerial);
  void RemoveAnimesByNumber(int nAnime);
  void RemoveAllAnimes();
  void StopFlowAnimes(int nSerial);
  void ResumeFlowAnimes(int nSerial);
  // Ticks the own pattern and the animes (not when frozen) and gives the frame to show: of the
  // timed anime whose command is nearest, else of the untimed one started last, else the own.
  int TickAnimes(int bFrozen);
  // Conditions of kinds 5-7 with this chara as subject.
  int CheckStatusCond2(const cCondition& cond) const;
  int CheckStatusCond3(const cCondition& cond) const;
  // Refreshes the screen rectangles it compares.
  int CheckDistanceCond(const cCondition& cond);

  cVector<cChara*> m_vTargets;
  cChara* m_pParent = nullptr;
  cVector<TARGETLINK> m_vBackLinks;
  cVector<SHOTLINK> m_vShotLinks;
  std::int32_t m_bReportHits = 0;
  std::int8_t m_nReportId = 0;
  cCharaParam m_Param;
  cVector<cFlowRun> m_vFlowRuns;  // one per flow of m_Param, same order
  std::int32_t m_nFlowSerial = 0;
  cVector<std::uint8_t> m_vGroupBusy;
  cVector<std::uint8_t> m_vGroupRelease;
  cVector<std::uint8_t> m_vGroupHeld;
  std::int32_t m_nCmdState1 = 0;
  std::int32_t m_nCmdState2 = 0;
  double m_dHomeX = 0.0;
  double m_dHomeY = 0.0;
  // The animation a movement command asked for in this sub-step: moving or standing, with the
  // pattern (level 2 moving wins over level 1 standing).
  std::int32_t m_bCmdMoved = 0;
  std::int32_t m_nCmdMoveDir = 0;
  std::int32_t m_nCmdMoveLevel = 0;
  double m_dImpactX = 0.0;
  double m_dImpactY = 0.0;
  std::int32_t m_bImpacted = 0;
  double m_dPrevImpactY = 0.0;
  std::int32_t m_bNoGravity = 0;
  std::int32_t m_nBlockSide = -1;
  std::int32_t m_bAirborne = 0;
  std::int32_t m_bJumping = 0;
  std::int32_t m_bJumpRise = 0;
  std::int32_t m_bJumpLock = 0;
  std::int32_t m_bFallLock = 0;
  cBlockCell* m_pFootCell = nullptr;
  cBlockCell* m_pLastFootCell = nullptr;
  cBlockCell* m_pPrevFootCell = nullptr;
  std::int32_t m_nResizeCountdown = 0;
  std::int32_t m_bDispXSet = 0;
  std::int32_t m_bDispYSet = 0;
  std::int32_t m_nDispX = 0;
  std::int32_t m_nDispY = 0;
  std::int32_t m_bDead = 0;
  std::int32_t m_nDeathFrames = 0;
  std::int32_t m_bTouchLeft = 0;
  std::int32_t m_bTouchRight = 0;
  std::int32_t m_bTouchTop = 0;
  std::int32_t m_bTouchBottom = 0;
  double m_dTouchSpeedLeft = 0.0;
  double m_dTouchSpeedRight = 0.0;
  double m_dTouchSpeedTop = 0.0;
  double m_dTouchSpeedBottom = 0.0;
  std::int32_t m_bLeftRide = 0;
  std::int32_t m_bRiding = 0;
  std::int32_t m_nRideState = 0;  // id of the ridden block chara
  DRECT m_rcRide;
  DRECT m_rcPrevBody;
  std::int32_t m_nHp = 0;
  GAUGEANIM m_HpGauge;
  std::int32_t m_nSp = 0;
  GAUGEANIM m_SpGauge;
  cVector<std::int32_t> m_vVars;
  std::int32_t m_nInvincible = 0;
  cList<ATTACKERINVINCIBLE> m_lstAttackerInvincible;
  cList<ANIMEINST> m_lstAnimes;
  cCharaEffect m_Effect;  // the running chara effect; number 0: none
  std::int32_t m_bVanishNow = 0;
  std::int32_t m_nSightRange = 0;
  DRECTEX m_HitArea1;
  DRECTEX m_HitArea2;
  // A position read by a code text is kept here, so that the text can assign to it.
  std::int32_t m_nCodePos = 0;

 protected:
  // Member-wise, for CopyFrom only.
  cChara& operator=(const cChara&) = default;

 private:
  // The sheet cell of frame nFrame with the state's offset and tint.
  void SourceOf(GFXSRC& src, int nFrame);
  // The running effect's draw mode; 1 (and the effect cleared) when it ended.
  int DrawEffect(DDSURFACEDATA* pTarget, const GFXSRC& src, int bFrozen, int bDraw);
  void RenderCellToWork(DDSURFACEDATA* pWork, const GFXSRC& src, const int* pBlend);
  void SetSlot(int nSlot, cChara* pTo);
  void RemoveBackLink(const TARGETLINK& link);
};
