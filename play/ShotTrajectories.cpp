// The ten trajectories of shots: straight, aimed once, homing, waving and falling.
#include <cmath>
#include <numbers>

#include "foundation/Int32.h"
#include "foundation/Numbers.h"
#include "play/Chara.h"
#include "play/SceneGame.h"
#include "play/ShotFormations.h"
#include "play/Shot.h"
#include "play/Steering.h"

namespace {

// Values of the parameter's m_byMoveType; straight, and any value past TRAJ_FALL, leave the
// velocity as it is.
enum eTrajectory {
  TRAJ_STRAIGHT = 0,
  TRAJ_AIM_HERO,
  TRAJ_AIM_NEAREST,
  TRAJ_AIM_TARGET,
  TRAJ_HOME_HERO,
  TRAJ_HOME_NEAREST_ONCE,
  TRAJ_HOME_TARGET,
  TRAJ_HOME_NEAREST,
  TRAJ_WAVE,
  TRAJ_FALL,
};

// The sub-steps needed for a distance in half blocks at the tracking speed (0 when it stands).
int StepsFor(int nHalfBlocks, double dSpeed) { return dSpeed == 0 ? 0 : DoubleToInt(nHalfBlocks * 16 / dSpeed); }

// On the trajectory's first sub-step: its speed, and when it turns or homes.
void StartTracking(cShot& shot, bool bHoming) {
  // Runs only while the step count is 0, so the speed and the step limits are set once at the
  // start of tracking.
  if (shot.m_nStepCount != 0) return;
  const cEdShot& p = shot.m_Param;
  // Tenths of a dot per frame become dots per sub-step: speed 30 with 2 sub-steps gives 30 * 0.1 /
  // 2 = 1.5, and each clone adds m_nSpeedPerClone before the scaling.
  shot.m_dTrackSpeed = (p.m_nSpeed + p.m_nSpeedPerClone * shot.m_nCopyIndex) * 0.1 / pGameScene->m_dSubSteps;
  // Example: a delay of 3 half blocks at 1.5 per sub-step gives 3 * 16 / 1.5 = 32 sub-steps before
  // the first turn; a delay of 0 leaves m_nTrackStart as it was.
  if (p.m_anMoveType[0] != 0) shot.m_nTrackStart = StepsFor(p.m_anMoveType[0], shot.m_dTrackSpeed);
  // Only homing reads element 1 as the distance after which steering stops; the aimed kinds read
  // it as a group in TrackTarget.
  if (bHoming && p.m_anMoveType[1] != 0) shot.m_nTrackEnd = StepsFor(p.m_anMoveType[1], shot.m_dTrackSpeed);
}

// A null or dead target counts as none.
cChara* Alive(cChara* pChara) { return pChara && !pChara->m_bDead ? pChara : nullptr; }

// What the trajectory aims at in this sub-step.
cChara* TrackTarget(cShot& shot) {
  cSceneGame& scene = *pGameScene;
  const cEdShot& p = shot.m_Param;
  switch (p.m_byMoveType) {
    case TRAJ_AIM_HERO:
    case TRAJ_HOME_HERO:
      return scene.PlayerHero();
    case TRAJ_AIM_NEAREST:
      return shot.FindNearestTarget(scene.m_vCharaByGroup[p.m_anMoveType[1]]);
    case TRAJ_HOME_NEAREST_ONCE:
    case TRAJ_HOME_NEAREST:
      return shot.FindNearestTarget(scene.m_vCharaByGroup[p.m_anMoveType[2]]);
    default:
      return Alive(shot.m_pTarget);
  }
}

// The velocity from the shot's graphic centre towards the target's at the tracking speed.
void AimVelocity(cShot& shot, const cChara& target, double& dVX, double& dVY) {
  std::int32_t dir = 0;
  shot.CalcSpeedTowardXY(dVX, dVY, dir, &target, shot.ScreenCenterX(), shot.ScreenCenterY(), target.ScreenCenterX(),
                         target.ScreenCenterY(), shot.m_dTrackSpeed, shot.m_bScreenFixed, 0, 0);
}

// Turns the shot once, at sub-step m_nTrackStart, then marks tracking done; without a target at
// that moment it keeps its velocity and never tries again.
void AimOnce(cShot& shot) {
  if (shot.m_bTrackDone) return;
  StartTracking(shot, false);
  if (shot.m_nStepCount == shot.m_nTrackStart) {
    shot.UpdateScreenRect();
    if (cChara* target = TrackTarget(shot)) {
      AimVelocity(shot, *target, shot.m_dVelX, shot.m_dVelY);
      if (shot.m_bAccel) shot.SplitAccel(shot.m_dInertiaX, shot.m_dInertiaY, shot.m_dVelX, shot.m_dVelY);
    }
    shot.m_bTrackDone = 1;
  }
  shot.m_nStepCount = AddWrap(shot.m_nStepCount, 1);
}

void Home(cShot& shot) {
  if (shot.m_bTrackDone) return;
  StartTracking(shot, true);
  // The end check comes before any turn, so from sub-step m_nTrackEnd on the shot flies on with
  // its last velocity.
  if (shot.m_nStepCount >= shot.m_nTrackEnd) {
    shot.m_bTrackDone = 1;
    return;
  }
  // Between start and end the shot re-aims on every sub-step.
  if (shot.m_nStepCount >= shot.m_nTrackStart) {
    shot.UpdateScreenRect();
    if (cChara* target = TrackTarget(shot)) {
      double vx = 0, vy = 0;
      AimVelocity(shot, *target, vx, vy);
      // An accelerating shot keeps its own speed after the first turn; only its push follows.
      if (!shot.m_bAccel || shot.m_nStepCount == shot.m_nTrackStart) {
        shot.m_dVelX = vx;
        shot.m_dVelY = vy;
      }
      if (shot.m_bAccel) shot.SplitAccel(shot.m_dInertiaX, shot.m_dInertiaY, vx, vy);
    }
  }
  shot.m_nStepCount = AddWrap(shot.m_nStepCount, 1);
}

// A component that crosses zero in this step stops there.
void AddWithoutCrossing(double& dValue, double dAdd) {
  // Example: 0.5 plus -0.8 gives 0, not -0.3; a component that starts at 0 takes the whole change.
  const double before = dValue;
  dValue += dAdd;
  if ((before > 0 && dValue < 0) || (before < 0 && dValue > 0)) dValue = 0.0;
}

void Wave(cShot& shot) {
  cEdShot& p = shot.m_Param;
  // A wave without a speed would divide by zero: the shot flies straight.
  if (p.m_anMoveType[1] == 0) return;
  if (shot.m_nStepCount == 0) {
    // The amplitude is multiplied by 16 in the shot's own parameter record, and only at step 0, so
    // it is scaled once per shot.
    p.m_anMoveType[0] = static_cast<std::int16_t>(p.m_anMoveType[0] * 16);
    // Facing 0 starts the wave 180 degrees further on, mirroring the other facing.
    const double start = p.m_anMoveType[2] + (shot.m_nFacing ? 0.0 : 180.0);
    // Degrees over degrees per frame give frames, times sub-steps: a start of 90 at 10 per frame
    // with 2 sub-steps gives phase 18.
    shot.m_dWavePhase = pGameScene->m_dSubSteps * start / p.m_anMoveType[1];
    const double v = CircleMoveSpeed(p.m_anMoveType[0], p.m_anMoveType[1], shot.m_dWavePhase, 1, 0);
    double q = std::atan2(shot.m_dVelY, shot.m_dVelX);
    if (q < 0) q += 2 * std::numbers::pi;
    // The wave's axis is the flight direction, with its angle brought into 0 to 2π, turned back by
    // 90 * kDegreeShort.
    q -= 90 * kDegreeShort;
    shot.m_dWaveCos = std::cos(q);
    shot.m_dWaveSin = std::sin(q);
    // The first sub-step adds the wave speed at the start phase; later ones add only its
    // acceleration.
    shot.m_dVelX += v * shot.m_dWaveCos;
    shot.m_dVelY += v * shot.m_dWaveSin;
  } else {
    const double g = CircleMoveAccel(p.m_anMoveType[0], p.m_anMoveType[1], shot.m_dWavePhase, 1, 0);
    AddWithoutCrossing(shot.m_dVelX, g * shot.m_dWaveCos);
    AddWithoutCrossing(shot.m_dVelY, g * shot.m_dWaveSin);
  }
  if (shot.m_bAccel) shot.SplitAccel(shot.m_dInertiaX, shot.m_dInertiaY, shot.m_dVelX, shot.m_dVelY);
  shot.m_nStepCount = AddWrap(shot.m_nStepCount, 1);
}

// At sub-step m_nTrackStart the shot switches to fly mode 0 and carries its vertical velocity into
// m_dSpeedY, then stops tracking.
void Fall(cShot& shot) {
  if (shot.m_bTrackDone) return;
  StartTracking(shot, false);
  if (shot.m_nStepCount >= shot.m_nTrackStart) {
    shot.SetFlyMode(0);
    shot.m_dSpeedY = shot.m_dVelY;
    shot.m_bTrackDone = 1;
    return;
  }
  shot.m_nStepCount = AddWrap(shot.m_nStepCount, 1);
}

}  // namespace

// True for the two kinds that follow the shot's own m_pTarget.
bool IsTargetTrajectory(int nMoveType) { return nMoveType == TRAJ_AIM_TARGET || nMoveType == TRAJ_HOME_TARGET; }

void RunTrajectory(cShot& shot) {
  switch (shot.m_Param.m_byMoveType) {
    case TRAJ_AIM_HERO:
    case TRAJ_AIM_NEAREST:
    case TRAJ_AIM_TARGET:
      AimOnce(shot);
      break;
    case TRAJ_HOME_HERO:
    case TRAJ_HOME_NEAREST_ONCE:
    case TRAJ_HOME_TARGET:
    case TRAJ_HOME_NEAREST:
      Home(shot);
      break;
    case TRAJ_WAVE:
      Wave(shot);
      break;
    case TRAJ_FALL:
      Fall(shot);
      break;
    default:
      break;
  }
}
