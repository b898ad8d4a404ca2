#pragma once
// The front-end scenes whose own screens are not built yet. Each follows the run protocol of the
// front end: it asks for its music slot, fades in, shows palette colour 16 and leaves to the
// title on the second button.
#include "play/Scene.h"

class cStandInScene : public cScene {
 public:
  explicit cStandInScene(int nType);
  void Run() override;
  void Init() override;
  void FadeIn() override;
  void Leave() override;

 protected:
  virtual void Show();
};

// Registers a creator for each scene type with the scene manager: the title, the free list, the
// game scene, and the stand-ins for the others.
void RegisterSceneCreators();
