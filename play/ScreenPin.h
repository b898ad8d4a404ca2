#pragma once
// Where a message window or a picture stays once it has appeared: one placed on the screen keeps
// its place on the stage (it goes with the view) unless it is fixed on the screen; one placed on
// the stage or on an object keeps its place on the screen when it is fixed there.
#include <cstdint>

// Replaces (x, y) by the pinned place after the first call that pins it.
void ApplyScreenPin(int& x, int& y, bool bScreenAnchor, std::int32_t bFixOnScreen, std::int32_t& bPinned,
                    std::int32_t& nPinX, std::int32_t& nPinY);
