#pragma once
// The colour-change blit: the source drawn pulled toward one palette colour.
#include <cstdint>

#include "media/gfx/SurfaceData.h"
#include "platform/GdiTypes.h"

// The source, pulled toward palette[colour] in level 1 to 4 (strongest at 4), replaces the
// destination; level 0 draws nothing. Direct3D onto a render target from a texture in video
// memory: one quad blended toward the colour by the texture factor; elsewhere pixel by pixel,
// Direct3D after the add of a blend pair {colour, operation 7}, DirectDraw by halving toward the
// colour level times (8-bit screens through the global blend table; blendTable is not read).
// palette null stands for palScreen. False when a surface cannot be locked.
bool DDBltColorChange(DDSURFACEDATA* lpDst, int x, int y, int w, int h, DDSURFACEDATA* lpSrc, int sx, int sy, int flags,
                      const PALETTEENTRY* palette, const std::uint8_t* blendTable, std::uint8_t colour, int level,
                      const int* blend);
