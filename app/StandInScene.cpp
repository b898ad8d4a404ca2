#include "app/StandInScene.h"

#include <memory>

#include "app/SceneFree.h"
#include "app/SceneMap.h"
#include "app/SceneMapMenu.h"
#include "app/SceneTitle.h"
#include "foundation/FatalError.h"
#include "media/Input.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "platform/MessageQueue.h"
#include "play/MenuCursor.h"
#include "play/PaletteAnimation.h"
#include "play/SceneGame.h"
#include "play/SceneMgr.h"
#include "project/SystemData.h"

namespace {

// The buttons each front-end scene filters to one press, and the music slot it asks for.
constexpr int kButtonMask[kSceneTypeCount] = {3, 15, 3, 15, 31, 31, 31, 3};
// Both tables need one entry per scene type, in SCENE_ order, since Type() indexes them directly.
constexpr int kMusicSlot[kSceneTypeCount] = {0, 1, 1, 2, 3, 4, 6, 5};

template <int TYPE>
std::unique_ptr<cScene> MakeStandIn() {
  return std::make_unique<cStandInScene>(TYPE);
}

template <class SCENE>
std::unique_ptr<cScene> Make() {
  return std::make_unique<SCENE>();
}

}  // namespace

cStandInScene::cStandInScene(int nType) : cScene(nType) {
  SetStates({static_cast<STATEHANDLER>(&cStandInScene::Show)});
}

void cStandInScene::Run() { RunProtocol(kButtonMask[Type()]); }

void cStandInScene::Init() {
  mcMenu.Reset();
  const int slot = kMusicSlot[Type()];
  // A slot at or beyond kStageBgmSlot asks for no music.
  if (slot < kStageBgmSlot)
    smMain.RequestBgm(sysProject.m_vSceneBgm[slot], sysProject.m_vSceneBgmLoop[slot], slot, 0);
}

void cStandInScene::FadeIn() {
  DDFillPal(&sdBackBuffer, 16);
  AnimatePalette();
  FadeInStep();
}

void cStandInScene::Leave() {
  DDFillPal(&sdBackBuffer, 16);
  AnimatePalette();
  FadeOutStep();
}

void cStandInScene::Show() {
  DDFillPal(&sdBackBuffer, 16);
  AnimatePalette();
  // The value 2 is the second button bit, already filtered by the mask in Run.
  if (vInput[0].m_wButton & 2) LeaveTo(SCENE_TITLE);
}

void RegisterSceneCreators() {
  smMain.RegisterScene(SCENE_TITLE, Make<cSceneTitle>);
  smMain.RegisterScene(SCENE_MAP, Make<cSceneMap>);
  smMain.RegisterScene(SCENE_MAP_MENU, Make<cSceneMapMenu>);
  smMain.RegisterScene(SCENE_CHALLENGE, MakeStandIn<SCENE_CHALLENGE>);
  smMain.RegisterScene(SCENE_FREE, Make<cSceneFree>);
  smMain.RegisterScene(SCENE_REPLAY, MakeStandIn<SCENE_REPLAY>);
  smMain.RegisterScene(SCENE_GAME, Make<cSceneGame>);
  smMain.RegisterScene(SCENE_OPTION, MakeStandIn<SCENE_OPTION>);
}
