// The passes of a sub-step that later objects fill: the shots and the hits between objects.
#include "play/SceneGame.h"

void cSceneGame::StepShots(int) {
  // Shots come with the shot and sword commands; until then none is ever fired, so the list
  // the sub-step walks here is empty.
}

int cSceneGame::HitShotsAndBodies() {
  // The hit pass (shots against charas, bodies against bodies, shots against shots) comes with
  // the shots and the damage rules; until then nothing is hit.
  return 0;
}
