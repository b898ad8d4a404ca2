#pragma once
// Whole-screen fades, one step a call: the caller calls the same routine every frame (after
// drawing, before presenting) until it returns true. Direct3D always fades to black; DirectDraw
// fades the 8-bit palette, or on deeper screens the frame saved at the fade's start.
#include <cstdint>

#include "media/gfx/SurfaceData.h"
#include "platform/GdiTypes.h"

bool DDFadeOut(PALETTEENTRY* out, int first, int last, std::uint8_t r, std::uint8_t g, std::uint8_t b, double step,
               const PALETTEENTRY* src, std::uint8_t bEnd);
bool DDFadeIn(PALETTEENTRY* out, int first, int last, std::uint8_t r, std::uint8_t g, std::uint8_t b, double step,
              const PALETTEENTRY* src, std::uint8_t bEnd);
// DirectDraw 16 and 32 bits: the saved frame mixed toward the colour by weight (0-256) into dst;
// 0 when a surface cannot be locked.
int DDFade_UnPal(DDSURFACEDATA* lpDst, int weight, std::uint8_t r, std::uint8_t g, std::uint8_t b, DDSURFACEDATA* lpSaved);
