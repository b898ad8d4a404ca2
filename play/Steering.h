#pragma once
// Circular motion along one axis: the speed and the acceleration per sub-step on a circle of
// radius nRadius turned nDegrees per frame, at the phase (frames times degrees, in sub-steps)
// before the call plus dOffset degrees. The phase then advances by dStep and wraps below one
// whole turn.
double CircleMoveSpeed(int nRadius, int nDegrees, double& dPhase, double dStep, double dOffset);
double CircleMoveAccel(int nRadius, int nDegrees, double& dPhase, double dStep, double dOffset);
