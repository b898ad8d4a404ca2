#pragma once
// The box of the play's five totals (total score, time left, clear time, HP, SP) of svPlay at a
// stage clear, with a pointer for each ranking the play entered.
#include <cstdint>

#include "foundation/Vector.h"
#include "media/gfx/SurfaceData.h"

// A line is shown when stgPlay ranks its total and, outside a test play, the play mode does too.
// results: the places the play took per ranking, -1 for none.
void DrawPlayTotals(DDSURFACEDATA* lpDst, std::int32_t x, std::int32_t y, const cVector<std::int32_t>& results,
                    std::int32_t nPlayMode, std::int32_t bTestPlay);
