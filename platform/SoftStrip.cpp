/*
 * Splits a four-corner strip into two triangles on a fixed sub-pixel grid and reports, row by row,
 * which pixel columns each covers. StripTriangles rounds the corners to the grid,
 * STRIPTRIANGLE::Set builds the edge functions, the u and v planes and a clipped bounding box, and
 * the drawer then calls Span per row. Edge tests use 64-bit integers, so coverage is exact.
 */
#include "platform/SoftStrip.h"

#include <algorithm>
#include <cmath>
#include <utility>

using soft_texels::FloorDiv;
using soft_texels::PLANE;

namespace {

// Bounding corners keeps grid coordinates small enough for the 64-bit edge products below.
constexpr double kMaxCoordinate = 1 << 20;  // farther corners are not drawn
constexpr double kGrid = kSubPixels;

// The edges of a triangle, turned so that its inside is positive; false when it has no area.
bool TriangleEdges(GRIDPOINT p0, GRIDPOINT p1, GRIDPOINT p2, EDGE out[3]) {
  // Twice the signed area; swapping two corners gives every triangle the same winding, and zero
  // area is rejected before Plane divides by it.
  const std::int64_t area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
  if (area == 0) return false;
  if (area < 0) std::swap(p1, p2);
  const GRIDPOINT corners[3] = {p0, p1, p2};
  for (int k = 0; k < 3; ++k) {
    const GRIDPOINT from = corners[k], to = corners[(k + 1) % 3];
    const std::int64_t dx = to.x - from.x, dy = to.y - from.y;
    // The edge value at (X, Y) is dx*(Y - from.y) - dy*(X - from.x); bInclusive marks edges going
    // up or right-along-horizontal, so an edge shared by the two triangles counts in only one.
    out[k] = EDGE{-dy, dx, dy * from.x - dx * from.y, dy < 0 || (dy == 0 && dx > 0)};
  }
  return true;
}

// Solves value = dx*x + dy*y + c through the three corners in pixel units by Cramer's rule.
PLANE Plane(const GRIDPOINT g[3], const float value[3]) {
  const double ax = g[0].x / kGrid, ay = g[0].y / kGrid;
  const double bx = g[1].x / kGrid - ax, by = g[1].y / kGrid - ay;
  const double cx = g[2].x / kGrid - ax, cy = g[2].y / kGrid - ay;
  const double fb = static_cast<double>(value[1]) - value[0], fc = static_cast<double>(value[2]) - value[0];
  const double det = bx * cy - cx * by;
  PLANE p;
  p.dx = (fb * cy - fc * by) / det;
  p.dy = (fc * bx - fb * cx) / det;
  p.c = value[0] - p.dx * ax - p.dy * ay;
  return p;
}

}  // namespace

void STRIPTRIANGLE::Set(const GRIDPOINT corners[3], const float us[3], const float vs[3], int width, int height) {
  if (!TriangleEdges(corners[0], corners[1], corners[2], e)) return;
  pu = Plane(corners, us);
  pv = Plane(corners, vs);
  std::int64_t lo[2] = {corners[0].x, corners[0].y}, hi[2] = {corners[0].x, corners[0].y};
  for (int k = 0; k < 3; ++k) {
    lo[0] = std::min(lo[0], corners[k].x), hi[0] = std::max(hi[0], corners[k].x);
    lo[1] = std::min(lo[1], corners[k].y), hi[1] = std::max(hi[1], corners[k].y);
  }
  x0 = static_cast<int>(std::max<std::int64_t>(0, FloorDiv(lo[0], kSubPixels)));
  x1 = static_cast<int>(std::min<std::int64_t>(width - 1, FloorDiv(hi[0], kSubPixels) + 1));
  y0 = static_cast<int>(std::max<std::int64_t>(0, FloorDiv(lo[1], kSubPixels)));
  y1 = static_cast<int>(std::min<std::int64_t>(height - 1, FloorDiv(hi[1], kSubPixels) + 1));
}

bool STRIPTRIANGLE::Span(int y, int* first, int* last) const {
  if (y < y0 || y > y1) return false;
  // Inside all three edges: a * 256 x + (b * 256 y + c) > 0, or 0 on a top or left edge.
  std::int64_t lo = x0, hi = x1;
  for (const EDGE& edge : e) {
    const std::int64_t A = edge.a * kSubPixels, B = edge.b * kSubPixels * y + edge.c;
    // Strict needs x > -B/A, giving floor(-B/A) + 1; inclusive gives -floor(B/A). For A = 2, B =
    // -4: 3 strict, 2 inclusive.
    if (A > 0)
      lo = std::max(lo, edge.bInclusive ? -FloorDiv(B, A) : FloorDiv(-B, A) + 1);
    else if (A < 0)
      hi = std::min(hi, edge.bInclusive ? FloorDiv(B, -A) : -FloorDiv(-B, -A) - 1);
    else if (B < 0 || (B == 0 && !edge.bInclusive))
      return false;
  }
  if (lo > hi) return false;
  *first = static_cast<int>(lo);
  *last = static_cast<int>(hi);
  return true;
}

bool StripTriangles(const SOFTVERTEX v[4], int width, int height, STRIPTRIANGLE out[2]) {
  GRIDPOINT g[4];
  for (int k = 0; k < 4; ++k) {
    // The negated test also rejects NaN corners.
    if (!(std::fabs(v[k].x) < kMaxCoordinate && std::fabs(v[k].y) < kMaxCoordinate)) return false;
    g[k] = GRIDPOINT{std::llround(v[k].x * kGrid), std::llround(v[k].y * kGrid)};
  }
  for (int t = 0; t < 2; ++t) {
    const GRIDPOINT corners[3] = {g[t], g[t + 1], g[t + 2]};
    const float us[3] = {v[t].u, v[t + 1].u, v[t + 2].u}, vs[3] = {v[t].v, v[t + 1].v, v[t + 2].v};
    // Reset first, since Set leaves a triangle without area untouched.
    out[t] = STRIPTRIANGLE{};
    out[t].Set(corners, us, vs, width, height);
  }
  return true;
}
