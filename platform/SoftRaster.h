#pragma once
// Drawing on software-device surfaces, in the two ways the graphics library draws.
//
// Direct3D: a textured quad with point sampling through texture stage 0 and alpha blending
// (source alpha, inverse source alpha), and clears. DirectDraw: raw blits with an exact source
// colour key and raw colour fills.
#include <cstdint>

#include "platform/GdiTypes.h"
#include "platform/SoftSurface.h"

// Texture stage operations and arguments (the Direct3D numbers).
enum D3DTEXTUREOP : std::int32_t {
  D3DTOP_DISABLE = 1,
  D3DTOP_SELECTARG1 = 2,
  D3DTOP_SELECTARG2 = 3,
  D3DTOP_MODULATE = 4,
  D3DTOP_MODULATE2X = 5,
  D3DTOP_MODULATE4X = 6,
  D3DTOP_ADD = 7,
  D3DTOP_ADDSIGNED = 8,
  D3DTOP_ADDSIGNED2X = 9,
  D3DTOP_SUBTRACT = 10,
  D3DTOP_ADDSMOOTH = 11,
  D3DTOP_BLENDFACTORALPHA = 14,  // arg1 x the factor's alpha + arg2 x (1 - that alpha)
};
constexpr std::int32_t D3DTA_DIFFUSE = 0;
constexpr std::int32_t D3DTA_CURRENT = 1;
constexpr std::int32_t D3DTA_TEXTURE = 2;
constexpr std::int32_t D3DTA_TFACTOR = 3;

struct SOFTSTAGE {
  std::int32_t nColorOp = D3DTOP_MODULATE;
  std::int32_t nColorArg1 = D3DTA_TEXTURE;
  std::int32_t nColorArg2 = D3DTA_DIFFUSE;
  std::int32_t nAlphaOp = D3DTOP_SELECTARG1;
  std::int32_t nAlphaArg1 = D3DTA_TEXTURE;
  std::int32_t nAlphaArg2 = D3DTA_DIFFUSE;
  D3DCOLOR dwTextureFactor = 0;
  bool bAlphaBlend = true;  // source alpha, inverse source alpha; off writes the colour as it is
};

// A quad whose corner vertices sit half a pixel up and left of (x, y) and (x + w, y + h), so it
// covers exactly the pixels x .. x + w - 1 and y .. y + h - 1; the texel rectangle
// (sx, sy, sw, sh) is spread over it (negative sizes mirror). Pixel j takes texel
// sx + floor((j + 0.5) * sw / w), wrapped into the texture.
struct SOFTQUAD {
  int x = 0, y = 0, w = 0, h = 0;
  int sx = 0, sy = 0, sw = 0, sh = 0;
  D3DCOLOR diffuse = 0xFFFFFFFF;
};

// One corner of a drawn strip: a position on the target, pixel centres at whole numbers, and a
// texel position (not divided by the texture's size).
struct SOFTVERTEX {
  float x = 0, y = 0;
  float u = 0, v = 0;
};

// Stage 0 applied to one texel and the diffuse colour.
D3DCOLOR SoftCombine(const SOFTSTAGE& stage, D3DCOLOR texel, D3DCOLOR diffuse);
// Draws the quad onto the target, clipped to it. A null texture samples opaque black.
void SoftDrawQuad(cSoftSurface& target, const cSoftSurface* texture, const SOFTQUAD& quad, const SOFTSTAGE& stage);
// Draws the triangle strip (v[0], v[1], v[2]) and (v[1], v[2], v[3]) of any shape, clipped to
// the target: a pixel whose centre lies inside a triangle (on a shared edge: in exactly one)
// takes the texel under the texel position interpolated there, wrapped into the texture.
void SoftDrawStrip(cSoftSurface& target, const cSoftSurface* texture, const SOFTVERTEX v[4], D3DCOLOR diffuse,
                   const SOFTSTAGE& stage);
// Sets every pixel of the rectangle (the whole surface when null), clipped, to the colour.
void SoftClear(cSoftSurface& target, const RECT* rect, D3DCOLOR color);

// DirectDraw Blt: false (nothing drawn) when a rectangle is empty, inverted or not inside its
// surface, or the formats differ. Sizes may differ (nearest source pixel). bKeySrc skips
// source pixels equal to the source's colour key, when it has one.
bool SoftBlt(cSoftSurface& dst, const RECT& dstRect, const cSoftSurface& src, const RECT& srcRect, bool bKeySrc);
// DirectDraw colour fill with a raw pixel value; false for a bad rectangle.
bool SoftColorFill(cSoftSurface& dst, const RECT* rect, std::uint32_t value);
