#pragma once
// The world map, scene 1: the hub of story mode. A walker moves cell by cell over the project's
// world map; the stage entry under it is offered (a forced one at once) and played in the game
// scene, and cancel opens the map menu. The walker's cell, direction and last cell live in
// svPlay, so that a loaded game, a return from a play and one from the map menu find it again.
#include <cstdint>

#include "app/FrontEndScene.h"
#include "play/MenuCursor.h"
#include "project/MapPoint.h"

class cSceneMap : public cFrontEndScene {
 public:
  cSceneMap();

  void Init() override;
  // The fade-in; when it has ended on a stage entry, a return from a play puts the walker back
  // off an uncleared entry, and a forced entry starts at once (not after the map menu).
  void FadeIn() override;
  void Leave() override;

  int ViewX() const { return m_nViewX; }
  int ViewY() const { return m_nViewY; }
  int Direction() const { return m_nDir; }
  const cMapStage* Entry() const { return m_pEntry; }

 protected:
  void Build() override;
  // The ranking box of the stage under the walker.
  void DrawWorkSurface(int n) override;
  void Draw() override;

 private:
  // The view is 20 x 15 cells of 32 dots with the walker on the tenth column and the eighth row.
  static constexpr int kWalkerColumn = 9;
  static constexpr int kWalkerRow = 7;
  static constexpr int kWalkerX = kWalkerColumn * 32;
  static constexpr int kWalkerY = kWalkerRow * 32;

  void Walk();
  void EntryMenu();
  // The walker on a cell (pulled into the map first), the view following it and the point and
  // entry under it looked up.
  void PlaceWalker(int x, int y);
  // The view origin from the walker's cell; the view surface is drawn again when it moved.
  void FollowWalker();
  void LookUpEntry();
  bool OnStageEntry() const;
  // Stage key, best score and rankings of the entry under the walker.
  void SelectEntry();
  // Opens the entry menu for the entry under the walker.
  void OpenEntryMenu();
  // Leaves the entry menu for the walk: a forced entry puts the walker back where it came from.
  void CloseEntryMenu();
  // The play of the entry under the walker: clear action, stage key, stage number and lives.
  void StartMapStage();
  void SaveWalkerCell();

  // The map view surface: the fill, the background picture window, the chips and the points.
  void DrawMapView();
  // The view surface, the walker, the lives and, with bInfo, the boxes of the entry under it.
  void DrawFrame(bool bInfo);
  void DrawLives();
  void DrawInformation();

  std::int32_t m_nViewX = 0;
  std::int32_t m_nViewY = 0;
  std::int32_t m_nDrawnViewX = -1;
  std::int32_t m_nDrawnViewY = -1;
  const cMapPoint* m_pPoint = nullptr;
  const cMapStage* m_pEntry = nullptr;
  std::int32_t m_nDir = 0;
  MENUCURSOR m_mcSaved;
  MENUCURSOR m_mcSetup;
  std::int32_t m_nBest = 0;
  std::int32_t m_bStageLoaded = 0;
};
