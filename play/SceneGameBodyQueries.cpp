// Queries and the push-out against the solid bodies (block charas) of the chara list, and the
// index of its block charas that they walk.
#include "play/BodyCandidate.h"
#include "play/GameOptions.h"
#include "play/SceneGame.h"

namespace {

// The strip under a chara's feet where the body it stands on lies.
constexpr double kFootStrip = 5.0;

bool BodyInStripBelow(const cNpc& body, const cChara& chara) {
  const DRECT& rc = chara.m_rcBody;
  return IsBodyInRect(body, rc.dLeft, rc.dBottom, rc.dRight, rc.dBottom + kFootStrip) != 0;
}

bool Contains(const DRECT& rc, double x, double y) {
  return x >= rc.dLeft && x <= rc.dRight && y >= rc.dTop && y <= rc.dBottom;
}

}  // namespace

int cSceneGame::OverlapsBodyExcept(const cObj& obj, int nExceptId) {
  if (obj.m_bFlying && obj.m_nBlockMode == BLOCK_PASS) return 0;
  for (const cNpc* body : BlockCharas())
    if (IsSolidBody(*body, obj) && body->m_nId != nExceptId && body->m_rcBody.IsHit(obj.m_rcBody)) return 1;
  return 0;
}

void cSceneGame::PushOutOfBodies(cChara& chara, int bVertical) {
  const DRECT rc = chara.m_rcBody;
  BODYCANDIDATE low, high;  // left or top (largest wins), right or bottom (smallest wins)
  for (cNpc* pBody : BlockCharas()) {
    cNpc& body = *pBody;
    if (!IsSolidBody(body, chara) || !body.m_rcBody.IsHit(rc)) continue;
    if (Overlap(rc, body.m_rcBody).dWidth == 0) continue;
    const DRECT& c = body.m_rcBody;
    if (!bVertical) {
      if (IsBodyInRect(body, rc.dLeft, rc.dTop + 1, rc.dLeft, rc.dBottom - 1)) {
        chara.SetTouchLeft(body);
        low.Offer(c.dRight + 1, true, body.m_dSpeedX, body);
      }
      if (IsBodyInRect(body, rc.dRight, rc.dTop, rc.dRight, rc.dBottom)) {
        chara.SetTouchRight(body);
        high.Offer(c.dLeft - chara.m_nBodyW, false, body.m_dSpeedX, body);
      }
    } else {
      if (IsBodyInRect(body, rc.dLeft + 1, rc.dTop, rc.dRight - 1, rc.dTop)) {
        chara.SetTouchTop(body);
        low.Offer(c.dBottom + 1, true, body.m_dSpeedY, body);
      }
      if (IsBodyInRect(body, rc.dLeft, rc.dBottom, rc.dRight, rc.dBottom)) {
        chara.SetTouchBottom(body);
        high.Offer(c.dTop - chara.m_nBodyH, false, body.m_dSpeedY, body);
      }
    }
  }
  for (const BODYCANDIDATE* cand : {&low, &high}) {
    if (!cand->bSet) continue;
    if (bVertical) {
      chara.m_rcBody.dTop = cand->dPos;
      chara.OnSetY();
      continue;
    }
    chara.m_rcBody.dLeft = cand->dPos;
    chara.OnSetX();
    // Pushed by another body than the one it rides: it no longer keeps to its ride.
    if (!(chara.m_bRiding && cand->nId == chara.m_nRideState)) chara.m_bLeftRide = 1;
  }
}

cNpc* cSceneGame::FindRiddenBody(const cChara& chara) {
  for (cNpc* body : BlockCharas())
    if (IsSolidBody(*body, chara) && body->m_nId == chara.m_nRideState && BodyInStripBelow(*body, chara)) return body;
  return nullptr;
}

cNpc* cSceneGame::FindBodyBelow(const cChara& chara) {
  for (cNpc* body : BlockCharas())
    if (IsSolidBody(*body, chara) && BodyInStripBelow(*body, chara)) return body;
  return nullptr;
}

int cSceneGame::IsBodyEnclosed(const cChara& chara, const DRECT& rc) {
  // The right and bottom corners are the last dots inside; the older rule took the right edge.
  const double inset = OptLegacyContact() ? 0.0 : 1.0;
  const DRECT& b = chara.m_rcBody;
  const double bodyX[4] = {b.dLeft, b.dRight - inset, b.dLeft, b.dRight - inset};
  const double bodyY[4] = {b.dTop, b.dTop, b.dBottom - 1, b.dBottom - 1};
  const double rectX[4] = {rc.dLeft, rc.dRight - inset, rc.dLeft, rc.dRight - inset};
  const double rectY[4] = {rc.dTop, rc.dTop, rc.dBottom - 1, rc.dBottom - 1};
  for (int i = 0; i < 4; ++i) {
    bool covered = false;
    for (const cNpc* body : BlockCharas()) {
      if (!IsSolidBody(*body, chara)) continue;
      if (Contains(body->m_rcBody, bodyX[i], bodyY[i]) || Contains(body->m_rcBody, rectX[i], rectY[i])) {
        covered = true;
        break;
      }
    }
    if (!covered) return 0;
  }
  return 1;
}

const cVector<cNpc*>& cSceneGame::BlockCharas() {
  const std::uint64_t generation = cChara::Generation();
  if (generation == m_nBlockCharasGeneration) return m_vBlockCharas;
  m_nBlockCharasGeneration = generation;
  m_vBlockCharas.clear();
  for (cNpc& chara : m_World.m_lstChara)
    if (chara.m_Param.m_byBlockChara) m_vBlockCharas.push_back(&chara);
  return m_vBlockCharas;
}
