#pragma once
// The volleys of the shot command and the placements of the summon commands: the six
// formations that lay objects out around their owner, the objects made at each place, the
// angles the formations aim at and the trajectories shots follow afterwards.
#include <cstdint>

#include "foundation/List.h"
#include "play/ShotSpawn.h"

class cChara;
class cCmdRun;
class cEdShot;
class cObj;
class cShot;
class cDbSwordType;

// An object's graphic rectangle in stage dots, with its integer half sizes at the centre.
struct OWNERRECT {
  int nL, nT, nR, nB, nW, nH, nCX, nCY;
};
OWNERRECT OwnerStageRect(const cObj& obj);

// The direction code of a shot parameter's direction for the owner (2 left, 3 right, 6 up,
// 7 down, 8-11 the diagonals) and the angle of a code in degrees (0 left, 90 up).
int ShotDirectionCode(int nDirection, const cChara& owner);
int DirectionAngle(int nCode);

// One volley per copy value, each laid out by the parameter's formation.
void FireShots(cChara& owner, cCmdRun* pRun, const cEdShot& param);
// The formation of the parameter with the spawn record prepared; every place it finds gets an
// object of the running command's kind. A formation outside 0-5 places nothing.
void RunFormation(cChara& owner, cCmdRun* pRun, const cEdShot& param, SHOTSPAWN& spawn);
// The start point rotated about the owner by angle c (degrees) into the spawn's base.
void RotatedStart(SHOTSPAWN& spawn, const OWNERRECT& owner, double c);
// Degrees from (dX, dY) (stage dots) towards the owner's target in the aim slot; with the view
// scrolling under a screen-fixed target the spawn's speed changes with the aim.
int AimAngle(double dX, double dY, cChara& owner, const cEdShot& param, SHOTSPAWN& spawn);
// Makes one object at the spawn's place by the running command's type (11 shot, 12 sword,
// 13 block, 14 chara, 15 item).
void SpawnByKind(SHOTSPAWN& spawn, cChara& owner, cCmdRun* pRun, const cEdShot& param);

// The SwordType record of a sword's parameters.
const cDbSwordType& SwordTypeOf(const cEdShot& param);
// The trajectories that aim at the shot's target keep it linked.
bool IsTargetTrajectory(int nMoveType);
// The trajectory of the shot's movement type, once a sub-step; a type outside 0-9 flies
// straight.
void RunTrajectory(cShot& shot);

// The summon commands: blocks, computer charas or items of the parameter's palette record at
// the places of its formation. A record outside the palette, or a chara record of a player
// chara, summons nothing.
void SummonBlockByFormation(cChara& owner, cCmdRun* pRun, const cEdShot& param);
void SummonCharaByFormation(cChara& owner, cCmdRun* pRun, const cEdShot& param);
void SummonItemByFormation(cChara& owner, cCmdRun* pRun, const cEdShot& param);
