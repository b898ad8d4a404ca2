#pragma once
// A position that a solid body offers a chara it touches: the new left or top edge, with the
// offering body's speed on that axis and its id. The first offer sets it; a later one replaces
// it only when it is strictly better, so the earlier body in list order wins a tie.
#include "play/Npc.h"

struct BODYCANDIDATE {
  bool bSet = false;
  double dPos = -1.0;
  double dSpeed = 0.0;
  std::int32_t nId = 0;
  cNpc* pBody = nullptr;

  // Offers dPos; bLarger: the larger position wins, else the smaller. True when it was taken.
  bool Offer(double dValue, bool bLarger, double dBodySpeed, cNpc& body) {
    if (bSet && !(bLarger ? dValue > dPos : dValue < dPos)) return false;
    bSet = true;
    dPos = dValue;
    dSpeed = dBodySpeed;
    nId = body.m_nId;
    pBody = &body;
    return true;
  }
};

// The overlap of two rectangles (edges inclusive) as a width and a height, both 0 when they do
// not meet: a.right - b.left + 1 when b starts inside a from the right, else b.right - a.left + 1.
struct OVERLAP {
  double dWidth = 0.0;
  double dHeight = 0.0;
};
inline OVERLAP Overlap(const DRECT& a, const DRECT& b) {
  if (!a.IsHit(b)) return {};
  OVERLAP o;
  o.dWidth = a.dRight >= b.dLeft && b.dLeft > a.dLeft ? a.dRight - b.dLeft + 1 : b.dRight - a.dLeft + 1;
  o.dHeight = a.dBottom >= b.dTop && b.dTop > a.dTop ? a.dBottom - b.dTop + 1 : b.dBottom - a.dTop + 1;
  return o;
}
