#include "app/WindowIcon.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t kGround = 0xFF1B2A49;
constexpr std::uint32_t kRim = 0xFF0D1526;
constexpr std::uint32_t kGold = 0xFFE8B830;
constexpr std::uint32_t kGoldShade = 0xFFA87C18;

// The distance from (px, py) to the segment from (ax, ay) to (bx, by).
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// How far (x, y) lies outside a square of the icon's size with corners of that radius.
double OutsideRoundedSquare(double x, double y, double radius) {
  const double inner = kWindowIconSize - 1 - radius;
  const double cx = std::clamp(x, radius, inner), cy = std::clamp(y, radius, inner);
  return std::hypot(x - cx, y - cy) - radius;
}

}  // namespace

std::vector<std::uint32_t> DrawWindowIcon() {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWindowIconSize) * kWindowIconSize, 0);
  for (int y = 0; y < kWindowIconSize; ++y) {
    for (int x = 0; x < kWindowIconSize; ++x) {
      const double edge = OutsideRoundedSquare(x, y, 6.0);
      if (edge > 0.5) continue;
      std::uint32_t colour = edge > -1.0 ? kRim : kGround;
      const double stroke = std::min(SegmentDistance(x, y, 8, 7, 16, 25), SegmentDistance(x, y, 24, 7, 16, 25));
      if (stroke <= 2.6) colour = stroke <= 1.6 ? kGold : kGoldShade;
      pixels[static_cast<std::size_t>(y) * kWindowIconSize + x] = colour;
    }
  }
  return pixels;
}
