#pragma once
// Palette blends and rotations, and the 8-bit blend table.
#include <cstdint>

#include "platform/GdiTypes.h"

// Half-and-half mixtures of two palette numbers: [a * 256 + b] (8-bit DirectDraw only).
extern std::uint8_t aBlendTable[65536];

// Entries first..last of out: the source mixed toward the colour by weight (256 keeps the source).
void DDBlendPalette(PALETTEENTRY* out, int first, int last, int weight, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                    const PALETTEENTRY* src);
// A copy of the source with entries first..last rotated by shift, toward higher numbers
// (direction 0) or lower ones (1).
void DDRotatePalette(PALETTEENTRY* out, int first, int last, int shift, int direction, const PALETTEENTRY* src);
// DirectDraw: reads the 65,536-byte table (a shorter file fills only its own bytes).
bool DDLoadBlendTable(std::uint8_t* table, const char* path);
