#pragma once
// The challenge stage select, scene 3: the numbered challenge stages that are open ("data\stg4\c"
// + two digits + "-1." + the stage extension), each with its cleared badge and best total, the
// ranking box of the stage under the cursor, and the chosen stage started in the game scene.
// The row and the scroll top are kept by the scene manager between visits.
#include <cstdint>

#include "app/FrontEndListScene.h"
#include "foundation/String.h"

class cSceneChallenge : public cFrontEndListScene {
 public:
  cSceneChallenge();

 protected:
  void Build() override;
  void DrawWorkSurface(int n) override;
  void Draw() override;

 private:
  void List();
  void Choose(int nRow);
  // Stages listed: every project stage with the all-open setting, else those opened.
  void Recount();
  void KeepCursor() const;
};

// "data\stg4\cNN-1.stg4": the first part of challenge stage n.
cString ChallengeFileName(int n);
// svPlay's stage key on challenge stage n and, when the play keeps rankings, that stage's
// rankings in rkStage.
void SelectChallenge(int n);
