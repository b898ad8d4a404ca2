#pragma once
// The two triangles of a drawn strip as the software device rasterises them: corners snapped to
// a grid, edge tests that give a pixel on an edge two triangles share to exactly one of them, and
// texel coordinates interpolated over each triangle.
#include <cstdint>

#include "platform/SoftRaster.h"
#include "platform/SoftTexels.h"

// Strip corners are snapped to a grid of 1/256 pixel, as a card snaps them, so that the edge
// tests are exact.
constexpr int kSubPixels = 256;

struct GRIDPOINT {
  std::int64_t x = 0, y = 0;
};

// a * X + b * Y + c at the grid point (X, Y): positive inside; 0 counts on a top or left edge.
struct EDGE {
  std::int64_t a = 0, b = 0, c = 0;
  bool bInclusive = false;
};

// One triangle of a strip: its edges, its texel planes and its pixel box on the target.
struct STRIPTRIANGLE {
  EDGE e[3];
  soft_texels::PLANE pu, pv;
  int x0 = 0, x1 = -1, y0 = 0, y1 = -1;

  // The triangle of the corners with the texel positions us, vs, its box cut to a target of that
  // size. One without area keeps an empty box and draws nothing.
  void Set(const GRIDPOINT corners[3], const float us[3], const float vs[3], int width, int height);
  // The pixels of row y whose centres lie inside, as first .. last; false when none.
  bool Span(int y, int* first, int* last) const;
};

// The triangles (v[0], v[1], v[2]) and (v[1], v[2], v[3]) of a strip drawn on a target of that
// size; false (nothing to draw) when a corner lies too far off.
bool StripTriangles(const SOFTVERTEX v[4], int width, int height, STRIPTRIANGLE out[2]);
