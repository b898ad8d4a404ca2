// What the block under the hero does to it: floor effects and item blocks.
#include "foundation/Int32.h"
#include "media/Sound.h"
#include "play/Hero.h"
#include "play/SceneGame.h"
#include "stagedata/PaletteRefs.h"

namespace {

// The hero's foot cell stops it.
bool StandsOnFootCell(cHero& hero) {
  // A missing foot cell counts as not standing; a hit type of 0 for the hero's block group means
  // the cell does not stop it.
  return hero.m_pFootCell && hero.m_pFootCell->GetHitType(hero.m_nBlockGroup) != 0;
}

}  // namespace

int cSceneGame::ApplyHeroBlockEffect(cHero& hero) {
  if (hero.m_bFlying) return 0;
  int result = 0;
  // A new floor effect is read only while no timed one runs, so a speed or conveyor floor is
  // sampled once and then held for m_nSubSteps calls.
  if (hero.m_nFloorTime == 0 && StandsOnFootCell(hero)) {
    const cBlockCell& block = *hero.m_pFootCell;
    switch (block.m_byEffect) {
      case FLOOR_SPRING:
        PlaySE(11);
        hero.m_dSpeedY = hero.GetJumpSpeedHbl(block.m_nEffectValue);
        hero.m_bJumping = hero.m_bJumpRise = 1;
        hero.m_nJumpHold = hero.GetJumpSteps(hero.m_dSpeedY);
        // A spring that also carries an item gives it too, and this is the only case whose result
        // is passed up.
        if (block.m_byItemKind) result = CheckHeroItemBlock(hero);
        break;
      case FLOOR_NO_JUMP:
        hero.m_bNoJumpFloor = 1;
        break;
      case FLOOR_SPEED:
        hero.m_nFloorEffect = FLOOR_SPEED;
        // The value is a percentage: 150 makes a 1.5 multiplier on the horizontal speed.
        hero.m_dFloorValue = block.m_nEffectValue * 0.01;
        hero.m_nFloorTime = m_nSubSteps;
        break;
      case FLOOR_LEFT:
      case FLOOR_RIGHT:
        hero.m_nFloorEffect = block.m_byEffect;
        // The push is spread over the sub-steps: a value of 30 with 4 sub-steps adds 0.75 per
        // call, 3.0 over four calls.
        hero.m_dFloorValue = block.m_nEffectValue * 0.1 / m_dSubSteps;
        hero.m_nFloorTime = m_nSubSteps;
        break;
      default:
        break;
    }
    // Standing on any other stopping cell ends the no-jump state; leaving it to a timed floor
    // keeps it.
    if (block.m_byEffect != FLOOR_NO_JUMP) hero.m_bNoJumpFloor = 0;
  }
  if (hero.m_nFloorTime != 0) {
    switch (hero.m_nFloorEffect) {
      case FLOOR_SPEED:
        hero.m_dSpeedX *= hero.m_dFloorValue;
        break;
      case FLOOR_LEFT:
        hero.m_dSpeedX -= hero.m_dFloorValue;
        // A push to the left cancels rightward inertia so the two do not fight.
        if (hero.m_dInertiaX > 0) hero.m_dInertiaX = 0.0;
        break;
      case FLOOR_RIGHT:
        hero.m_dSpeedX += hero.m_dFloorValue;
        if (hero.m_dInertiaX < 0) hero.m_dInertiaX = 0.0;
        break;
      default:
        break;
    }
    hero.m_nFloorTime = SubWrap(hero.m_nFloorTime, 1);
    if (hero.m_nFloorTime <= 0) {
      hero.m_nFloorTime = 0;
      // The hero is snapped to the ground once, on the call where the timer runs out.
      SnapToGround(hero);
    }
  }
  return result;
}

int cSceneGame::CheckHeroItemBlock(cHero& hero) {
  if (hero.m_bFlying) return 0;
  bool gave = false;
  if (hero.m_nItemBlockWait == 0 && StandsOnFootCell(hero)) {
    const cBlockCell& block = *hero.m_pFootCell;
    if (const cItemParam* record = GetItemParam(block.m_byItemKind, block.m_nItem)) {
      // A scratch item, handed over as it is: it counts as active.
      cItem item;
      item.Setup(0, record, 0);
      item.m_bActive = 1;
      // A nonzero result from GiveItem returns at once, before the wait is set.
      const int result = GiveItem(&item, hero);
      if (result != 0) return result;
      // The wait lasts 60 frames of sub-steps: with 4 sub-steps, 240 calls.
      hero.m_nItemBlockWait = MulWrap(m_nSubSteps, 60);
      gave = true;
    }
  }
  if (hero.m_nItemBlockWait != 0) {
    // Leaving the ground clears the wait, so the next landing can give again.
    if (hero.m_bAirborne) {
      hero.m_nItemBlockWait = 0;
    } else {
      if (hero.m_nItemBlockWait > 0) hero.m_nItemBlockWait = SubWrap(hero.m_nItemBlockWait, 1);
      // Stepping onto a different cell ends the wait early, except on the call that gave the item.
      if (hero.m_pFootCell && hero.m_pFootCell != hero.m_pPrevFootCell && !gave) {
        hero.m_nItemBlockWait = 0;
        SnapToGround(hero);
      }
    }
  }
  return 0;
}
