#pragma once
// Palette numbers and the palettes they index: palBase as loaded, palScreen the working copy
// of the palette effects and of an 8-bit screen.
#include <cstdint>
#include <vector>

#include "media/gfx/SurfaceData.h"
#include "platform/GdiTypes.h"

extern PALETTEENTRY palBase[256];
extern PALETTEENTRY palScreen[256];

// The pixel or colour value of a palette number on the live screen; 0 above 255.
std::uint32_t PalNumToRGB(std::uint32_t dwPalNum);
// The 16-bit DirectDraw pixel of a palette entry that holds field values.
std::uint32_t DDPalToRGB16(const PALETTEENTRY& entry);
// 1 for sdBackBuffer on a full screen.
int DDIsFullScreenBackBuffer(const DDSURFACEDATA* lpSD);
bool DDLoadPaletteFromFile(PALETTEENTRY* out, const char* file, int ignored);
// Entry k from the pixel at column k mod 16, row 8 + k / 16 of the surface.
int DDSetPalette_UnPal(PALETTEENTRY* out, DDSURFACEDATA* lpSD);
// One palette number per pixel: the first entry of palBase with the pixel's colour, 0 when none has it.
int DDMakePalIndex(std::vector<std::uint8_t>* buffer, DDSURFACEDATA* lpSD);
