#pragma once
// A shot or a sword: an attack that carries a copy of its command's shot parameters and points
// at its owner and its owner's target. Those pointers are registered in the charas' shot links,
// so a shot is built in place in the scene's shot list and never copied.
#include <cstdint>

#include "foundation/List.h"
#include "play/Obj.h"
#include "play/ShotSpawn.h"
#include "stagedata/EdShot.h"

struct DDSURFACEDATA;

// Kinds of the objects the shot and sword commands make.
constexpr int kShotKind = 11;
constexpr int kSwordKind = 12;
// The shot sheet: 16-dot cells, 30 shots to a column, each shot's two frames side by side.
constexpr int kShotCell = 16;
constexpr int kShotRows = 30;

class cShot : public cObj {
 public:
  cShot() = default;
  ~cShot() override;
  cShot(const cShot&) = delete;
  cShot& operator=(const cShot&) = delete;

  // The set-up of a shot (nKind 11) or a sword (12) of owner from the command's parameters and
  // the spawn record of its formation (positions in stage dots, velocities per frame). The links
  // are left to the caller.
  void Setup(int nId, cChara& owner, int nKind, const cEdShot& param, const SHOTSPAWN& spawn);
  // The acceleration m_dAccel along (dVX, dVY), per sub-step on each axis.
  void SplitAccel(double& dOutX, double& dOutY, double dVX, double dVY) const;
  // Once per sub-step before the moves: the sword's step, or the shot's trajectory, speeds and
  // lifetimes; 1 when the object must go.
  int StepTrajectory();
  int MoveX();
  int MoveY();
  // Holds the body inside the map's width: 3 when it was moved back, else 0.
  int ClampMapX();
  // 1 when the body touches a block that stops it.
  int HitsBlock() const;
  void Draw(DDSURFACEDATA* pTarget, int bFrozen);

  void OnScale(int nNew) override;
  void AdjustYForScale(int nNew, int nOld, int nFlag) override;
  void OnMovedX() override;
  void OnMovedY() override;

  // After the set-up: the shot enters its target's links when its trajectory aims at the target
  // (and forgets the target otherwise), and its owner's.
  void RegisterLinks();
  // Points the shot at its owner's target or at its owner (or at nothing), moving the link.
  void LinkTarget(cChara* pTarget);
  void LinkOwner(cChara* pOwner);
  // Drops both links and clears both pointers.
  void ReleaseLinks();
  // The impact strength of a hit, in half blocks.
  std::int8_t GetImpact() const { return static_cast<std::int8_t>(m_Param.m_byImpact); }
  // Whether this piercing shot or sword has hit the chara of that id already.
  bool HasHit(std::int32_t nCharaId) const;

  std::int32_t m_nOwnerId = 0;
  std::int32_t m_bIsShot = 0;     // 1 shot, 0 sword
  std::int32_t m_nRangeLife = 0;  // sub-steps left before the range end
  std::int32_t m_nTimeLife = 0;   // sub-steps of existence left
  // Shots: sub-steps since the trajectory started; swords: sub-steps the entry has been shown.
  std::int32_t m_nStepCount = 0;
  std::int32_t m_nSwordFrame = 0;  // the SwordType entry shown
  double m_dAccel = 0.0;           // per sub-step, before the rate per sub-step
  double m_dTrackSpeed = 0.0;      // dots per sub-step when the trajectory aims
  double m_dVelX = 0.0;            // the shot's own velocity per sub-step
  double m_dVelY = 0.0;
  std::int32_t m_bAccel = 0;
  std::int32_t m_nTrackStart = 0;  // sub-steps at which the trajectory turns or starts homing
  std::int32_t m_nTrackEnd = 0;    // and at which the homing ends
  std::int32_t m_bTrackDone = 0;
  double m_dWavePhase = 0.0;
  double m_dWaveSin = 0.0;  // the wave's direction, across the first velocity
  double m_dWaveCos = 0.0;
  DRECTEX m_areaHit;  // the attack rectangle, relative to the body
  // Ids of the charas hit already (a piercing shot or a sword hits each chara once); ids, not
  // pointers, so a chara made later at a freed address is not taken for one hit before.
  cList<std::int32_t> m_lstHit;
  cEdShot m_Param;
  cChara* m_pTarget = nullptr;  // the owner's target, for the trajectories that aim at it
  cChara* m_pOwner = nullptr;
  // Made to vanish while the scene holds shot removals back: the hit pass skips it and it goes
  // after the pass.
  std::int32_t m_bRemovePending = 0;
  std::int32_t m_bOwnerHitFlows = 0;  // a hit fires the owner's attack-hit flows with this id
  std::int8_t m_nOwnerHitId = 0;
  // Its places in the scene's shot list and in its group's list, so that it leaves both at once.
  cList<cShot>::iterator m_itList;
  cList<cShot*>::iterator m_itGroup;

 private:
  int StepSword();
  int StepShot();
  // The speeds a screen-fixed shot takes from the automatic scroll.
  void TakeScrollSpeeds();
  void DrawShot(DDSURFACEDATA* pTarget, int bFrozen);
  void DrawSword(DDSURFACEDATA* pTarget);
};
