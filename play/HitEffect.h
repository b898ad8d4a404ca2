#pragma once
// The effect a hit shows where the two rectangles meet.
#include <cstdint>

#include "play/ObjRects.h"

// Appends effect nEffect (Effect database) made from the victim's and the attacker's rectangles
// and the attacker's scale to the scene's effect list.
void StartHitEffect(std::int16_t nEffect, const DRECT& rcVictim, const DRECT& rcAttacker, int nScale);
