// The pass of a sub-step that later objects fill: the hits between objects.
#include "play/SceneGame.h"

int cSceneGame::HitShotsAndBodies() {
  // The hit pass (shots against charas, bodies against bodies, shots against shots) comes with
  // the shots and the damage rules; until then nothing is hit.
  return 0;
}
