// The effect of a hit. A seam: the scene's effect list does not exist yet.
#include "play/HitEffect.h"

void StartHitEffect(std::int16_t, const DRECT&, const DRECT&, int) {}
