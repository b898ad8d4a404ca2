#pragma once
// Project options that change rules of play, named by what they do when on. Each is a switch of
// the system data that an older project file turns on to keep the behaviour of its version (or,
// for the rules added later, that a newer project leaves off).
#include "project/SystemData.h"

// A new impact keeps the previous vertical impact, and the vertical impact is held back while
// the speed trails it.
inline bool OptKeepImpactBase() { return sysProject.m_bCompat897 != 0; }
// The vertical impact is added even while the speed trails it.
inline bool OptFreeVerticalImpact() { return sysProject.m_bCompat841 == 0; }
// Hitting a ceiling keeps the vertical impact.
inline bool OptKeepRiseImpact() { return sysProject.m_bCompat781 != 0; }
// A head contact under a block chara keeps the vertical impact.
inline bool OptKeepImpactUnderBody() { return sysProject.m_bCompat808 != 0; }
// After the block-chara contacts the nudge out of blocks follows the touch flags rather than
// the contacts found.
inline bool OptNudgeByTouch() { return sysProject.m_bCompat818a != 0; }
// A walker lands on a body, and meets one overhead, without the far-edge comparisons.
inline bool OptLooseBodyLanding() { return sysProject.m_bCompat839 != 0; }
// The player's jump speed is damped by the gravity.
inline bool OptPlayerJumpDamping() { return sysProject.m_bCompat845c != 0; }
// Contacts without the sub-dot corrections and touch records without the toucher's speed.
inline bool OptLegacyContact() { return sysProject.m_bCompat912 != 0; }
// The range test of the distance condition always keeps its margin.
inline bool OptStrictRange() { return sysProject.m_bCompat733 == 0; }
// A scale change neither starts the chara's resize countdown nor lets the caller choose the
// edge that stays.
inline bool OptScaleNoCounter() { return sysProject.m_bCompat831 != 0; }
// Without the caller's choice, a scale change keeps the body's bottom edge.
inline bool OptScaleFromFeet() { return sysProject.m_bCompat261 == 0; }
// Blocks can be landed on while the chara moves up.
inline bool OptLandWhileRising() { return sysProject.m_bCompat677 != 0; }
// The simple ground stick (a falling chara gains speed) instead of the 4-dot probe.
inline bool OptSimpleGroundStick() { return sysProject.m_bCompat793 != 0; }
// The charas' screen rectangles are not refreshed every sub-step.
inline bool OptNoRectRefresh() { return sysProject.m_bCompat913 != 0; }
// A dead computer chara stays in play for its death animation.
inline bool OptDeathAnime() { return sysProject.m_bDeathPath != 0; }
// A summon-proof cell is never changed by block summons.
inline bool OptStrictSummonGuard() { return sysProject.m_bCompat637 != 0; }
// Stage-start flows fire on every chara, without an activation pass first.
inline bool OptStartFlowsAll() { return sysProject.m_bCompat697 != 0; }
// The copy offsets of placed and summoned charas leave their start point where it was.
inline bool OptFixedStartPoint() { return sysProject.m_bCompat768 != 0; }
// At a restart the hero's placed record keeps the changes of the last attempt.
inline bool OptKeepHeroParams() { return sysProject.m_bCompat827 != 0; }
// A summoned block marks every object it overlaps, flying or not.
inline bool OptSummonHitsAll() { return sysProject.m_bCompat837 != 0; }
// A hero whose flying ends in mid-air may jump before it lands.
inline bool OptJumpAfterFlying() { return sysProject.m_bCompat818b != 0; }
// A rider follows its platform vertically only while the platform flies or is in the air.
inline bool OptFollowYAirborneOnly() { return sysProject.m_bCompat845d != 0; }
// Flows may start any number of times in a frame.
inline bool OptCompatFireRepeat() { return sysProject.m_bCompat525 != 0; }
// The one-frame-later retry of a key sequence ignores the key that follows.
inline bool OptCompatKeyRetry() { return sysProject.m_bCompat669 != 0; }
// A negative step count computed from a speed and a distance stays negative.
inline bool OptCompatNegTime() { return sysProject.m_bCompat695 != 0; }
// A flow is marked as examined in this frame before any other test.
inline bool OptCompatEarlyOnce() { return sysProject.m_bCompat744 != 0; }
// A flow is marked as examined in this frame before its conditions are tested.
inline bool OptCompatOnceUntested() { return sysProject.m_bCompat861 != 0; }
// Ending a flow keeps its key-edge state.
inline bool OptCompatKeepKeyEdge() { return sysProject.m_bCompat875 != 0; }
// Steering adds the automatic scroll's speeds to its velocity, and the automatic scroll carries
// only a flying hero (the screen-fixed flag of the charas is not read for either).
inline bool OptScrollAddSteering() { return sysProject.m_bCompat214 != 0; }
// Computer charas start a jump on every sub-step of the jump command on which they can.
inline bool OptNpcJumpAtOnce() { return sysProject.m_bCompat749 != 0; }
// A computer chara's jump starts only while its time without ground is 0 (else: while it is not
// in the rise of a jump).
inline bool OptNpcJumpNeedsGround() { return sysProject.m_bCompat845b != 0; }
// The straight movement ignores its axis locks.
inline bool OptCompatNoAxisLock() { return sysProject.m_bCompat773 != 0; }
// The straight movement reverses with the facing whatever its aim kind.
inline bool OptCompatReverseAny() { return sysProject.m_bCompat783 != 0; }
// The ground turn-around ignores the sign of the speed.
inline bool OptCompatGroundTurn() { return sysProject.m_bCompat805 != 0; }
// The charge movement turns by its angle with the earlier formula.
inline bool OptCompatChargeAngle() { return sysProject.m_bCompat728 != 0; }
// Stopping a flow removes its animes that have run past their command.
inline bool OptDropFinishedAnimes() { return sysProject.m_bCompat904 != 0; }
// Special bitmaps are laid out 16 cells per row, whatever their width.
inline bool OptFixedBitmapLayout() { return sysProject.m_bCompat986 != 0; }
// Effects on scaled charas skip the Direct3D layer pause, and the charas of a frame are not drawn
// in one grouped layer.
inline bool OptUnlayeredEffects() { return sysProject.m_nDrawMode != 0; }
// Invincible charas with a tint index are tinted with the animated colours under Direct3D.
inline bool OptAnimatedTint() { return sysProject.m_bD3DPaletteColors != 0; }
// A hero on a block chara may jump while its jump has begun, and jumps from it 2 % faster.
inline bool OptRidingJump() { return sysProject.m_bCompat845a != 0; }
// On an 8-bit screen whose palette animates, the hero's area marks keep their colour (the
// palette cycles it instead).
inline bool OptFixedMarkColors() { return sysProject.m_bPaletteAnim != 0; }
// The warp resolves its direction for the reference chara's flying state (else as flying).
inline bool OptWarpDirByFlying() { return sysProject.m_bCompat721 != 0; }
// The warp to a stage or screen coordinate places the chara on the block cell (stage) or by its
// graphic offset (screen) instead of centring it.
inline bool OptWarpBlockPlacement() { return sysProject.m_bCompat822 != 0; }
// The warp to a screen coordinate by the feet puts the feet a half block higher.
inline bool OptWarpFeetHigh() { return sysProject.m_bCompat894 != 0; }
// Position writes of the status operations place the chara on the block cell, then by dots.
inline bool OptWarpDotOffset() { return sysProject.m_bCompat895 != 0; }
// A command that reports its result in the first flow variable clears the second.
inline bool OptResultClearsSecond() { return sysProject.m_bCompat981 != 0; }
// A body contact's hit events follow each hit at once (else both hits come first).
inline bool OptHitEventsAtOnce() { return sysProject.m_bCompat763a == 0; }
// Shots without an attack, an impact or an item only fire the hit flows; the others take the
// invincibility rules of damage.
inline bool OptShotHitRule() { return sysProject.m_bCompat763b == 0; }
// The picture command leaves an object-following picture's place to its drawing, which works it
// out every frame.
inline bool OptPictureNoDrawPos() { return sysProject.m_bCompat833 != 0; }
