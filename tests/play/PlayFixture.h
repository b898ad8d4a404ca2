#pragma once
// A game scene over a small stage in memory, without a window or a loaded project: the scroll
// axes, the rates of the hit level and an empty block map; charas built in place from a
// cCharaParam, the way the set-ups of the computer charas and the hero build them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/FatalError.h"
#include "play/SceneGame.h"
#include "platform/WinTypes.h"
#include "stagedata/CharaParam.h"
#include "stagedata/Stage.h"

namespace play_fixture {

// Body of a fixture chara: 16 x 24 in a 32 x 32 graphic, resting on the graphic's bottom.
constexpr int kBodyW = 16;
constexpr int kBodyH = 24;
constexpr int kOffsetX = 8;
constexpr int kOffsetY = 8;

// A computer chara record of the given group.
cCharaParam NpcParam(int nGroup = 1);
// A stage of nWidth x nHeight cells with solid ground along the bottom row and a player hero
// (graphic 1, 5 HP) standing on it at (2, nHeight - 2).
cStage GroundStage(int nWidth, int nHeight);

class cPlayTest : public ::testing::Test {
 protected:
  // A new project, the default databases, a new stage; a 30 x 15 stage at hit level 1.
  void SetUp() override;
  void TearDown() override;

  // The stage and the axes: nWidth x nHeight cells, N sub-steps from the hit level, the
  // stage's gravity per frame; no scroll limits, no automatic scroll, the view at the stage's
  // top-left corner, every cell empty.
  void MakeStage(int nWidth, int nHeight, int nHitLevel = 1, double dGravity = 0.4);
  // The map cell of stage cell (nCol, nRow).
  cBlockCell& Cell(int nCol, int nRow);
  // A solid block there (hit type 1, no pass group).
  cBlockCell& PutBlock(int nCol, int nRow, std::uint8_t byHitType = 1);
  // Set up from param with its body's top-left corner at (dX, dY) in map dots and entered in
  // its group's list.
  cNpc& AddChara(const cCharaParam& param, double dX, double dY);
  cHero& MakeHero(const cCharaParam& param, double dX, double dY);
  // Puts the body's top-left corner at (dX, dY) and recomputes its edges and cells.
  static void PlaceBody(cObj& obj, double dX, double dY);

  cSceneGame& Scene() { return *m_pScene; }

  std::unique_ptr<cSceneGame> m_pScene;
  // The main window stand-in: the sound effects asked of it, in order.
  HWND m_hWnd = nullptr;
  std::vector<int> m_vSounds;
};

// Sets up a chara the way the chara set-ups do: the chara base from the record, then the object
// base with the fixture body.
void SetupChara(cChara& chara, const cCharaParam& param, int nId);

// A hit area's offset in the graphic cell and its size.
struct AREA {
  int nOffsetX, nOffsetY, nW, nH;
};
void ExpectArea(const DRECTEX& area, const AREA& want, const char* name);

}  // namespace play_fixture
