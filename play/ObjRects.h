#pragma once
// The rectangles of a game object: its body in stage dots, its hit areas relative to the body
// and its graphic on the screen.
#include <cstdint>

#include "foundation/Int32.h"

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

  // The same place and size at scale 1 and at the current scale.
  void SetBase(std::int32_t nX, std::int32_t nY, std::int32_t nW, std::int32_t nH) {
    nOffsetX = nBaseOffsetX = nX;
    nOffsetY = nBaseOffsetY = nY;
    nWidth = nBaseWidth = nW;
    nHeight = nBaseHeight = nH;
  }
  // The place and size at scale n.
  void Scale(std::int32_t n) {
    nOffsetX = MulWrap(n, nBaseOffsetX);
    nOffsetY = MulWrap(n, nBaseOffsetY);
    nWidth = MulWrap(n, nBaseWidth);
    nHeight = MulWrap(n, nBaseHeight);
  }
  // The edges on X (or Y) from the body's whole-dot left (or top) edge.
  void PlaceX(double dBodyLeft) {
    dLeft = AddWrap(DoubleToInt(dBodyLeft), nOffsetX);
    dRight = dLeft + nWidth - 1;
  }
  void PlaceY(double dBodyTop) {
    dTop = AddWrap(DoubleToInt(dBodyTop), nOffsetY);
    dBottom = dTop + nHeight - 1;
  }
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
