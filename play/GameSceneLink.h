#pragma once
// What the scene manager and the main window ask of the game scene while it exists. The scene
// of type 6 implements it; the manager finds it when it makes that scene.
#include "foundation/String.h"

class cGameSceneLink {
 public:
  virtual ~cGameSceneLink() = default;
  // The stage's frames per second.
  virtual int StageFrameRate() const = 0;
  // The frame rate the manager measured, for the scene's own display.
  virtual void SetMeasuredFps(int nFps) = 0;
  // True while the play phase runs.
  virtual bool IsInPlayPhase() const = 0;
  // The main window closes while a sub-loop runs: the scene leaves play at its next chance and
  // asks for the close again.
  virtual void Abort() = 0;
  // The name entered for the rankings, which the ranking-name dialog edits.
  virtual cString& RankingName() = 0;
};
