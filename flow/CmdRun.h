#pragma once
// The running instance of one command of a running flow.

class cCmdRun {
 public:
  // Velocity per sub-step computed by a movement command.
  double m_dVX = 0.0;
  double m_dVY = 0.0;
};
