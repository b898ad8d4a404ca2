/*
 * Gives each of the eight scene ids a creator. Every call of a creator makes a fresh scene object,
 * owned by the returned unique_ptr.
 */
#include "app/SceneCreators.h"

#include <memory>

#include "app/SceneChallenge.h"
#include "app/SceneFree.h"
#include "app/SceneMap.h"
#include "app/SceneMapMenu.h"
#include "app/SceneOption.h"
#include "app/SceneReplay.h"
#include "app/SceneTitle.h"
#include "play/SceneGame.h"
#include "play/SceneMgr.h"

namespace {

// There is one instantiation per scene class, so each registration passes a plain function with no
// captured state.
template <class SCENE>
std::unique_ptr<cScene> Make() {
  return std::make_unique<SCENE>();
}

}  // namespace

void RegisterSceneCreators() {
  smMain.RegisterScene(SCENE_TITLE, Make<cSceneTitle>);
  smMain.RegisterScene(SCENE_MAP, Make<cSceneMap>);
  smMain.RegisterScene(SCENE_MAP_MENU, Make<cSceneMapMenu>);
  smMain.RegisterScene(SCENE_CHALLENGE, Make<cSceneChallenge>);
  smMain.RegisterScene(SCENE_FREE, Make<cSceneFree>);
  smMain.RegisterScene(SCENE_REPLAY, Make<cSceneReplay>);
  smMain.RegisterScene(SCENE_GAME, Make<cSceneGame>);
  smMain.RegisterScene(SCENE_OPTION, Make<cSceneOption>);
}
