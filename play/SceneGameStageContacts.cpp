// The scene-level tests that relate a chara to the view, to the block map and to the block
// charas (solid bodies), and the hand-over of an item to the hero.
#include <iterator>

#include "foundation/Int32.h"
#include "media/Sound.h"
#include "play/GameOptions.h"
#include "play/SceneGame.h"

namespace {

constexpr std::int8_t kTriggerItemContact = 10;  // "アイテムに当たった時"

}  // namespace

// Bodies are compared by id, so a chara never blocks itself. A block chara that is inactive or
// dying is not solid.
bool cSceneGame::IsSolidBody(const cNpc& body, const cObj& obj) {
  return body.m_Param.m_byBlockChara && body.m_bActive && !body.m_bDead && body.m_nId != obj.m_nId;
}

// This acts only while the X view auto-scrolls or the hero flies. Past the left edge the body
// snaps to the view position. Past the right edge its right side lands on view pixel 639: with the
// view at 100 and a body 32 wide, dLeft becomes 707. The result is always 0.
int cSceneGame::PushByViewX(cHero& hero) {
  const cScroll& axis = m_ScrollX;
  if (!axis.IsAutoScrolling() && !hero.m_bFlying) return 0;
  hero.UpdateScreenRect();
  if (AddWrap(hero.m_HitBox.nLeft, hero.m_HitBox.nOffsetX) < 0) {
    hero.m_bTouchLeft = 1;
    hero.m_dTouchSpeedLeft = 0.0;
    hero.m_rcBody.dLeft = axis.m_dPos;
    hero.OnSetX();
  } else if (AddWrap(SubWrap(hero.m_HitBox.nRight, hero.m_HitBox.nOffsetX), 1) >= 640) {
    hero.m_bTouchRight = 1;
    hero.m_dTouchSpeedRight = 0.0;
    hero.m_rcBody.dLeft = axis.m_dPos + 640 - hero.m_nBodyW - 1;
    hero.OnSetX();
  }
  return 0;
}

// This mirrors PushByViewX on the 480-high view, except that a hero that is not flying and is
// pushed up from the bottom edge returns 2. RunHero treats that as a death.
int cSceneGame::PushByViewY(cHero& hero) {
  const cScroll& axis = m_ScrollY;
  if (!axis.IsAutoScrolling() && !hero.m_bFlying) return 0;
  hero.UpdateScreenRect();
  if (AddWrap(hero.m_HitBox.nTop, hero.m_HitBox.nOffsetY) < 0) {
    hero.m_bTouchTop = 1;
    hero.m_dTouchSpeedTop = 0.0;
    hero.m_rcBody.dTop = axis.m_dPos;
    hero.OnSetY();
  } else if (AddWrap(SubWrap(hero.m_HitBox.nBottom, hero.m_HitBox.nOffsetY), 1) >= 480) {
    hero.m_bTouchBottom = 1;
    hero.m_dTouchSpeedBottom = 0.0;
    hero.m_rcBody.dTop = axis.m_dPos + 480 - hero.m_nBodyH - 1;
    hero.OnSetY();
    if (!hero.m_bFlying) return 2;
  }
  return 0;
}

// The platform's horizontal move since the ride rect was taken is added to the X speed. The Y
// speed is replaced, not added, and under the option only while the platform is in the air. Only
// the first chara whose id equals m_nRideState is followed.
int cSceneGame::FollowPlatform(cChara& rider) {
  if (rider.m_bFlying) return 0;
  for (cNpc& body : m_World.m_lstChara) {
    if (body.m_nId != rider.m_nRideState) continue;
    rider.m_dSpeedX += body.m_rcBody.dLeft - rider.m_rcRide.dLeft;
    if (!OptFollowYAirborneOnly() || body.m_bFlying || body.m_bAirborne)
      rider.m_dSpeedY = body.m_rcBody.dTop - rider.m_rcRide.dTop;
    if (rider.m_nControl == CONTROL_PLAYER) body.FireFlowsWith(18, &rider, 0);
    body.FireFlowsWith(19, &rider, 0);
    return 0;
  }
  return 0;
}

// A flying chara in pass mode never collides. Otherwise the result is 1 at the first solid body
// that overlaps.
int cSceneGame::OverlapsBody(cChara& chara) {
  if (chara.m_bFlying && chara.m_nBlockMode == BLOCK_PASS) return 0;
  for (const cNpc* body : BlockCharas())
    if (IsSolidBody(*body, chara) && body->m_rcBody.IsHit(chara.m_rcBody)) return 1;
  return 0;
}

// The map cells are tested before the bodies; either one blocking gives 1.
int cSceneGame::IsCharaPlaceBlocked(cChara& chara) {
  if (chara.m_bFlying && chara.m_nBlockMode == BLOCK_PASS) return 0;
  const int index = FindCornerCell(chara.m_nCellLeft, chara.m_nCellTop, chara.m_nCellRight, chara.m_nCellBottom,
                                   chara.m_nBlockGroup);
  if (CellHitType(index, chara.m_nBlockGroup)) return 1;
  return OverlapsBody(chara);
}

// A null item, graphic 0 or a never-pick-up item gives 0 with no effect. Otherwise the result is
// that of the hero's item commands, which PickUpItems passes up.
int cSceneGame::GiveItem(cItem* pItem, cHero& hero) {
  if (!pItem || pItem->m_Param.m_nGraphic == 0 || pItem->m_Param.m_byPickUpMode == PICKUP_NEVER) return 0;
  // Only items lying on the stage can be inactive; a chara's held item and the scratch items of
  // hits and item blocks are set up inactive and handed over all the same.
  if (!pItem->m_bActive)
    for (const cItem& item : m_World.m_lstItem)
      if (&item == pItem) return 0;
  const cItemParam& record = pItem->m_Param;
  if (record.m_byPickUpDisplay) hero.ShowItemIcon(record.m_byGraphicKind, record.m_nGraphic, record.m_nGraphicParam);
  PlaySEdb(record.m_nPickUpSound);
  return hero.RunItemCommands(pItem);
}

// A non-zero result from an item stops the walk and is returned at once. A once-only item has
// already been erased by then.
int cSceneGame::PickUpItems(cHero& hero) {
  cList<cItem>& items = m_World.m_lstItem;
  for (auto it = items.begin(); it != items.end();) {
    cItem& item = *it;
    const int mode = item.m_Param.m_byPickUpMode;
    if (!item.m_bActive || item.m_bHeld || mode == PICKUP_NEVER) {
      ++it;
      continue;
    }
    if (!hero.m_areaItem.IsHit(item.m_rcBody)) {
      if (mode == PICKUP_STAY) hero.ForgetItemContact(item.m_nId);
      ++it;
      continue;
    }
    hero.FireFlows(kTriggerItemContact);
    // An item that stays acts once for each new touch.
    if (mode == PICKUP_STAY) {
      if (!hero.IsNewItemContact(item.m_nId)) {
        ++it;
        continue;
      }
      hero.m_lstItemContacts.push_back(item.m_nId);
    }
    const int answer = GiveItem(&item, hero);
    // A once-only item is erased here, so the next iterator comes from erase.
    it = mode == PICKUP_ONCE ? items.erase(it) : std::next(it);
    if (answer != 0) return answer;
  }
  return 0;
}
