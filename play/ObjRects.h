#pragma once
// The rectangles of a game object: its body in stage dots, its hit areas relative to the body
// and its graphic on the screen.
#include <cstdint>

// Four inclusive edges in stage dots.
struct DRECT {
  double dLeft = 0.0;
  double dTop = 0.0;
  double dRight = 0.0;
  double dBottom = 0.0;

  // 1 when the rectangles overlap; touching edges count.
  int IsHit(const DRECT& other) const {
    return dLeft <= other.dRight && dRight >= other.dLeft && dTop <= other.dBottom && dBottom >= other.dTop ? 1 : 0;
  }
};

// A hit area of a chara: the rectangle, then its place relative to the body's top-left corner
// at the current scale and at scale 1.
struct DRECTEX : DRECT {
  std::int32_t nOffsetX = 0;
  std::int32_t nOffsetY = 0;
  std::int32_t nWidth = 0;
  std::int32_t nHeight = 0;
  std::int32_t nBaseOffsetX = 0;
  std::int32_t nBaseOffsetY = 0;
  std::int32_t nBaseWidth = 0;
  std::int32_t nBaseHeight = 0;
};

// The graphic: its inclusive rectangle on the screen, then the distance from the graphic's
// top-left corner to the body's and the graphic's size, at the current scale and at scale 1.
struct HITBOX {
  std::int32_t nLeft = 0;
  std::int32_t nTop = 0;
  std::int32_t nRight = 0;
  std::int32_t nBottom = 0;
  std::int32_t nOffsetX = 0;
  std::int32_t nOffsetY = 0;
  std::int32_t nWidth = 0;
  std::int32_t nHeight = 0;
  std::int32_t nBaseOffsetX = 0;
  std::int32_t nBaseOffsetY = 0;
  std::int32_t nBaseWidth = 0;
  std::int32_t nBaseHeight = 0;
};
