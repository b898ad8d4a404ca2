#pragma once
// Rates given per frame or per second turned into rates per sub-step of the running stage.

// A change of a speed in hundredths of a dot per frame per frame (v taken as int16), per
// sub-step per sub-step.
double CentiToStep(int v);
// A quantity per second, per sub-step.
double PerSecondToStep(double v);
