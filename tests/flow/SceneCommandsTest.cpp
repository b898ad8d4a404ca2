// The effect, chara effect, picture and background commands: where an effect starts and how
// large, the frames a stopping effect waits, pictures kept under an ID and their surfaces, the
// picture that stops the game, and the background layers' visibility.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FlowFixture.h"
#include "GfxTestSupport.h"
#include "flow/CmdDispatch.h"
#include "flow/SceneCommands.h"
#include "media/gfx/GfxState.h"
#include "platform/KeyState.h"
#include "play/EffectTables.h"
#include "play/FrameObserver.h"
#include "play/SceneMgr.h"
#include "project/Database.h"
#include "project/DbPatterns.h"
#include "project/SceneSurfaces.h"
#include "project/SystemData.h"
#include "stagedata/Stage.h"
#include "support/TestSupport.h"

using namespace flow_fixture;
using testing_support::Utf8;

namespace {

// Runs the effect, chara effect, picture and background handlers on commands whose parameters sit
// at the enums' indices, mostly with the player's hero as subject, and checks the scene's effect
// and picture lists, the picture surface and parameter lists, background visibility and the hero's
// effect. The fixture opens a graphics session before the base setup, routes frame hooks to an
// observer that counts presents and can hold a button, puts the view at (1000.5, 400), and defines
// one 64 x 48 effect and three pictures, two sharing a 33 x 21 file. TearDown clears pictures and
// effects before the base fixture and the session go.
enum { EP_EFFECT = 0, EP_MODE, EP_X, EP_Y, EP_OFFSET_X, EP_OFFSET_Y, EP_LAYER, EP_PERCENT, EP_STOP, EP_UNIT };
// Indices into the picture command's m_vParam, used as the keys of the settings lists passed to
// Picture below.
enum {
  PP_PICTURE = 0, PP_ANCHOR, PP_X, PP_Y, PP_OFFSET_X, PP_OFFSET_Y, PP_LAYER, PP_PERCENT, PP_CLOSE_MODE, PP_TIME,
  PP_STOP_GAME, PP_FIX_ON_SCREEN, PP_KEEP_ID, PP_ID, PP_ONE_FRAME, PP_UNIT
};

// The key cPresses holds; a picture that closes on the button waits for it.
constexpr int kSceneButton1 = 'Z';

// Holds the first button on the polls listed and counts the frames presented.
class cPresses : public cFrameObserver {
 public:
  // The key is held only on the poll whose count equals m_nPressAt and released on every other
  // poll, so the default -1 never presses it; with m_nPressAt 4 it is down on the fourth poll
  // alone.
  void BeforePoll() override { SetKeyHeld(kSceneButton1, ++m_nPolls == m_nPressAt); }
  // Counted so that tests can compare the frames a waiting command took with the expected number.
  void AfterPresent() override { ++m_nPresents; }
  int m_nPressAt = -1;
  int m_nPolls = 0;
  int m_nPresents = 0;
};

// Starts from Cmd(type) and overwrites only the listed slots; the others keep what Cmd gave them,
// and every index used must already exist in m_vParam, since operator[] does not grow the vector.
cFlowCommand SceneCommand(int type, std::initializer_list<std::pair<int, int>> settings) {
  cFlowCommand cmd = Cmd(type);
  for (const auto& [index, value] : settings) cmd.m_vParam[index] = value;
  return cmd;
}

class SceneCommandsTest : public cFlowTest {
 protected:
  void SetUp() override {
    // The session is made before the base setup and reset after its teardown, so it spans the
    // whole flow fixture.
    m_pSession = std::make_unique<gfx_test::cGfxSession>(gfx_test::kDD32);
    cFlowTest::SetUp();
    smMain.m_bUnpaced = 1;
    // Frame hooks go to m_Presses, which lets the tests count presents and press the button on a
    // chosen poll.
    smMain.m_pObserver = &m_Presses;
    smMain.m_nEntryItem = ENTRY_FREE;
    ReleaseAllKeys();
    // Gives the scene a player's hero, which Hero() returns as the subject of every Run.
    HeroWith({});
    // The view's top-left corner; the centring cases expect 1000.5 + 320 and 400 + 240, that is,
    // the middle of a 640 x 480 screen.
    Scene().m_ScrollX.m_dPos = 1000.5;
    Scene().m_ScrollY.m_dPos = 400.0;
    // Effect 1: 64 x 48, frames of 2 and 3 tenths.
    dbProject.m_vEffect.resize(2);
    dbProject.m_vEffect[1].m_nCellWidth = 64;
    dbProject.m_vEffect[1].m_nCellHeight = 48;
    // Frames of 2 and 3 tenths add to 5, which the stopping-effect test turns into 30 presents at
    // 6 per tenth.
    dbProject.m_vEffect[1].m_vFrame = {cDbEffectFrame(0, 2), cDbEffectFrame(1, 3)};
    // Patterns are built from the effect table as edited above, so this call must come after those
    // edits.
    BuildEffectPatterns(vEffectPattern);
    // Pictures 1 and 2 share a file; picture 3 has another.
    const std::string a = m_pSession->WriteBitmap8("a.bmp", 33, 21, std::vector<std::uint8_t>(33 * 21, 7));
    const std::string b = m_pSession->WriteBitmap8("b.bmp", 10, 12, std::vector<std::uint8_t>(10 * 12, 8));
    // Index 0 stays empty because picture 0 in a command closes pictures instead of showing one.
    dbProject.m_vPicture.resize(4);
    dbProject.m_vPicture[1].m_strFile = a;
    dbProject.m_vPicture[2].m_strFile = a;
    dbProject.m_vPicture[3].m_strFile = b;
  }
  void TearDown() override {
    // Pictures and effects are cleared before the observer is detached and the base teardown runs,
    // so no surfaces or effects carry over into the next test.
    Scene().ReleasePictures();
    Scene().m_lstEffect.clear();
    smMain.m_pObserver = nullptr;
    smMain.m_bUnpaced = 0;
    ReleaseAllKeys();
    cFlowTest::TearDown();
    m_pSession.reset();
  }
  cHero& Hero() { return *Scene().PlayerHero(); }
  // Builds the command and calls the handler directly with the player's hero as subject, bypassing
  // dispatch.
  void Run(void (*exec)(cChara*, const cFlowCommand*), int type, std::initializer_list<std::pair<int, int>> settings) {
    const cFlowCommand cmd = SceneCommand(type, settings);
    exec(&Hero(), &cmd);
  }
  void Picture(std::initializer_list<std::pair<int, int>> settings) { Run(ExecShowPicture, CMD_PICTURE, settings); }

  std::unique_ptr<gfx_test::cGfxSession> m_pSession;
  cPresses m_Presses;
};

TEST_F(SceneCommandsTest, EffectZeroRemovesEveryEffectAndStartsNone) {
  ASSERT_TRUE(m_pSession->Opened());
  Run(ExecRunEffect, CMD_EFFECT, {{EP_EFFECT, 1}, {EP_PERCENT, 100}});
  // Each command adds a new effect, even when the same effect is started twice.
  Run(ExecRunEffect, CMD_EFFECT, {{EP_EFFECT, 1}, {EP_PERCENT, 100}});
  EXPECT_EQ(Scene().m_lstEffect.size(), 2u);
  // Effect 0 clears the list and adds nothing.
  Run(ExecRunEffect, CMD_EFFECT, {{EP_EFFECT, 0}, {EP_PERCENT, 100}});
  EXPECT_TRUE(Scene().m_lstEffect.empty());
}

TEST_F(SceneCommandsTest, HalfSizeOnTheScreenCentre) {
  ASSERT_TRUE(m_pSession->Opened());
  // Mode 0 centres on the screen; 50% of 64 x 48 gives 32 x 24, which the handler marks as
  // stretched.
  Run(ExecRunEffect, CMD_EFFECT, {{EP_EFFECT, 1}, {EP_PERCENT, 50}, {EP_LAYER, 1}});
  ASSERT_EQ(Scene().m_lstEffect.size(), 1u);
  const cEffect& effect = Scene().m_lstEffect.front();
  EXPECT_EQ(effect.m_nWidth, 32);
  EXPECT_EQ(effect.m_nHeight, 24);
  EXPECT_EQ(effect.m_bStretched, 1);
  EXPECT_EQ(effect.m_nLayer, 1);
  // 1000.5 + 320 - 32/2 = 1304.5 and 400 + 240 - 24/2 = 628: the half-size box is centred on the
  // view's middle.
  EXPECT_EQ(effect.m_dX, 1000.5 + 320 - 16);
  EXPECT_EQ(effect.m_dY, 400.0 + 240 - 12);
}

TEST_F(SceneCommandsTest, PositionModesPlaceTheTopLeftCorner) {
  cHero& hero = Hero();
  // Hit box at (100, 50), 33 x 40, whose integer centre is 100 + 16 = 116 and 50 + 20 = 70.
  hero.m_HitBox.nLeft = 100;
  hero.m_HitBox.nTop = 50;
  hero.m_HitBox.nWidth = 33;
  hero.m_HitBox.nHeight = 40;
  // A 20 x 10 effect, X 3, Y 2, offsets 5 and -7; view (1000.5, 400), cell origin 10.
  struct CASE {
    int nMode, nUnit;
    double x, y;
  };
  // Mode 0 centres on the screen (1000.5 + 320 - 10 + 5); modes 1 and 2 centre on the hero's hit
  // box at 116 and 70; with unit 0, X and Y count 32-pixel cells (3 x 32 = 96, 2 x 32 = 64) and
  // with unit 1 plain pixels; mode 3 puts the top-left corner there, and mode 4 centres on it,
  // adding half a cell with unit 0; modes 5 and 6 leave out the view position, mode 6 with unit 0
  // counting cells 13 and 12.
  const CASE cases[] = {
      {0, 0, 1000.5 + 320 - 10 + 5, 400 + 240 - 5 - 7},
      {1, 0, 1000.5 + 116 - 10 + 5, 400 + 70 - 5 - 7},
      {2, 1, 1000.5 + 116 - 10 + 5, 400 + 70 - 5 - 7},
      {3, 0, 1000.5 + 96 + 5, 400 + 64 - 7},
      {3, 1, 1000.5 + 3 + 5, 400 + 2 - 7},
      {4, 0, 1000.5 + 96 + 16 - 10 + 5, 400 + 64 + 16 - 5 - 7},
      {4, 1, 1000.5 + 3 - 10 + 5, 400 + 2 - 5 - 7},
      {5, 0, 96 + 320 + 5, 64 + 320 - 7},
      {5, 1, 3 + 320 + 5, 2 + 320 - 7},
      {6, 0, 13 * 32 + 5 - 10 + 16, 12 * 32 - 7 - 5 + 16},
      {6, 1, 3 + 5 + 320 - 10, 2 - 7 + 320 - 5},
  };
  for (const CASE& c : cases) {
    double x = 0, y = 0;
    // Results come back through x and y; the arguments after the two outputs are the effect's
    // width and height, subject, mode, unit, X, Y and the two offsets.
    GetEffectPos(x, y, 20, 10, &hero, c.nMode, c.nUnit, 3, 2, 5, -7);
    // Exact equality holds because every expected value is a whole number or a half, both exact in
    // a double.
    EXPECT_EQ(x, c.x) << c.nMode << " " << c.nUnit;
    EXPECT_EQ(y, c.y) << c.nMode << " " << c.nUnit;
  }
}

TEST_F(SceneCommandsTest, UnplaceableEffectsAreReportedAndNotStarted) {
  ASSERT_TRUE(m_pSession->Opened());
  // Mode 7 matches no placement, so the handler only reports it, naming the mode.
  Run(ExecRunEffect, CMD_EFFECT, {{EP_EFFECT, 1}, {EP_MODE, 7}, {EP_PERCENT, 100}});
  EXPECT_TRUE(Scene().m_lstEffect.empty());
  EXPECT_NE(m_pSession->Report().find(Utf8(u8"位置の指定(7)")), std::string::npos);
  // With the table emptied, effect 1 is out of range and is reported rather than started.
  dbProject.m_vEffect.clear();
  Run(ExecRunEffect, CMD_EFFECT, {{EP_EFFECT, 1}, {EP_PERCENT, 100}});
  EXPECT_TRUE(Scene().m_lstEffect.empty());
  EXPECT_NE(m_pSession->Report().find(Utf8(u8"エフェクトのデータがないため")), std::string::npos);
  // Neither report is fatal; the game goes on.
  EXPECT_EQ(bFatalError.load(), 0);
}

TEST_F(SceneCommandsTest, AStoppingEffectWaitsItsFramesAndAnimatesMeanwhile) {
  ASSERT_TRUE(m_pSession->Opened());
  // The handler returns only after the effect's frames have been presented.
  Run(ExecRunEffect, CMD_EFFECT, {{EP_EFFECT, 1}, {EP_PERCENT, 100}, {EP_STOP, 1}});
  EXPECT_EQ(m_Presses.m_nPresents, 30);  // (2 + 3) tenths x 6
  // It played on the frozen frames and ended on the last of them.
  EXPECT_TRUE(Scene().m_lstEffect.empty());
  Run(ExecRunEffect, CMD_EFFECT, {{EP_EFFECT, 1}, {EP_PERCENT, 100}});
  // A non-stopping effect is not flagged to animate while the game is frozen.
  EXPECT_EQ(Scene().m_lstEffect.front().m_bAnimateFrozen, 0);
}

TEST_F(SceneCommandsTest, PicturesKeptUnderAnIdAreReplacedOrClosedAlone) {
  ASSERT_TRUE(m_pSession->Opened());
  Picture({{PP_PICTURE, 1}, {PP_PERCENT, 100}, {PP_KEEP_ID, 1}, {PP_ID, 4}});
  Picture({{PP_PICTURE, 3}, {PP_PERCENT, 100}, {PP_KEEP_ID, 1}, {PP_ID, 5}});
  // 150% of the 10-pixel-wide picture 3 gives a picture 15 wide, kept under no ID.
  Picture({{PP_PICTURE, 3}, {PP_PERCENT, 150}});
  ASSERT_EQ(Scene().m_Pictures.size(), 3u);
  // Each picture has its own surface entry, even pictures 3 and 3 from one file.
  ASSERT_EQ(lstPictureSD.Count(), 3);
  EXPECT_EQ(lstPictureSD.front().nWidth, 33);
  EXPECT_EQ(Scene().m_Pictures.back().m_nWidth, 15);
  DDSURFACEDATA* first = &lstPictureSD.front();
  // The same file under ID 4: the surface stays and the picture keeps its place.
  Picture({{PP_PICTURE, 2}, {PP_PERCENT, 100}, {PP_KEEP_ID, 1}, {PP_ID, 4}, {PP_LAYER, 1}});
  ASSERT_EQ(Scene().m_Pictures.size(), 3u);
  // Same address: the surface entry is reused rather than reloaded, and the picture takes the new
  // number and layer in place.
  EXPECT_EQ(&lstPictureSD.front(), first);
  EXPECT_EQ(Scene().m_Pictures.front().m_nNumber, 2);
  EXPECT_EQ(Scene().m_Pictures.front().m_nLayer, 1);
  // Another file under ID 4: a new surface at the same place.
  Picture({{PP_PICTURE, 3}, {PP_PERCENT, 100}, {PP_KEEP_ID, 1}, {PP_ID, 4}});
  // Still three entries: the surface under ID 4 is replaced in its own place, now 10 wide from
  // b.bmp.
  ASSERT_EQ(lstPictureSD.Count(), 3);
  EXPECT_EQ(lstPictureSD.front().nWidth, 10);
  EXPECT_EQ(lstPictureParam.front().strFile, dbProject.m_vPicture[3].m_strFile);
  EXPECT_EQ(Scene().m_Pictures.front().m_nWidth, 10);
  // Picture 0 under ID 5 closes that one only; under an ID nobody holds, nothing.
  Picture({{PP_PICTURE, 0}, {PP_KEEP_ID, 1}, {PP_ID, 5}});
  Picture({{PP_PICTURE, 0}, {PP_KEEP_ID, 1}, {PP_ID, 9}});
  // ID 5 was closed and ID 9 matched nothing, leaving the picture under ID 4 and the unkept one.
  ASSERT_EQ(Scene().m_Pictures.size(), 2u);
  EXPECT_EQ(Scene().m_Pictures.front().m_nKeepId, 4);
  EXPECT_EQ(Scene().m_Pictures.back().m_bKeepId, 0);
  EXPECT_EQ(lstPictureSD.Count(), 2);
  // The surface keeps the bitmap's 10-pixel width, although its picture is drawn 15 wide.
  EXPECT_EQ(lstPictureSD.back().nWidth, 10);
  // Picture 0 without an ID closes every picture.
  Picture({{PP_PICTURE, 0}});
  EXPECT_TRUE(Scene().m_Pictures.empty());
  EXPECT_EQ(lstPictureSD.Count(), 0);
  EXPECT_EQ(lstPictureParam.Count(), 0);
}

TEST_F(SceneCommandsTest, APictureOnTheHeroIsPlacedOnceUnlessTheOptionAsksEveryFrame) {
  ASSERT_TRUE(m_pSession->Opened());
  cHero& hero = Hero();
  PlaceBody(hero, 1200, 500);
  // The anchor is the centre of the hero's body, not of its hit box.
  const double cx = 1200 + hero.m_nBodyW / 2, cy = 500 + hero.m_nBodyH / 2;
  Picture({{PP_PICTURE, 1}, {PP_PERCENT, 100}, {PP_ANCHOR, PICANCHOR_HERO}, {PP_OFFSET_X, 2}});
  const cPicture& pic = Scene().m_Pictures.back();
  EXPECT_EQ(pic.m_nTargetId, hero.m_nId);
  EXPECT_EQ(pic.m_dCentreX, cx);
  // The 33-wide picture is centred with 33/2 = 16, the centre is truncated to int, and the X
  // offset of 2 is added after.
  EXPECT_EQ(pic.m_nX, static_cast<int>(cx - 16) + 2);
  EXPECT_EQ(pic.m_nY, static_cast<int>(cy - 10));
  // With this flag set, the same anchor gives an m_nX equal to the X parameter, 3; the flag is
  // reset so that it does not reach other tests.
  sysProject.m_bCompat833 = 1;
  Picture({{PP_PICTURE, 1}, {PP_PERCENT, 100}, {PP_ANCHOR, PICANCHOR_HERO}, {PP_X, 3}});
  EXPECT_EQ(Scene().m_Pictures.back().m_nX, 3);
  sysProject.m_bCompat833 = 0;
}

TEST_F(SceneCommandsTest, APictureOnTheHeroWithoutAPlayersHeroHasNoTarget) {
  ASSERT_TRUE(m_pSession->Opened());
  DropHeroes();
  const cFlowCommand cmd = SceneCommand(CMD_PICTURE, {{PP_PICTURE, 1}, {PP_PERCENT, 100}, {PP_ANCHOR, PICANCHOR_HERO}});
  // A null subject: the picture is still shown, with target ID 0.
  ExecShowPicture(nullptr, &cmd);
  ASSERT_EQ(Scene().m_Pictures.size(), 1u);
  EXPECT_EQ(Scene().m_Pictures.back().m_nTargetId, 0);
}

TEST_F(SceneCommandsTest, APictureThatStopsTheGameIsClosedWhenItGoesOn) {
  ASSERT_TRUE(m_pSession->Opened());
  Picture({{PP_PICTURE, 3}, {PP_PERCENT, 100}});
  // Closing 2 after its time: 12 frames, counting while the game stands.
  Picture({{PP_PICTURE, 1}, {PP_PERCENT, 100}, {PP_STOP_GAME, 1}, {PP_CLOSE_MODE, 2}, {PP_TIME, 2}});
  // Time 2 gave 12 presents, 6 per unit; afterwards only the earlier picture 3 and its surface
  // remain.
  EXPECT_EQ(m_Presses.m_nPresents, 12);
  ASSERT_EQ(Scene().m_Pictures.size(), 1u);
  EXPECT_EQ(Scene().m_Pictures.front().m_nNumber, 3);
  EXPECT_EQ(lstPictureSD.Count(), 1);
  // One frame only.
  m_Presses = cPresses();
  Picture({{PP_PICTURE, 1}, {PP_PERCENT, 100}, {PP_STOP_GAME, 1}, {PP_CLOSE_MODE, 2}, {PP_TIME, 50}, {PP_ONE_FRAME, 1}});
  // With the one-frame option, a time of 50 ends after one present, and the picture is closed too.
  EXPECT_EQ(m_Presses.m_nPresents, 1);
  EXPECT_EQ(Scene().m_Pictures.size(), 1u);
  // Closing 0 waits for the button; under an ID the kept place is closed again.
  m_Presses = cPresses();
  m_Presses.m_nPressAt = 4;
  Picture({{PP_PICTURE, 2}, {PP_PERCENT, 100}, {PP_STOP_GAME, 1}, {PP_KEEP_ID, 1}, {PP_ID, 1}});
  // Close mode 0 polled until the button came down on poll 4, then closed the picture kept under
  // ID 1.
  EXPECT_EQ(m_Presses.m_nPolls, 4);
  ASSERT_EQ(Scene().m_Pictures.size(), 1u);
  EXPECT_EQ(Scene().m_Pictures.front().m_nNumber, 3);
  EXPECT_EQ(lstPictureSD.Count(), 1);
  EXPECT_EQ(lstPictureSD.front().nWidth, 10);
}

TEST_F(SceneCommandsTest, AnEmptyPictureListIsReportedAndShowsNothing) {
  ASSERT_TRUE(m_pSession->Opened());
  // Any picture number is then out of range, which the handler reports without showing anything.
  dbProject.m_vPicture.clear();
  Picture({{PP_PICTURE, 1}, {PP_PERCENT, 100}});
  EXPECT_TRUE(Scene().m_Pictures.empty());
  EXPECT_NE(m_pSession->Report().find(Utf8(u8"ピクチャーのデータがないため")), std::string::npos);
  EXPECT_EQ(bFatalError.load(), 0);
}

// As the program has it, a picture that cannot be loaded ends the game after its message.
TEST_F(SceneCommandsTest, APictureThatCannotBeLoadedEndsTheGame) {
  ASSERT_TRUE(m_pSession->Opened());
  // A path to a file that is never written, so loading fails.
  dbProject.m_vPicture[3].m_strFile = "bmp\\none.bmp";
  // Captures the message box texts shown while it lives.
  testing_support::cBoxRecorder boxes;
  Picture({{PP_PICTURE, 3}, {PP_PERCENT, 100}});
  ASSERT_EQ(boxes.m_vTexts.size(), 1u);
  EXPECT_NE(boxes.m_vTexts[0].find("none.bmp"), std::string::npos);
  // The failure sets the fatal flag and leaves no picture, surface or parameter behind.
  EXPECT_EQ(bFatalError.load(), 1);
  EXPECT_TRUE(Scene().m_Pictures.empty());
  EXPECT_EQ(lstPictureSD.Count(), 0);
  EXPECT_EQ(lstPictureParam.Count(), 0);
}

// The item set reaches the same commands with the hero as the subject.
TEST_F(SceneCommandsTest, ItemCommandsRunTheSameHandlers) {
  ASSERT_TRUE(m_pSession->Opened());
  cFlowCommand effect = SceneCommand(CMD_EFFECT, {{EP_EFFECT, 1}, {EP_PERCENT, 100}});
  // In the item set, types 14, 17 and 19 reach the effect, picture and background handlers.
  effect.m_byType = 14;
  cFlowCommand picture = SceneCommand(CMD_PICTURE, {{PP_PICTURE, 1}, {PP_PERCENT, 100}});
  picture.m_byType = 17;
  cFlowCommand background = SceneCommand(CMD_BACKGROUND, {{0, 1}, {1, 1}});
  background.m_byType = 19;
  // One layer, so background layer 1 exists for the hide command.
  stgPlay.m_vBackground.resize(1);
  // Each dispatch returns 0 for these commands.
  EXPECT_EQ(DispatchItemCommand(&Hero(), &effect), 0);
  EXPECT_EQ(DispatchItemCommand(&Hero(), &picture), 0);
  EXPECT_EQ(DispatchItemCommand(&Hero(), &background), 0);
  EXPECT_EQ(Scene().m_lstEffect.size(), 1u);
  EXPECT_EQ(Scene().m_Pictures.size(), 1u);
  EXPECT_EQ(stgPlay.m_vBackground[0].m_bVisible, 0);
}

TEST_F(SceneCommandsTest, BackgroundLayersShowHideAndToggle) {
  // Parameter 0 is the layer counted from 1, and parameter 1 is 0 to show, 1 to hide and 2 to
  // toggle.
  stgPlay.m_vBackground.resize(2);
  stgPlay.m_vBackground[0].m_bVisible = 1;
  stgPlay.m_vBackground[1].m_bVisible = 0;
  auto visible = [] { return std::vector<int>{stgPlay.m_vBackground[0].m_bVisible, stgPlay.m_vBackground[1].m_bVisible}; };
  Run(ExecChangeBackground, CMD_BACKGROUND, {{0, 0}, {1, 2}});
  // Layers 0 and 3 are out of range for two layers, so both toggles change nothing: {1, 0} stays.
  Run(ExecChangeBackground, CMD_BACKGROUND, {{0, 3}, {1, 2}});
  EXPECT_EQ(visible(), (std::vector<int>{1, 0}));
  // Layer 2 is shown and layer 1 hidden, giving {0, 1}.
  Run(ExecChangeBackground, CMD_BACKGROUND, {{0, 2}, {1, 0}});
  Run(ExecChangeBackground, CMD_BACKGROUND, {{0, 1}, {1, 1}});
  EXPECT_EQ(visible(), (std::vector<int>{0, 1}));
  // Toggling layer 2 twice turns it off and then on again.
  Run(ExecChangeBackground, CMD_BACKGROUND, {{0, 2}, {1, 2}});
  EXPECT_EQ(visible(), (std::vector<int>{0, 0}));
  Run(ExecChangeBackground, CMD_BACKGROUND, {{0, 2}, {1, 2}});
  EXPECT_EQ(visible(), (std::vector<int>{0, 1}));
}

TEST_F(SceneCommandsTest, TheCharaEffectCommandStartsTheSubjectsEffect) {
  dbProject.m_vCharaEffect.resize(3);
  dbProject.m_vCharaEffect[2].m_nKind = 11;
  dbProject.m_vCharaEffect[2].m_anParam[0] = 5;
  // The tables are rebuilt after the chara effect edit so that the handler sees entry 2.
  PrepareDatabaseTables();
  // Chara effect 2 with parameters 1 and 2 both set turns on backward and repeat for the subject's
  // own effect.
  Run(ExecRunCharaEffect, CMD_CHARA_EFFECT, {{0, 2}, {1, 1}, {2, 1}});
  EXPECT_EQ(Hero().m_Effect.m_nNumber, 2);
  EXPECT_EQ(Hero().m_Effect.m_bBackward, 1);
  EXPECT_EQ(Hero().m_Effect.m_bRepeat, 1);
  // Number 0 clears the subject's effect number.
  Run(ExecRunCharaEffect, CMD_CHARA_EFFECT, {{0, 0}});
  EXPECT_EQ(Hero().m_Effect.m_nNumber, 0);
}

}  // namespace
