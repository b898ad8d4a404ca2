#pragma once
// The free stage list, scene 4: every stage file of the stage folder; the chosen one starts in
// the game scene. The row chosen last is kept in flFree ("user_data\Free.dat").
#include <cstdint>

#include "app/FrontEndListScene.h"

class cSceneFree : public cFrontEndListScene {
 public:
  cSceneFree();

 protected:
  void Build() override;
  void DrawWorkSurface(int n) override;
  void Draw() override;

 private:
  void List();
  void Choose(int nRow);
};
