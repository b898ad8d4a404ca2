// The shots and swords of the running stage: made into the lists, stepped once a sub-step,
// removed and drawn.
#include "media/gfx/DrawLayer.h"
#include "media/gfx/GfxState.h"
#include "foundation/Int32.h"
#include "play/SceneGame.h"
#include "stagedata/Stage.h"

namespace {

// Screen-out areas of the shots of player-controlled owners and of the others.
constexpr int kPlayerShotArea = 3;
constexpr int kOtherShotArea = 4;

}  // namespace

// The shot takes the current id counter and is linked into its block group, and only then is the
// counter advanced with wrap-around. RegisterLinks runs last, once the shot sits in both lists.
cShot& cSceneGame::AddShotToList(cChara& owner, int nKind, const cEdShot& param, const SHOTSPAWN& spawn) {
  cShot& shot = m_World.m_lstShot.emplace_back();
  shot.Setup(m_nCharaId, owner, nKind, param, spawn);
  ListShot(std::prev(m_World.m_lstShot.end()));
  m_nCharaId = AddWrap(m_nCharaId, 1);
  shot.RegisterLinks();
  return shot;
}

// The shot keeps its own iterators into the shot list and into its group list, so removing it
// needs no search.
void cSceneGame::ListShot(cList<cShot>::iterator it) {
  cList<cShot*>& group = m_vShotByGroup[it->m_nBlockGroup];
  it->m_itList = it;
  it->m_itGroup = group.insert(group.end(), &*it);
}

// The group entry is erased first, because erasing the list node destroys the shot that holds
// m_itGroup.
cList<cShot>::iterator cSceneGame::RemoveShot(cList<cShot>::iterator it) {
  m_vShotByGroup[it->m_nBlockGroup].erase(it->m_itGroup);
  return m_World.m_lstShot.erase(it);
}

// The screen-out test runs only in sub-step 1 and only for shots with m_bIsShot set. Control 0
// uses area 3; any other control uses area 4.
void cSceneGame::StepShots(int k) {
  cList<cShot>& shots = m_World.m_lstShot;
  for (auto it = shots.begin(); it != shots.end();) {
    cShot& shot = *it;
    if (shot.StepTrajectory()) {
      it = RemoveShot(it);
      continue;
    }
    shot.ApplyGravity();
    shot.MoveY();
    shot.MoveX();
    const bool out = k == 1 && shot.m_bIsShot &&
                     shot.IsOutOfArea(stgPlay.m_aArea[shot.m_nControl == 0 ? kPlayerShotArea : kOtherShotArea]);
    if (out || shot.HitsBlock())
      it = RemoveShot(it);
    else
      ++it;
  }
}

void cSceneGame::DrawShots(int bLayered, int nPass, int bFrozen) {
  DDBeginLayer(0);
  for (cShot& shot : m_World.m_lstShot) {
    if (bLayered && shot.m_Param.m_byZ != nPass) continue;
    if (!shot.IsOnScreen()) continue;
    shot.UpdateScreenRect();
    shot.Draw(&sdBackBuffer, bFrozen);
  }
  DDEndLayer();
}
