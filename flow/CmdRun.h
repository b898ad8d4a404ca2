#pragma once
// The running instance of one command of a running flow: its sub-step count and the working
// values of the movement and shot handlers.
#include <cstdint>

#include "foundation/List.h"

class cFlowCommand;

// A remembered aim point of a delayed homing movement.
struct TRAILPOINT {
  double dX;
  double dY;
};

class cCmdRun {
 public:
  // Prepares the command to start: its whole time, its counters, and the arrangements queued on
  // the scene's running flow (an arrangement command keeps them for the next command).
  void Reset();
  // Runs the command's handler once with the scene's flow object as subject; 1 when its
  // sub-steps are used up. A command of 0 sub-steps runs exactly once.
  int Step();
  // Completes the time or the speed of a movement from its distance (time modes 1 and 2).
  void SetTimeSpeed(const cFlowCommand* pCmd, std::int16_t nCopy);

  cFlowCommand* m_pCmd = nullptr;  // the definition, in the owner's flow list
  std::int32_t m_bDone = 0;        // finished in this run of the flow
  std::int32_t m_nTotal = 0;       // sub-steps of the whole command
  std::int32_t m_nRemain = 0;      // sub-steps left; 0 before the start
  std::int8_t m_nDirCode = 0;      // movement direction, or turning sense of a circle
  std::int32_t m_nOffsetX = 0;     // dots
  std::int32_t m_nOffsetY = 0;
  double m_dSpeed = 0.0;           // per sub-step: dots, or degrees for a circle
  std::int32_t m_nAngle = 0;       // degrees
  std::int32_t m_nSpan = 0;        // circle radius in dots x S, or homing delay in sub-steps
  std::int32_t m_nAngleFrom = 0;   // circle angles x S
  std::int32_t m_nAngleTo = 0;
  cList<TRAILPOINT> m_lstTrail;
  // Velocity per sub-step computed by a movement command.
  double m_dVX = 0.0;
  double m_dVY = 0.0;
  std::int32_t m_nTurn = 0;        // facing request: 0 none, 1 left, 2 right
  std::int32_t m_nTick = 0;        // sub-steps run
  std::int32_t m_bBegun = 0;
  double m_dPhaseX = 0.0;
  double m_dPhaseY = 0.0;
  double m_dMaxSpeed = 0.0;        // per sub-step, for an inertial movement
  std::int32_t m_nLastFacing = 0;
  std::int32_t m_bJumped = 0;      // the jump command has started its jump
};
