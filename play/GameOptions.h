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
