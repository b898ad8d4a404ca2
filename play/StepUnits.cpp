/*
 * Converts per-frame and per-second rates into per-sub-step rates using the game scene's sub-step
 * counts.
 */
#include "play/StepUnits.h"

#include <cstdint>

#include "play/SceneGame.h"

double CentiToStep(int v) { return static_cast<std::int16_t>(v) * 0.01 / pGameScene->m_dSubStepsSquared; }

double PerSecondToStep(double v) { return v / pGameScene->m_dSubSteps / 60; }
