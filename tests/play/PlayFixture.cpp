/*
 * Builds the shared test scene. SetUp resets the global project, database, save and stage,
 * installs the project stage data host, creates a new cSceneGame, sizes it through MakeStage, and
 * sends the sound-effect messages of a message window into m_vSounds. Helpers then put blocks into
 * the scene's block map by stage cell, and add charas that are set up from a cCharaParam, placed
 * with their body clamped to the map, given a screen rectangle and entered under their block
 * group. TearDown undoes SetUp in reverse order.
 */
#include "PlayFixture.h"

#include "foundation/FatalError.h"
#include "foundation/Record.h"
#include "media/Sound.h"
#include "platform/MessageQueue.h"
#include "project/Database.h"
#include "project/ProjectStageDataHost.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "stagedata/Stage.h"
#include "stagedata/StageDataHost.h"

namespace play_fixture {

// A computer-controlled chara of the given group with graphic 1 and 10 HP; everything else keeps
// cCharaParam's defaults.
cCharaParam NpcParam(int nGroup) {
  cCharaParam param;
  param.m_byControl = CONTROL_COMPUTER;
  param.m_byGroup = static_cast<std::uint8_t>(nGroup);
  param.m_nGraphic = 1;
  param.m_nMaxHP = 10;
  return param;
}

cStage GroundStage(int nWidth, int nHeight) {
  cStage stage;
  stage.m_nWidth = nWidth;
  stage.m_nHeight = nHeight;
  // One ground block per column on the bottom row nHeight - 1, with the hero one row above it at
  // column 2.
  for (int x = 0; x < nWidth; ++x) {
    cBlockParam ground;
    ground.m_nGraphic = 1;
    ground.m_byHitType = 1;
    ground.m_nX = static_cast<std::int16_t>(x);
    ground.m_nY = static_cast<std::int16_t>(nHeight - 1);
    stage.m_vBlock.push_back(ground);
  }
  cCharaParam hero;
  hero.m_byControl = CONTROL_PLAYER;
  hero.m_nGraphic = 1;
  hero.m_nMaxHP = 5;
  hero.m_nX = 2;
  hero.m_nY = static_cast<std::int16_t>(nHeight - 2);
  stage.m_vChara.push_back(hero);
  return stage;
}

void SetupChara(cChara& chara, const cCharaParam& param, int nId) {
  // The record's own fields are taken first. Setup then gives the object base the fixture body:
  // offset (8, 8) and 16 x 24 inside a 32 x 32 graphic, with facing and fly mode from the record
  // and copy index 0.
  chara.SetupFromParam(&param, 0.0, 0.0, 0);
  chara.Setup(nId, param.m_byControl, param.m_byPlayer, param.m_byGroup, param.m_nGraphic, nullptr, 0, kOffsetX,
              kOffsetY, kBodyW, kBodyH, 32, 32, param.m_byFacing, param.m_byFly, 0);
}

void ExpectArea(const DRECTEX& area, const AREA& want, const char* name) {
  EXPECT_EQ(area.nOffsetX, want.nOffsetX) << name;
  EXPECT_EQ(area.nOffsetY, want.nOffsetY) << name;
  EXPECT_EQ(area.nWidth, want.nW) << name;
  EXPECT_EQ(area.nHeight, want.nH) << name;
}

void cPlayTest::SetUp() {
  // The globals are reset before the scene is made, so nothing an earlier test left reaches it.
  // MakeStage needs m_pScene, so it runs after make_unique.
  nVersion = kFormatVersion;
  bFatalError = 0;
  sysProject = cSystemData();
  dbProject = cDatabase();
  InstallProjectStageDataHost();  // stage reads check against the fixture's project
  svPlay = cSaveData();
  stgPlay = cStage();
  m_pScene = std::make_unique<cSceneGame>();
  MakeStage(30, 15);
  // Only WM_PLAYSE is recorded, by its wParam, and every message returns 0. Pointing hWndMain at
  // this window sends the game's sound requests here.
  m_hWnd = CreateMessageWindow([this](HWND, UINT msg, WPARAM wParam, LPARAM) -> LRESULT {
    if (msg == WM_PLAYSE) m_vSounds.push_back(static_cast<int>(wParam));
    return 0;
  });
  hWndMain = m_hWnd;
}

void cPlayTest::TearDown() {
  // Reverse order of SetUp: the scene goes first, then the stage data host and the main window
  // handle are cleared and the window destroyed.
  m_pScene.reset();
  SetStageDataHost(nullptr);
  hWndMain = nullptr;
  DestroyMessageWindow(m_hWnd);
}

void cPlayTest::MakeStage(int nWidth, int nHeight, int nHitLevel, double dGravity) {
  stgPlay.m_nWidth = nWidth;
  stgPlay.m_nHeight = nHeight;
  stgPlay.m_dGravity = dGravity;
  stgPlay.SetHitLevel(nHitLevel);
  cSceneGame& scene = Scene();
  scene.TakeStageRates(stgPlay);
  // Each axis pitch includes the margin cells, so the block map gets pitch X * pitch Y cells.
  // Setting the position to the origin puts the view at the stage's top-left.
  scene.m_ScrollX.Setup(SCROLL_X, nWidth, nWidth * 32);
  scene.m_ScrollY.Setup(SCROLL_Y, nHeight, nHeight * 32);
  scene.m_ScrollX.m_dPos = scene.m_ScrollX.m_nOrigin;
  scene.m_ScrollY.m_dPos = scene.m_ScrollY.m_nOrigin;
  // Every cell empty, as the stage set-up leaves the cells where nothing is placed.
  scene.m_BlockMap.Reset(static_cast<std::size_t>(scene.m_ScrollX.m_nPitch) * scene.m_ScrollY.m_nPitch);
}

cBlockCell& cPlayTest::Cell(int nCol, int nRow) {
  // Stage cells are offset by kMapMarginCells to give map cells; a cell the map cannot find is
  // reported as a test failure.
  cBlockCell* cell = Scene().FindBlockCell(nCol + kMapMarginCells, nRow + kMapMarginCells);
  EXPECT_NE(cell, nullptr);
  return *cell;
}

cBlockCell& cPlayTest::PutBlock(int nCol, int nRow, std::uint8_t byHitType) {
  cBlockCell& cell = Cell(nCol, nRow);
  cell.m_nGraphic = 1;
  cell.m_byHitType = byHitType;
  // Pass group 255 is the value the fixture uses for a block with no pass group.
  cell.m_byPassGroup = 255;
  return cell;
}

void cPlayTest::PlaceBody(cObj& obj, double dX, double dY) {
  obj.m_rcBody.dLeft = dX;
  obj.m_rcBody.dTop = dY;
  // Clamping to the map recomputes the body's edges and cells from the new top-left corner.
  obj.ClampX(CLAMP_MAP);
  obj.ClampY(CLAMP_MAP);
}

cNpc& cPlayTest::AddChara(const cCharaParam& param, double dX, double dY) {
  cSceneGame& scene = Scene();
  cNpc& chara = scene.m_World.m_lstChara.emplace_back();
  // Each chara takes the scene's next id, so ids are distinct within a test.
  SetupChara(chara, param, scene.m_nCharaId++);
  PlaceBody(chara, dX, dY);
  chara.UpdateScreenRect();
  scene.m_vCharaByGroup[chara.m_nBlockGroup].push_back(&chara);
  return chara;
}

cHero& cPlayTest::MakeHero(const cCharaParam& param, double dX, double dY) {
  cSceneGame& scene = Scene();
  // Only one hero slot is made; slot 0 is then set up with the same steps as AddChara.
  scene.m_World.MakeHeroes(1);
  cHero& hero = scene.m_World.m_vHero[0];
  SetupChara(hero, param, scene.m_nCharaId++);
  PlaceBody(hero, dX, dY);
  hero.UpdateScreenRect();
  scene.m_vCharaByGroup[hero.m_nBlockGroup].push_back(&hero);
  return hero;
}

}  // namespace play_fixture
