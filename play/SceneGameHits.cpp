// The shot pass of a sub-step, which the shots fill.
#include "play/SceneGame.h"

void cSceneGame::StepShots(int) {
  // Shots come with the shot and sword commands; until then none is ever fired, so the list
  // the sub-step walks here is empty.
}
