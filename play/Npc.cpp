/*
 * Builds a computer chara from its record and runs its per-sub-step checks. Setup takes the body
 * and hit areas from the stage's chara settings, then the held item and the activity range. Waking
 * takes two passes: IsInActivityRange must run for every chara first, marking activation groups in
 * a shared marks vector, before IsAwake reads those marks. The move and scale hooks keep both hit
 * areas on the body and the body inside the map, and MoveX / MoveY turn clamp codes into the
 * chara's own codes.
 */
#include "play/Npc.h"

#include "foundation/Int32.h"
#include "play/SceneGame.h"
#include "stagedata/Stage.h"

// marks is indexed by the activation group, so it must be large enough for every group in use.
// m_bInRange is kept for the later IsAwake pass.
int cNpc::IsInActivityRange(cVector<std::uint8_t>& marks) {
  if (!IsOnScreenAxes(m_bIgnoreRangeX, m_bIgnoreRangeY)) {
    m_bInRange = 0;
    return 0;
  }
  m_bInRange = 1;
  if (m_Param.m_byActivationGroupOn) marks[m_Param.m_nActivationGroup] = 1;
  return 1;
}

int cNpc::IsAwake(cVector<std::uint8_t>& marks) {
  // A group mark set by any other chara in range wakes this one too.
  const bool byGroup = m_Param.m_byActivationGroupOn && marks[m_Param.m_nActivationGroup];
  // A walker in the middle of a jump, or falling once it has acted, goes on acting; a flyer out
  // of range sleeps.
  const bool inAir = !m_bFlying && (m_bJumpRise || (m_bActivatedOnce && m_bAirborne));
  // A chara is awake when at least one of three holds: it is in range, its group is marked, or it
  // is a walker still in the air.
  if (!m_bInRange && !byGroup && !inAir) return 0;
  m_bActivatedOnce = 1;
  // In activation mode 1, the first wake sets both ignore flags, so later range tests always pass
  // and the chara never sleeps again.
  if (m_Param.m_byActivationMode == 1) m_bIgnoreRangeX = m_bIgnoreRangeY = 1;
  UpdateScreenRect();
  return 1;
}

namespace {

// Hit-area kinds of the chara record.
enum eAreaKind { AREA_CONTACT = 0, AREA_SHOT = 1, AREA_SHOT_HIT = 2, AREA_CELL = 3 };

}  // namespace

void cNpc::Setup(int nId, const cCharaParam* pParam, const cItem* pHeld, double dHomeX, double dHomeY,
                 int nCopyIndex) {
  // The record is copied so that scale 0 can be read as 1 without touching the caller's record.
  cCharaParam record = *pParam;
  if (record.m_byScale == 0) record.m_byScale = 1;
  SetupFromParam(&record, dHomeX, dHomeY, static_cast<std::int16_t>(nCopyIndex));
  const bool flying = record.m_byFly != 0;
  // A block chara keeps a 32 x 32 body at offset 0. Any other body is centred horizontally and
  // either bottom-aligned or centred vertically in the 32 x 32 cell. For example, w 24 and h 28
  // give offsetX 4, and offsetY 4 when bottom-aligned or 2 when centred.
  int offsetX = 0, offsetY = 0, w = 32, h = 32;
  if (!record.m_byBlockChara) {
    w = flying ? stgPlay.m_nCharaFlyBlockW : stgPlay.m_nCharaBlockW;
    h = flying ? stgPlay.m_nCharaFlyBlockH : stgPlay.m_nCharaBlockH;
    const bool bottom = (flying ? stgPlay.m_bCharaFlyBlockBottom : stgPlay.m_bCharaBlockBottom) != 0;
    offsetX = SubWrap(32, w) >> 1;
    offsetY = bottom ? SubWrap(32, h) : SubWrap(32, h) >> 1;
  }
  // No pattern table is passed, so cObj::Setup leaves the pattern alone; it is set further down.
  cObj::Setup(nId, record.m_byControl, record.m_byPlayer, record.m_byGroup, record.m_nGraphic, nullptr, 0, offsetX,
              offsetY, w, h, 32, 32, record.m_byFacing, record.m_byFly, nCopyIndex);
  if (record.m_byBlockChara) {
    m_HitArea1.SetBase(0, 0, 0, 0);
    m_HitArea2.SetBase(0, 0, 32, 32);
  } else {
    // Body-box kind 3 and any unknown kind keep a 32 x 32 area. Only the contact kind can take the
    // bottom rule.
    int areaW = 32, areaH = 32, bottom = 0;
    switch (record.m_byBodyBox) {
      case AREA_CONTACT:
        areaW = flying ? stgPlay.m_nCharaFlyCharaW : stgPlay.m_nCharaCharaW;
        areaH = flying ? stgPlay.m_nCharaFlyCharaH : stgPlay.m_nCharaCharaH;
        bottom = flying ? stgPlay.m_bCharaFlyCharaBottom : stgPlay.m_bCharaCharaBottom;
        break;
      case AREA_SHOT:
        areaW = stgPlay.m_nCharaShotW;
        areaH = stgPlay.m_nCharaShotH;
        break;
      case AREA_SHOT_HIT:
        areaW = stgPlay.m_nComShotW;
        areaH = stgPlay.m_nComShotH;
        break;
      default:
        break;
    }
    SetHitArea1Box(bottom, areaW, areaH);
    // Hit area 2 is the chara-shot box centred on the graphic centre (16, 16), measured from the
    // body offset. For example, offset 4 and shot width 16 give 16 − 4 − 8 = 4.
    m_HitArea2.SetBase(SubWrap(SubWrap(16, offsetX), stgPlay.m_nCharaShotW >> 1),
                       SubWrap(SubWrap(16, offsetY), stgPlay.m_nCharaShotH >> 1), stgPlay.m_nCharaShotW,
                       stgPlay.m_nCharaShotH);
  }
  // SetScale returns at once when the scale is 1, because new and old are equal. Only larger
  // scales resize the sizes and hit areas.
  SetScale(record.m_byScale, 1, 1);
  m_bAwake = 0;
  m_nHeldMarkCount = 0;
  if (pHeld) {
    m_HeldItem = *pHeld;
  } else {
    m_HeldItem.m_Param.m_nGraphic = 0;
  }
  // Activation ranges 1, 2 and 3 ignore Y, X and both axes. Any range of 4 or more is read as 0.
  static const std::int32_t kIgnoreRange[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  const int range = record.m_byActivationRange < 4 ? record.m_byActivationRange : 0;
  m_bIgnoreRangeX = kIgnoreRange[range][0];
  m_bIgnoreRangeY = kIgnoreRange[range][1];
  m_bActivatedOnce = 0;
  // m_bFlying was set by SetFlyMode inside cObj::Setup: a flyer gets pattern 0 and a walker
  // pattern 1.
  m_Pattern.Set(m_bFlying ? 0 : 1, 1);
  SetFlows(m_Param.m_vFlow, 0, 0);
}

void cNpc::OnScale(int nNew) {
  // A block chara's hit areas take the body size that SetScale has already scaled.
  if (m_Param.m_byBlockChara) {
    m_HitArea1.SetBase(0, 0, m_nBodyW, m_nBodyH);
    m_HitArea2.SetBase(0, 0, m_nBodyW, m_nBodyH);
  } else {
    m_HitArea1.Scale(nNew);
    m_HitArea2.Scale(nNew);
  }
  // The clamp that follows calls OnMovedX / OnMovedY, which places the resized areas again.
  OnSetX();
  OnSetY();
}

void cNpc::OnMovedX() {
  m_HitArea1.PlaceX(m_rcBody.dLeft);
  m_HitArea2.PlaceX(m_rcBody.dLeft);
}

void cNpc::OnMovedY() {
  m_HitArea1.PlaceY(m_rcBody.dTop);
  m_HitArea2.PlaceY(m_rcBody.dTop);
}

void cNpc::PlaceAtCell(int nCol, int nRow) {
  const cSceneGame& scene = *pGameScene;
  // For example, column 2, margin 3 and base offset 4 give 5 × 32 + 4 + 0.5 = 164.5. ScaleShift
  // then applies the current scale as a change from scale 1.
  m_rcBody.dLeft = AddWrap(MulWrap(AddWrap(nCol, scene.m_ScrollX.m_nMargin), 32), m_HitBox.nBaseOffsetX) + 0.5;
  m_rcBody.dTop = AddWrap(MulWrap(AddWrap(nRow, scene.m_ScrollY.m_nMargin), 32), m_HitBox.nBaseOffsetY);
  ScaleShift(GetScale(), 1, 1);
  OnSetX();
  OnSetY();
}

int cNpc::MoveX() {
  // An impact replaces the speed outright. Otherwise the inertia is first reduced by friction and
  // then added to the speed.
  if (m_dImpactX != 0) {
    m_dSpeedX = m_dImpactX;
  } else if (m_dInertiaX != 0) {
    ApplyFriction(m_dInertiaX, m_bFrictionX);
    m_dSpeedX += m_dInertiaX;
  }
  const int code = MoveByX(CLAMP_MAP);
  OnSetX();
  return code == 3 ? 4 : code;
}

int cNpc::MoveY() {
  ApplyImpactY();
  // Inertia adds vertical speed only for a flyer, and only when there is no vertical impact.
  if (m_dImpactY == 0 && m_bFlying && m_dInertiaY != 0) {
    ApplyFriction(m_dInertiaY, m_bFrictionY);
    m_dSpeedY += m_dInertiaY;
  }
  const int code = MoveByY(CLAMP_MAP);
  OnSetY();
  // A flyer's codes 3 and 6 become 8, and a walker's codes 5 and 6 become 7. Every other code
  // passes through unchanged.
  if (m_bFlying && (code == 3 || code == 6)) return 8;
  if (!m_bFlying && (code == 5 || code == 6)) return 7;
  return code;
}
