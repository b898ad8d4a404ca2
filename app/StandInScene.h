#pragma once
// The scenes whose own screens are not built yet. Each follows the run protocol of the front
// end: it asks for its music slot, fades in, shows palette colour 16 and, except the title,
// leaves to the title on the second button. The game scene's stand-in also answers the manager
// and the main window as the game scene does, without ever being in play.
#include "play/GameSceneLink.h"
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

class cStandInGameScene : public cStandInScene, public cGameSceneLink {
 public:
  cStandInGameScene();
  int StageFrameRate() const override { return 60; }
  void SetMeasuredFps(int nFps) override { m_nMeasuredFps = nFps; }
  bool IsInPlayPhase() const override { return false; }
  void Abort() override { m_bAbort = 1; }
  cString& RankingName() override { return m_strRankingName; }

 protected:
  void Show() override;

 private:
  int m_nMeasuredFps = 0;
  int m_bAbort = 0;
  cString m_strRankingName;
};

// Registers a creator for each scene type with the scene manager.
void RegisterSceneCreators();
