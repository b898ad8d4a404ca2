// A chara against the block charas: pushed out of them, touching, landing on and riding them,
// stopped by them overhead, and crushed between them. A flier is tested by plain overlap; a
// walker also by where it and each body were at the start of the sub-step, so that landing,
// head and side contacts are told apart for bodies that move.
#include "play/BodyCandidate.h"
#include "play/GameOptions.h"
#include "play/Hero.h"
#include "play/SceneGame.h"

namespace {

enum { TRIGGER_BODY_TOUCH = 7, TRIGGER_ON_BODY = 8, TRIGGER_RIDDEN_BY_HERO = 18, TRIGGER_RIDDEN = 19 };

// The steps of 0.1 dot that take a chara out of the blocks it was pushed into; 1.5 dots at most,
// the clearance a walker keeps beside a body.
constexpr int kNudgeSteps = 15;
constexpr double kNudge = 0.1;

// The candidates of one call: t beside a body on the left, u beside one on the right, v under a
// body, w on a body.
struct BODYCONTACTS {
  BODYCANDIDATE t, u, v, w;
  // Set when any solid body overlaps the chara, whether or not it yields a candidate; it fires the
  // touch trigger.
  bool bContact = false;
};

// Every horizontal move in this file goes through here so OnSetX follows each one; SetTop does the
// same for OnSetY.
void SetLeft(cChara& chara, double dLeft) {
  chara.m_rcBody.dLeft = dLeft;
  chara.OnSetX();
}

void SetTop(cChara& chara, double dTop) {
  chara.m_rcBody.dTop = dTop;
  chara.OnSetY();
}

}  // namespace

// Matches by address, so only a chara that is one of the heroes has its flag cleared; any other
// chara changes nothing.
void cSceneGame::ClearNoJumpFloor(cChara& chara) {
  for (cHero& hero : m_World.m_vHero)
    if (&hero == &chara) hero.m_bNoJumpFloor = 0;
}

// Returns 2 for a crush, or for any contact of a flier whose block mode is BLOCK_DIE, else 0; a
// flier that passes through blocks ignores bodies.
int cSceneGame::ResolveBodyContacts(cChara& chara) {
  if (chara.m_bFlying) {
    if (chara.m_nBlockMode == BLOCK_PASS) return 0;
    return ResolveFlyingContacts(chara);
  }
  return ResolveWalkingContacts(chara);
}

int cSceneGame::ResolveFlyingContacts(cChara& chara) {
  const DRECT b = chara.m_rcBody;
  BODYCONTACTS k;
  for (cNpc* pBody : BlockCharas()) {
    cNpc& body = *pBody;
    if (!IsSolidBody(body, chara)) continue;
    const OVERLAP o = Overlap(b, body.m_rcBody);
    if (o.dWidth == 0) continue;
    k.bContact = true;
    const DRECT& c = body.m_rcBody;
    // An overlap wider than tall is met from above or below, else from a side; 10 wide by 3 tall,
    // for example, tests the top and bottom edges.
    if (o.dWidth > o.dHeight) {
      if (IsBodyInRect(body, b.dLeft + 1, b.dTop, b.dRight - 1, b.dTop)) {
        chara.SetTouchTop(body);
        k.v.Offer(c.dBottom + 1, true, body.m_dSpeedY, body);
      }
      if (IsBodyInRect(body, b.dLeft + 1, b.dBottom, b.dRight - 1, b.dBottom)) {
        chara.SetTouchBottom(body);
        k.w.Offer(c.dTop - chara.m_nBodyH, false, body.m_dSpeedY, body);
      }
    } else {
      if (IsBodyInRect(body, b.dLeft, b.dTop + 1, b.dLeft, b.dBottom - 1)) {
        chara.SetTouchLeft(body);
        k.t.Offer(c.dRight + 1, true, body.m_dSpeedX, body);
      }
      if (IsBodyInRect(body, b.dRight, b.dTop + 1, b.dRight, b.dBottom - 1)) {
        chara.SetTouchRight(body);
        k.u.Offer(c.dLeft - chara.m_nBodyW, false, body.m_dSpeedX, body);
      }
    }
  }
  if (k.bContact) chara.FireFlows(TRIGGER_BODY_TOUCH);
  // A flier that dies on blocks is not moved: any candidate at all makes the result 2.
  if (chara.m_nBlockMode == BLOCK_DIE) return k.t.bSet || k.u.bSet || k.v.bSet || k.w.bSet ? 2 : 0;
  // A body moving away is not followed: the general push-out settles the chara instead.
  if (k.t.bSet) {
    chara.m_dInertiaX = 0.0;
    if (k.t.dSpeed >= 0 || chara.m_dSpeedX < 0) {
      SetLeft(chara, k.t.dPos);
      chara.m_bLeftRide = 1;
    } else {
      chara.m_bTouchLeft = 0;
      PushOutOfBodies(chara, 1);
    }
  }
  if (k.u.bSet) {
    chara.m_dInertiaX = 0.0;
    if (k.u.dSpeed > 0 && chara.m_dSpeedX <= 0) {
      chara.m_bTouchRight = 0;
      PushOutOfBodies(chara, 1);
    } else {
      SetLeft(chara, k.u.dPos);
      chara.m_bLeftRide = 1;
    }
  }
  if (k.v.bSet) {
    chara.m_dInertiaY = 0.0;
    if (k.v.dSpeed >= 0 || chara.m_dSpeedY < 0) {
      SetTop(chara, k.v.dPos);
    } else {
      chara.m_bTouchTop = 0;
      PushOutOfBodies(chara, 0);
    }
  }
  if (k.w.bSet) {
    chara.m_dInertiaY = 0.0;
    if (k.w.dSpeed > 0 && chara.m_dSpeedY <= 0) {
      chara.m_bTouchBottom = 0;
      PushOutOfBodies(chara, 0);
      return 0;
    }
    SetTop(chara, k.w.dPos);
  }
  return 0;
}

int cSceneGame::ResolveWalkingContacts(cChara& chara) {
  const DRECT b = chara.m_rcBody;
  const DRECT& prev = chara.m_rcPrevBody;
  const double n = m_dSubSteps;
  const int w = chara.m_nBodyW;
  const int h = chara.m_nBodyH;
  // With h = 32 and dTop = 100, upper spans 100 to 116 and lower the last 10 dots, inset one dot
  // each side; sweep keeps the current rows over the previous columns.
  const double halfBottom = b.dTop + h / 2;
  const DRECT upper{b.dLeft, b.dTop, b.dRight, halfBottom};
  const DRECT lower{b.dLeft + 1, b.dBottom - h / 3, b.dRight - 1, b.dBottom};
  const DRECT sweep{prev.dLeft, b.dTop, prev.dRight, b.dBottom};
  const bool loose = OptLooseBodyLanding();
  BODYCONTACTS k;

  auto head = [&](cNpc& body) {
    if (body.m_dSpeedY > 0) chara.SetTouchTop(body);
    k.v.Offer(body.m_rcBody.dBottom + 1, true, body.m_dSpeedY, body);
    // A riding chara rising into a body also gets a bottom touch; with a top touch from a
    // descending body, the crush test below then returns 2.
    if (chara.m_bRiding && chara.m_dSpeedY < 0) chara.SetTouchBottom(body);
  };
  auto land = [&](cNpc& body) {
    if (body.m_dSpeedY < 0) chara.SetTouchBottom(body);
    // When Offer returns nonzero this body becomes the ride, by id and rect.
    if (k.w.Offer(body.m_rcBody.dTop - h, false, body.m_dSpeedY, body)) {
      chara.m_nRideState = body.m_nId;
      chara.m_rcRide = body.m_rcBody;
    }
  };
  auto sideRight = [&](cNpc& body, double dBottom) {
    if (!IsBodyInRect(body, b.dRight, b.dTop, b.dRight, dBottom)) return false;
    chara.SetTouchRight(body);
    // On the right the chara's right edge ends half a dot before the body's left; on the left its
    // left edge starts 1.5 dots after the body's right.
    k.u.Offer(body.m_rcBody.dLeft - w - 0.5, false, body.m_dSpeedX, body);
    return true;
  };
  auto sideLeft = [&](cNpc& body, double dBottom) {
    if (!IsBodyInRect(body, b.dLeft, b.dTop, b.dLeft, dBottom)) return false;
    chara.SetTouchLeft(body);
    k.t.Offer(body.m_rcBody.dRight + 1.5, true, body.m_dSpeedX, body);
    return true;
  };

  for (cNpc* pBody : BlockCharas()) {
    cNpc& body = *pBody;
    if (!IsSolidBody(body, chara) || !body.m_rcBody.IsHit(b)) continue;
    k.bContact = true;
    const DRECT& c = body.m_rcBody;
    const DRECT& cPrev = body.m_rcPrevBody;
    const OVERLAP o = Overlap(upper, c);
    if (o.dWidth != 0) {
      const OVERLAP p = Overlap(prev, c);
      const OVERLAP m = Overlap(sweep, cPrev);
      // Landing needs a fall faster than 2 / n per sub-step (0.5 at four sub-steps), a swept
      // overlap with the body's previous rect, and a start above that body's top, and above its
      // bottom unless the loose option is on.
      const bool landing = chara.m_dSpeedY > 2 / n && m.dWidth != 0 && prev.dTop < cPrev.dTop &&
                           (loose || prev.dBottom < cPrev.dBottom);
      // A head contact is an overlap wider than tall by more than 0.4 / n with the chara below the
      // body, or a chara that started under the body's previous top with its previous rect clear
      // of the body.
      const bool headFirst =
          (o.dWidth - o.dHeight > 0.4 / n && b.dBottom > c.dBottom && (loose || b.dTop > c.dTop)) ||
          (m.dWidth != 0 && prev.dTop > cPrev.dTop && p.dWidth == 0);
      if (landing) {
        land(body);
      } else if (headFirst) {
        head(body);
      } else if (chara.m_dSpeedX >= 0) {
        if (!sideRight(body, halfBottom)) sideLeft(body, halfBottom);
      } else if (!sideLeft(body, halfBottom)) {
        sideRight(body, halfBottom);
      }
    } else {
      const OVERLAP f = Overlap(b, c);
      // Met only below the upper half: a tall overlap tests both sides over the full height, a
      // flat one lands the chara if the body reaches into the lower strip.
      if (f.dWidth < f.dHeight) {
        sideRight(body, b.dBottom);
        sideLeft(body, b.dBottom);
      } else if (IsBodyInRect(body, lower.dLeft, lower.dTop, lower.dRight, lower.dBottom)) {
        land(body);
      }
    }
  }

  // The vertical outcome.
  bool landed = false;
  bool squeezed = false;
  if (!k.v.bSet || k.w.bSet) {
    const bool both = k.t.bSet && k.u.bSet;
    // Both sides and no floor squeezes the chara under a body, and the side candidates are dropped
    // so the sideways step leaves it in place.
    if (both && !k.w.bSet) {
      SqueezeUnderBody(chara, upper, false);
      chara.m_bTouchRight = 0;
      chara.m_bTouchLeft = 0;
      k.t = BODYCANDIDATE();
      k.u = BODYCANDIDATE();
      squeezed = true;
    } else if (!both && k.w.bSet) {
      if (k.w.dSpeed > 0 && chara.HitsBlockAtCorners()) {
        // A body sinking into blocks does not carry the chara with it.
        chara.m_bRiding = 0;
      } else {
        chara.m_dInertiaY = 0.0;
        landed = true;
        // The ridden triggers fire only when a ride begins, not on each sub-step of it.
        if (!chara.m_bRiding) {
          chara.m_bRiding = 1;
          if (chara.m_nControl == CONTROL_PLAYER) k.w.pBody->FireFlowsWith(TRIGGER_RIDDEN_BY_HERO, &chara, 0);
          k.w.pBody->FireFlowsWith(TRIGGER_RIDDEN, &chara, 0);
        }
        SetTop(chara, k.w.dPos);
        chara.m_dSpeedY = 0.0;
        chara.m_bFallLock = chara.m_bJumpRise = chara.m_bJumping = chara.m_bAirborne = chara.m_bImpacted = 0;
        if (chara.m_nControl == CONTROL_COMPUTER)
          chara.m_bJumpLock = 0;
        else
          ClearNoJumpFloor(chara);
      }
    }
  } else {
    // A body above moving up takes the chara along only where blocks and other bodies let it.
    bool apply = k.v.dSpeed >= 0;
    // A body moving up is followed only when the corners are clear of blocks and, with the top set
    // to the candidate for this probe, no other body is met; the top is restored at once without
    // OnSetY.
    if (!apply && !chara.HitsBlockAtCorners()) {
      const double top = chara.m_rcBody.dTop;
      chara.m_rcBody.dTop = k.v.dPos;
      apply = OverlapsBodyExcept(chara, k.v.nId) == 0;
      chara.m_rcBody.dTop = top;
    }
    if (apply) {
      chara.m_bJumpRise = 1;
      chara.m_dInertiaY = 0.0;
      chara.m_bJumping = 1;
      chara.m_bJumpLock = 1;
      if (!OptKeepImpactUnderBody()) chara.ResetImpactY();
      chara.m_dSpeedY = k.v.dSpeed;
      SetTop(chara, k.v.dPos);
      TouchBlocksY(chara);
    }
  }

  // The sideways outcome; u wins when both are set.
  if (!squeezed) {
    for (const BODYCANDIDATE* side : {&k.t, &k.u}) {
      if (!side->bSet) continue;
      chara.m_dInertiaX = 0.0;
      if (!chara.m_bRiding || side->nId != chara.m_nRideState) chara.m_bLeftRide = 1;
      SetLeft(chara, side->dPos);
    }
    // Reached with a head candidate and bodies on both sides: the chara goes back to its starting
    // left edge and is squeezed under a body instead.
    if (k.t.bSet && k.u.bSet && !k.w.bSet) {
      SetLeft(chara, b.dLeft);
      SqueezeUnderBody(chara, upper, true);
    }
  }

  // Triggers: a touch, and riding (which counts as a touch of its own).
  if (k.bContact) {
    chara.FireFlows(TRIGGER_BODY_TOUCH);
    if (chara.m_bRiding) {
      if (chara.m_nControl == CONTROL_PLAYER) ClearNoJumpFloor(chara);
      chara.FireFlows(TRIGGER_ON_BODY);
    }
  } else if (chara.m_bRiding) {
    if (chara.m_nControl == CONTROL_PLAYER) ClearNoJumpFloor(chara);
    chara.FireFlows(TRIGGER_BODY_TOUCH);
    chara.FireFlows(TRIGGER_ON_BODY);
  }

  // Crushed between bodies, or inside them.
  if ((chara.m_bTouchLeft && chara.m_bTouchRight) || (chara.m_bTouchTop && chara.m_bTouchBottom) ||
      IsBodyEnclosed(chara, b))
    return 2;

  // The nudge comes after the crush test, so a crushed chara is not moved out of blocks.
  NudgeOutOfBlocks(chara, k.t.bSet, k.u.bSet, k.v.bSet, k.w.bSet);

  // Keeping a ride: the ridden body still under the feet, or another one there.
  if (chara.m_bRiding && !landed) {
    // A negative impact ends the ride; otherwise the ridden body, or failing that any body in the
    // strip below the feet, takes over the ride.
    if (chara.m_dImpactY < 0) {
      chara.EndRide(1);
      return 0;
    }
    cNpc* ridden = FindRiddenBody(chara);
    if (!ridden) ridden = FindBodyBelow(chara);
    if (!ridden) {
      chara.EndRide(1);
      return 0;
    }
    chara.m_bFallLock = 0;
    chara.m_bImpacted = 0;
    chara.m_nRideState = ridden->m_nId;
    chara.m_rcRide = ridden->m_rcBody;
  }
  return 0;
}

// Only the first solid body over the upper half is used: the chara rises with its vertical speed,
// one dot under its bottom, side touches cleared; with no such body nothing changes.
void cSceneGame::SqueezeUnderBody(cChara& chara, const DRECT& upper, bool bTouchTop) {
  for (cNpc* pBody : BlockCharas()) {
    cNpc& body = *pBody;
    if (!IsSolidBody(body, chara) || !body.m_rcBody.IsHit(upper)) continue;
    if (bTouchTop && body.m_dSpeedY > 0) chara.SetTouchTop(body);
    chara.m_dInertiaY = 0.0;
    chara.m_bJumpRise = chara.m_bJumping = chara.m_bJumpLock = 1;
    if (!OptKeepImpactUnderBody()) chara.ResetImpactY();
    chara.m_dSpeedY = body.m_dSpeedY;
    SetTop(chara, body.m_rcBody.dBottom + 1);
    chara.m_bTouchRight = 0;
    chara.m_bTouchLeft = 0;
    return;
  }
}

void cSceneGame::NudgeOutOfBlocks(cChara& chara, bool bLeft, bool bRight, bool bUp, bool bDown) {
  if (OptNudgeByTouch()) {
    bLeft = chara.m_bTouchLeft != 0;
    bRight = chara.m_bTouchRight != 0;
    bUp = chara.m_bTouchTop != 0;
    bDown = chara.m_bTouchBottom != 0;
  }
  struct NUDGE {
    bool bOn;
    bool bVertical;
    double dStep;
  };
  // Directions run left, right, up, down, each stopping once the corners are clear, so at most 1.5
  // dots each; the left flag steps the chara left, toward the body on that side.
  const NUDGE nudges[] = {{bLeft, false, -kNudge}, {bRight, false, kNudge}, {bUp, true, -kNudge}, {bDown, true, kNudge}};
  for (const NUDGE& nudge : nudges) {
    if (!nudge.bOn) continue;
    for (int i = 0; i < kNudgeSteps && chara.HitsBlockAtCorners(); ++i) {
      if (nudge.bVertical)
        SetTop(chara, chara.m_rcBody.dTop + nudge.dStep);
      else
        SetLeft(chara, chara.m_rcBody.dLeft + nudge.dStep);
    }
  }
}
