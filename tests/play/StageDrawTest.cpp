// The stage's drawing probed pixel by pixel on the back buffer: each source an image of its own
// palette colours, so that a probe tells which pass drew last.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "GfxTestSupport.h"
#include "PlayFixture.h"
#include "foundation/AppGlobals.h"
#include "foundation/FrameTimer.h"
#include "media/FontSet.h"
#include "media/gfx/Blit.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"
#include "media/gfx/SurfaceTable.h"
#include "play/GfxSource.h"
#include "play/SceneMgr.h"
#include "play/Hero.h"
#include "play/Item.h"
#include "project/Database.h"
#include "project/DbPatterns.h"
#include "project/SaveData.h"
#include "project/SceneSurfaces.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "project/SystemFonts.h"
#include "project/SystemIni.h"
#include "stagedata/Stage.h"
#include "support/TestSupport.h"

using namespace play_fixture;
using namespace gfx_test;

namespace {

constexpr int kStageBackdrop = 3;  // what the back buffer holds before a pass

class StageDrawTest : public cPlayTest {
 protected:
  void SetUp() override {
    cPlayTest::SetUp();
    m_pSession = std::make_unique<cGfxSession>(kDD32);
    ASSERT_TRUE(m_pSession->Opened());
    bTestPlay = bEditorLaunch = bStartFilePlay = 0;
  }
  void TearDown() override {
    for (DDSURFACEDATA& sd : sdSystem) DDReleaseSurface(&sd);
    m_pSession.reset();
    cPlayTest::TearDown();
  }

  // System image row made from palette indices f(x, y).
  void Image(int row, int w, int h, const std::function<int(int, int)>& f) {
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) indices[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(f(x, y));
    m_pSession->MakeImage(&sdSystem[row], ("row" + std::to_string(row) + ".bmp").c_str(), w, h, indices);
  }
  static cBackground ImageLayer(int layer) {
    cBackground background;
    background.m_nLayer = layer;
    background.m_dFactorX = background.m_dFactorY = 1.0;
    return background;
  }
  static cBackground FillLayer(int layer, int colour) {
    cBackground background = ImageLayer(layer);
    background.m_bFill = 1;
    background.m_nFillColor = colour;
    return background;
  }
  static void Clear() { DDFillPal(&sdBackBuffer, kStageBackdrop); }
  static std::uint32_t At(int x, int y) { return Raw(sdBackBuffer, x, y); }
  static std::uint32_t Colour(int i) { return ScreenRaw(TestPaletteRgb(i)); }

  std::unique_ptr<cGfxSession> m_pSession;
};

TEST_F(StageDrawTest, WithoutADrawnBackgroundTheScreenIsColour16) {
  Image(SYSBMP_BACKGROUND_FIRST, 8, 8, [](int, int) { return 5; });
  cBackground hidden = ImageLayer(0);
  hidden.m_bVisible = 0;
  const std::vector<cVector<cBackground>> cases = {
      {},                     // no layer at all
      {hidden},               // an invisible one
      {hidden, ImageLayer(0)},  // the second slot has no image
      {ImageLayer(1)},        // only a front layer
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    stgPlay.m_vBackground = cases[i];
    Clear();
    Scene().DrawBackgrounds(&sdBackBuffer, 0);
    EXPECT_EQ(At(0, 0), Colour(16)) << i;
    EXPECT_EQ(At(639, 479), Colour(16)) << i;
  }
  // A front layer's call never fills.
  stgPlay.m_vBackground = {};
  Clear();
  Scene().DrawBackgrounds(&sdBackBuffer, 1);
  EXPECT_EQ(At(0, 0), Colour(kStageBackdrop));
}

TEST_F(StageDrawTest, ANegativeOffsetWrapsIntoTheImageAndTilesTheScreen) {
  // 256 x 8: the last column 5, the last row 9, the rest 6.
  Image(SYSBMP_BACKGROUND_FIRST, 256, 8, [](int x, int y) { return x == 255 ? 5 : y == 7 ? 9 : 6; });
  cBackground layer = ImageLayer(0);
  layer.m_bAutoScrollX = 1;
  layer.m_dOffsetX = -1;
  stgPlay.m_vBackground = {layer};
  Clear();
  Scene().DrawBackgrounds(&sdBackBuffer, 0);
  struct PROBE {
    int x, y, colour;
  };
  for (const PROBE& p : {PROBE{0, 0, 5}, PROBE{1, 0, 6}, PROBE{0, 7, 5}, PROBE{1, 7, 9}, PROBE{1, 8, 6},
                         PROBE{255, 0, 6}, PROBE{256, 0, 5}, PROBE{257, 0, 6}, PROBE{639, 479, 9}})
    EXPECT_EQ(At(p.x, p.y), Colour(p.colour)) << p.x << "," << p.y;
  // The automatic scroll moves the offset by its speed a frame and wraps it once.
  stgPlay.m_vBackground[0].m_dOffsetX = 0;
  stgPlay.m_vBackground[0].m_dAutoSpeedX = 1.5;
  Scene().ScrollBackgrounds();
  EXPECT_DOUBLE_EQ(stgPlay.m_vBackground[0].m_dOffsetX, 254.5);
  Scene().ScrollBackgrounds();
  EXPECT_DOUBLE_EQ(stgPlay.m_vBackground[0].m_dOffsetX, 253.0);
}

TEST_F(StageDrawTest, OnlyTheFirstLayerBehindTheObjectsIgnoresTheColourKey) {
  // Transparent but for the top-left dot.
  Image(SYSBMP_BACKGROUND_FIRST, 4, 4, [](int x, int y) { return x == 0 && y == 0 ? 5 : 0; });
  Image(SYSBMP_BACKGROUND_FIRST + 1, 4, 4, [](int x, int y) { return x == 0 && y == 0 ? 7 : 0; });
  struct CASE {
    cVector<cBackground> layers;
    int drawLayer, topLeft, beside;
  };
  const CASE cases[] = {
      {{ImageLayer(0)}, 0, 5, 0},                  // the transparent colour itself shows
      {{FillLayer(0, 11), ImageLayer(0)}, 0, 7, 11},  // a fill counts as drawn: the image is keyed
      {{ImageLayer(0), ImageLayer(0)}, 0, 7, 0},
      {{ImageLayer(1)}, 1, 5, kStageBackdrop},
  };
  for (const CASE& c : cases) {
    stgPlay.m_vBackground = c.layers;
    Clear();
    Scene().DrawBackgrounds(&sdBackBuffer, c.drawLayer);
    EXPECT_EQ(At(4, 4), Colour(c.topLeft)) << c.layers.size();
    EXPECT_EQ(At(5, 4), Colour(c.beside)) << c.layers.size();
  }
}

TEST_F(StageDrawTest, TimeLimitDigitsAreCentredInThreeCells) {
  // The digit strip: digit d is colour 20 + d.
  Image(SYSBMP_WORD, 320, 192, [](int x, int y) { return y >= 160 ? 20 + x / 32 : 1; });
  struct CASE {
    int seconds;
    std::vector<int> cells;  // colour at the centre of each of the four cells from x = 256
  };
  const CASE cases[] = {
      {7, {kStageBackdrop, kStageBackdrop, 27, kStageBackdrop}},
      {123, {kStageBackdrop, 21, 22, 23}},
  };
  for (const CASE& c : cases) {
    Scene().m_bNoTimeLimit = 0;
    Scene().m_nTimeLeft = c.seconds;
    Clear();
    Scene().DrawTimeLimit(&sdBackBuffer, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(At(240 + 32 * i + 16, 40), Colour(c.cells[i])) << c.seconds << " " << i;
  }
  // Two digits start half a cell further right.
  Scene().m_nTimeLeft = 45;
  Clear();
  Scene().DrawTimeLimit(&sdBackBuffer, 0);
  EXPECT_EQ(At(287, 24), Colour(kStageBackdrop));
  EXPECT_EQ(At(288, 24), Colour(24));
  EXPECT_EQ(At(320, 55), Colour(25));
  EXPECT_EQ(At(352, 24), Colour(kStageBackdrop));
  // Without a limit nothing is drawn.
  Scene().m_bNoTimeLimit = 1;
  Clear();
  Scene().DrawTimeLimit(&sdBackBuffer, 0);
  EXPECT_EQ(At(304, 40), Colour(kStageBackdrop));
}

TEST_F(StageDrawTest, TheTimeWarningSoundsAsTheSecondTurnsInLiveFrames) {
  Image(SYSBMP_WORD, 320, 192, [](int, int) { return 1; });
  Scene().m_bNoTimeLimit = 0;
  stgPlay.m_nTimeWarning = 5;
  struct CASE {
    int seconds, sound, frameInSecond;
    bool sounds;
  };
  const CASE cases[] = {
      {3, 1, 0, true},   {5, 1, 0, true},   {1, 1, 0, true},  // within the warning, as the second turns
      {3, 0, 0, false},                                        // the pause thread's frames
      {3, 1, 1, false},                                        // later in the second
      {6, 1, 0, false},  {0, 1, 0, false},
  };
  for (const CASE& c : cases) {
    Scene().m_nTimeLeft = c.seconds;
    CountFrames(0, 0);
    for (int i = 0; i < c.frameInSecond; ++i) CountFrames(1, 60);
    m_vSounds.clear();
    Scene().DrawTimeLimit(&sdBackBuffer, c.sound);
    EXPECT_EQ(m_vSounds, c.sounds ? std::vector<int>{14} : std::vector<int>{}) << c.seconds << " " << c.sound;
  }
}

TEST_F(StageDrawTest, TheReadyBannerIsTheStagesField33AndTheGoBannerItsField34) {
  // READY colour 5, GO colour 6, the digits colour 20 + digit.
  Image(SYSBMP_WORD, 320, 192, [](int x, int y) {
    if (y < 32) return x < 128 ? 5 : x >= 160 && x < 240 ? 6 : 1;
    return y >= 128 && y < 160 ? 20 + x / 32 : 1;
  });
  testing_support::cTempDir dir;
  testing_support::cScopedCurrentDir cwd(dir.Path());
  cStage written = GroundStage(20, 15);
  written.m_bStageBanner = written.m_bReadyBanner = 0;
  ASSERT_EQ(written.SaveFile("banner.stg4"), 1);
  const testing_support::Bytes plain = testing_support::ReadBytes(dir / "banner.stg4");
  // After the version word and the field count: 20 int32, the gravity (a double), 11 int32.
  constexpr std::size_t kField33 = 4 + 4 + 20 * 4 + 8 + 11 * 4;
  ASSERT_GT(plain.size(), kField33 + 8);
  ASSERT_EQ(testing_support::Bytes(plain.begin() + kField33, plain.begin() + kField33 + 8),
            testing_support::Bytes(8, 0));
  svPlay.m_nStageNo = 3;
  smMain.m_nEntryItem = ENTRY_FREE;
  for (const int field : {33, 34}) {
    testing_support::Bytes bytes = plain;
    bytes[kField33 + 4 * static_cast<std::size_t>(field - 33)] = 1;
    testing_support::WriteBytes(dir / "banner.stg4", bytes);
    ASSERT_EQ(stgPlay.LoadFile("banner.stg4"), 1) << field;
    stgInitial.CopyHeader(stgPlay);
    prmHero = stgPlay.m_vChara[stgPlay.FindHero()];
    Scene().SetupStage(0, 1);
    Scene().SetPhase(PHASE_READY);
    Scene().m_nBannerCount = Scene().m_nGoCount = 0;
    Scene().Run();
    EXPECT_EQ(Scene().Phase(), PHASE_READY) << field;
    // READY spans x 256 to 383 with the stage number after it, GO 280 to 359.
    const bool ready = field == 33;
    EXPECT_EQ(At(320, 240), Colour(ready ? 5 : 6)) << field;
    EXPECT_EQ(At(260, 240) == Colour(5), ready) << field;
    EXPECT_EQ(At(400, 240) == Colour(23), ready) << field;
  }
}

TEST_F(StageDrawTest, ShotSheetsCentreEachShotInA32DotCell) {
  // Cell (column, row) of the shot sheet: 40 + column + 8 x (row mod 3); mirrored: 100 + column.
  Image(SYSBMP_SHOT, 128, 480, [](int x, int y) { return 40 + x / 16 + 8 * (y / 16 % 3); });
  Image(SYSBMP_SHOT_MIRROR, 128, 480, [](int x, int) { return 100 + x / 16; });
  for (int row : {SYSBMP_SHOT32, SYSBMP_SHOT32_MIRROR})
    ASSERT_TRUE(DDCreateSurface(&sdSystem[row], 256, 960, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  Scene().RebuildShotSheets();
  const DDSURFACEDATA& sheet = sdSystem[SYSBMP_SHOT32];
  const DDSURFACEDATA& mirrored = sdSystem[SYSBMP_SHOT32_MIRROR];
  for (int c : {0, 2, 29}) {
    for (int d : {0, 3}) {
      const int y = 32 * c + 8;
      EXPECT_EQ(Raw(sheet, 64 * d + 8, y), PalRaw(40 + 2 * d + 8 * (c % 3))) << c << " " << d;
      EXPECT_EQ(Raw(sheet, 64 * d + 40 + 15, y + 15), PalRaw(41 + 2 * d + 8 * (c % 3))) << c << " " << d;
      EXPECT_EQ(Raw(mirrored, 64 * d + 40, y), PalRaw(101 + 2 * d)) << c << " " << d;
      // Around the shots the sheet is transparent.
      EXPECT_EQ(Raw(sheet, 64 * d + 7, y), PalRaw(0)) << c << " " << d;
      EXPECT_EQ(Raw(sheet, 64 * d + 24, y), PalRaw(0)) << c << " " << d;
      EXPECT_EQ(Raw(sheet, 64 * d + 8, y + 16), PalRaw(0)) << c << " " << d;
    }
  }
}

TEST_F(StageDrawTest, BlocksOfALayerFillTheViewsCellsFromItsOffset) {
  // Block graphic a is colour 120 + a; both sheets alike.
  for (int row : {static_cast<int>(SYSBMP_BLOCK), SYSBMP_BLOCK + 1})
    Image(row, 64, 480, [](int x, int y) { return 120 + x / 32 * 15 + y / 32; });
  struct BLOCK {
    int col, row, graphic, layer, hidden;
  };
  for (const BLOCK& b : {BLOCK{1, 1, 3, 0, 0}, BLOCK{2, 1, 17, 1, 0}, BLOCK{3, 1, 4, 0, 1}, BLOCK{20, 1, 5, 0, 0},
                         BLOCK{1, 15, 6, 0, 0}}) {
    cBlockCell& cell = PutBlock(b.col, b.row);
    cell.m_nGraphic = static_cast<std::int16_t>(b.graphic);
    cell.m_byLayer = static_cast<std::uint8_t>(b.layer);
    cell.m_byHidden = static_cast<std::uint8_t>(b.hidden);
  }
  // The view 5 dots right and 2 down of the stage's corner: cell (c, r) at (32c - 5, 32r - 2).
  Scene().m_ScrollX.m_dPos = kMapMarginDots + 5.75;
  Scene().m_ScrollY.m_dPos = kMapMarginDots + 2.5;
  struct PROBE {
    int x, y, colour;
  };
  Clear();
  Scene().DrawBlocks(&sdBackBuffer, 0);
  for (const PROBE& p : {PROBE{27, 30, 123}, PROBE{58, 61, 123}, PROBE{26, 30, kStageBackdrop}, PROBE{59, 30, kStageBackdrop},
                         PROBE{91, 30, kStageBackdrop}, PROBE{635, 30, 125}, PROBE{639, 61, 125}, PROBE{27, 478, 126},
                         PROBE{58, 479, 126}})
    EXPECT_EQ(At(p.x, p.y), Colour(p.colour)) << "layer 0 at " << p.x << "," << p.y;
  Clear();
  Scene().DrawBlocks(&sdBackBuffer, 1);
  for (const PROBE& p : {PROBE{59, 30, 137}, PROBE{27, 30, kStageBackdrop}})
    EXPECT_EQ(At(p.x, p.y), Colour(p.colour)) << "layer 1 at " << p.x << "," << p.y;
}

TEST_F(StageDrawTest, TheLabelNamesATestPlayOrTheEditorsStart) {
  ASSERT_GT(CreateFonts(ftSystem, fdSystem, kSystemFontCount), 0);
  sysProject.m_vText.resize(31);
  sysProject.m_vText[30] = "TEST";
  sysProject.m_vText[29] = "EDITOR";
  cCharaParam hero = NpcParam();
  hero.m_byControl = CONTROL_PLAYER;
  MakeHero(hero, 400, 300);
  // The bottom rows of the frame with nothing, or with the text centred at y 456.
  auto bottom = [](const char* text) {
    DDFillPal(&sdBackBuffer, 16);
    if (text) ftSystem[kMediumFont].Draw(&sdBackBuffer, 320 - static_cast<int>(std::strlen(text)) * 8, 456, text, 0);
    return RawRect(sdBackBuffer, 0, 440, 640, 40);
  };
  ASSERT_NE(bottom("TEST"), bottom(nullptr));
  struct CASE {
    int testPlay, startFile, editor, showLabel;
    const char* text;
  };
  const CASE cases[] = {
      {1, 0, 0, 1, "TEST"},   {1, 0, 1, 1, "TEST"}, {1, 1, 1, 1, "EDITOR"}, {0, 0, 1, 1, "EDITOR"},
      {1, 1, 0, 1, nullptr},  {0, 0, 0, 1, nullptr}, {1, 0, 0, 0, nullptr},
  };
  for (const CASE& c : cases) {
    bTestPlay = c.testPlay;
    bStartFilePlay = c.startFile;
    bEditorLaunch = c.editor;
    Scene().Draw(1, 0, 0, c.showLabel);
    const std::vector<std::uint32_t> shown = RawRect(sdBackBuffer, 0, 440, 640, 40);
    EXPECT_EQ(shown, bottom(c.text)) << c.testPlay << c.startFile << c.editor << c.showLabel;
  }
  bTestPlay = bStartFilePlay = bEditorLaunch = 0;
  for (Font& font : ftSystem) font.Release();
}

class StatusBarTest : public StageDrawTest {
 protected:
  void SetUp() override {
    StageDrawTest::SetUp();
    Image(SYSBMP_STATUS_WINDOW, 640, 20, [](int, int) { return 2; });
    // Icons 50 + item in row 32, gauge frames 60/61, fills 70/71, low fills 80/81.
    Image(SYSBMP_ACCESSORY, 128, 176, [](int x, int y) {
      if (y >= 32 && y < 48) return 50 + x / 16;
      if (y >= 128 && y < 144) return 60 + x / 64;
      if (y >= 144 && y < 160) return 70 + x / 64;
      if (y >= 160 && y < 176) return 80 + x / 64;
      return 1;
    });
    sysProject.m_vStatusItem.clear();
    for (int j = 0; j < 5; ++j) {
      cStatusItem item;
      item.m_nDigits = 6;
      item.m_nWarnThreshold = -1;
      sysProject.m_vStatusItem.push_back(item);
    }
    cCharaParam hero = NpcParam();
    hero.m_byControl = CONTROL_PLAYER;
    MakeHero(hero, 400, 300);
    Scene().m_bShowStatus = 1;
  }
  cStatusItem& Item(int j) { return sysProject.m_vStatusItem[j]; }
};

TEST_F(StatusBarTest, ShownItemsSpreadWithEqualGaps) {
  // Only the score with its icon: 16 + 6 digits, gap (638 - 112) / 2.
  Item(1).m_bShown = Item(1).m_bIcon = 1;
  Clear();
  Scene().DrawStatus(&sdBackBuffer);
  EXPECT_EQ(At(262, 3), Colour(2));
  EXPECT_EQ(At(263, 3), Colour(51));
  EXPECT_EQ(At(278, 18), Colour(51));
  EXPECT_EQ(At(0, 19), Colour(2));
  EXPECT_EQ(At(0, 20), Colour(kStageBackdrop));
  // A two-letter caption instead of the total score's icon, and the HP gauge: widths 32 + 96 and
  // 16 + 50, gap (638 - 194) / 3 = 148; the HP icon at 148 + 128 + 148.
  Item(1).m_bShown = 0;
  Item(0).m_bShown = 1;
  Item(0).m_strCaption = "AB";
  Item(2).m_bShown = Item(2).m_bIcon = 1;
  Clear();
  Scene().DrawStatus(&sdBackBuffer);
  EXPECT_EQ(At(423, 3), Colour(2));
  EXPECT_EQ(At(424, 3), Colour(52));
  // Nothing shown, nothing drawn; nor without the stage's status display.
  Item(0).m_bShown = Item(2).m_bShown = 0;
  Clear();
  Scene().DrawStatus(&sdBackBuffer);
  EXPECT_EQ(At(0, 0), Colour(kStageBackdrop));
  Item(1).m_bShown = 1;
  Scene().m_bShowStatus = 0;
  Scene().DrawStatus(&sdBackBuffer);
  EXPECT_EQ(At(0, 0), Colour(kStageBackdrop));
}

TEST_F(StatusBarTest, GaugeFillIsValueTimes50OverMaximumWithoutOverflow) {
  // The HP gauge alone with its icon: gap (638 - 66) / 2 = 286, gauge at 302.
  Item(2).m_bShown = Item(2).m_bIcon = 1;
  struct CASE {
    int hp, maxHp, fill;
    bool low;
  };
  const CASE cases[] = {
      {5, 10, 25, false},
      {50000000, 100000000, 25, false},  // value x 50 needs more than 32 bits
      {2000000000, 2000000000, 50, false},
      {0, 0, 0, false},
      {1, 10, 5, true},
  };
  cHero& hero = *Scene().PlayerHero();
  for (const CASE& c : cases) {
    hero.m_nHp = c.hp;
    hero.m_Param.m_nMaxHP = c.maxHp;
    Item(2).m_nWarnThreshold = c.low ? 1 : -1;
    Clear();
    Scene().DrawStatus(&sdBackBuffer);
    const int fillColour = c.low ? 80 : 70;
    if (c.fill > 0) {
      EXPECT_EQ(At(302 + c.fill - 1, 10), Colour(fillColour)) << c.hp;
    }
    if (c.fill < 50) {
      EXPECT_EQ(At(302 + c.fill, 10), Colour(60)) << c.hp;
    }
    EXPECT_EQ(At(301, 10), Colour(52)) << c.hp;
  }
}

TEST_F(StatusBarTest, UnlimitedLivesShowADash) {
  ASSERT_GT(CreateFonts(ftSystem, fdSystem, kSystemFontCount), 0);
  // Lives alone: with the icon 16 + 16, gap (638 - 32) / 2 = 303; captioned "L" the same width.
  Item(4).m_bShown = 1;
  Item(4).m_nDigits = 1;
  Item(4).m_strCaption = "L";
  auto expected = [](bool icon, const char* text) {
    DDFillPal(&sdBackBuffer, kStageBackdrop);
    DDBlt(&sdBackBuffer, 0, 0, 640, 20, &sdSystem[SYSBMP_STATUS_WINDOW], 0, 0, 1);
    if (icon) DDBlt(&sdBackBuffer, 303, 3, 16, 16, &sdSystem[SYSBMP_ACCESSORY], 64, 32, 1);
    ftSystem[kMediumFont].Draw(&sdBackBuffer, icon ? 319 : 303, 3, text, 0);
    return RawRect(sdBackBuffer, 0, 0, 640, 20);
  };
  struct CASE {
    int icon, lives;
    const char* text;
  };
  for (const CASE& c : {CASE{1, kUnlimitedLives, "-"}, CASE{1, 7, "7"}, CASE{0, kUnlimitedLives, "L-"},
                        CASE{0, 7, "L7"}}) {
    Item(4).m_bIcon = c.icon;
    svPlay.m_nLives = c.lives;
    Clear();
    Scene().DrawStatus(&sdBackBuffer);
    const std::vector<std::uint32_t> shown = RawRect(sdBackBuffer, 0, 0, 640, 20);
    EXPECT_EQ(shown, expected(c.icon, c.text)) << c.text;
  }
  EXPECT_NE(expected(1, "-"), expected(1, "7"));
  for (Font& font : ftSystem) font.Release();
}

class DrawOrderTest : public StageDrawTest {
 protected:
  void SetUp() override {
    StageDrawTest::SetUp();
    // Behind: a fill; in front: 32-dot tiles whose first 8 columns are colour 9, the rest clear.
    Image(SYSBMP_BACKGROUND_FIRST + 1, 32, 32, [](int x, int) { return x < 8 ? 9 : 0; });
    Image(SYSBMP_STATUS_WINDOW, 640, 20, [](int, int) { return 2; });
    stgPlay.m_vBackground = {FillLayer(0, 11), ImageLayer(1)};
    stgPlay.m_nMarkBlock = MARK_FILLED;
    stgPlay.m_nMarkBlockColor = 1;  // palette 212
    sysProject.m_vStatusItem = {cStatusItem(1, 1, "", 2)};
    Scene().m_bShowStatus = 1;
    Scene().m_bNoTimeLimit = 1;
  }
  cHero& Hero(int z, int sightRange = 0, int sightShape = 0) {
    cCharaParam param = NpcParam();
    param.m_byControl = CONTROL_PLAYER;
    param.m_byZ = static_cast<std::uint8_t>(z);
    param.m_bySightRange = static_cast<std::uint8_t>(sightRange);
    param.m_bySightShape = static_cast<std::uint8_t>(sightShape);
    // The body's left edge on a tile's left edge: screen x 96.
    cHero& hero = MakeHero(param, 416, 320 + 200);
    hero.BuildHitAreaMarks();
    return hero;
  }
  // The screen column of the body's left edge and the row of its middle.
  static int BodyX(const cHero& hero) { return hero.m_HitBox.nLeft + hero.m_HitBox.nOffsetX; }
  static int BodyY(const cHero& hero) { return hero.m_HitBox.nTop + hero.m_HitBox.nOffsetY + 4; }
};

TEST_F(DrawOrderTest, TheFrontLayerCoversTheHeroAndTheStatusBarCoversAll) {
  cHero& hero = Hero(0);
  Clear();
  Scene().Draw(1, 0, 0, 1);
  const int x = BodyX(hero), y = BodyY(hero);
  ASSERT_EQ(x % 32, 0);
  EXPECT_EQ(At(x, y), Colour(9));          // the front layer over the hero
  EXPECT_EQ(At(x + 15, y), Colour(212));   // the hero's mark where the front layer is clear
  EXPECT_EQ(At(x + 16, y - 40), Colour(11));  // behind everything, the fill
  EXPECT_EQ(At(4, 5), Colour(2));          // the status bar over the front layer
}

TEST_F(DrawOrderTest, LayeredDrawingSkipsAPriorityOutsideTheEightPasses) {
  struct CASE {
    int layered, z, colour;
  };
  for (const CASE& c : {CASE{1, 7, 212}, CASE{1, 8, 11}, CASE{1, 255, 11}, CASE{0, 255, 212}}) {
    stgPlay.m_bLayered = c.layered;
    cHero& hero = Hero(c.z);
    Clear();
    Scene().Draw(1, 0, 0, 1);
    EXPECT_EQ(At(BodyX(hero) + 15, BodyY(hero)), Colour(c.colour)) << c.layered << " " << c.z;
  }
}

TEST_F(DrawOrderTest, TheSightMaskDarkensTheFrontLayerButNotTheStatusBar) {
  cHero& hero = Hero(0, 2, 3);
  DDSURFACEDATA& mask = sdSystem[SYSBMP_SIGHT_MASK];
  Scene().MakeSightMask(&mask, &sdSystem[SYSBMP_SIGHT_WORK]);
  Clear();
  Scene().Draw(1, 0, 0, 1);
  EXPECT_EQ(At(BodyX(hero) + 15, BodyY(hero)), Colour(212));
  EXPECT_EQ(At(4, BodyY(hero)), Colour(16));  // the front layer's colour without the mask
  EXPECT_EQ(At(4, 5), Colour(2));
}

// Items drawn from the item sheet: colour 20 for pattern frame 0 and 21 for frame 1 in the first
// copy, 22 and 23 in the second; icon cell 16 of the mark sheet is a 4 x 4 square of colour 30.
class ItemDrawTest : public StageDrawTest {
 protected:
  void SetUp() override {
    StageDrawTest::SetUp();
    iniSystem.DD_VideoStretch = 0;
    Image(SYSBMP_ITEM, 64, 32, [](int x, int) { return x < 32 ? 20 : 21; });
    Image(SYSBMP_ITEM + 1, 64, 32, [](int x, int) { return x < 32 ? 22 : 23; });
    SelectWorkSurfaces();
    const int markRow = static_cast<int>(pMarkSurface - sdSystem);
    Image(markRow, 64, 64, [](int x, int y) { return x >= 32 && x < 36 && y >= 32 && y < 36 ? 30 : 0; });
  }
  cItem& Place(int scale, int overlay = 0) {
    cItemParam record;
    record.m_nGraphic = 0;
    record.m_byGraphicKind = SHEET_ITEM;
    record.m_byScale = static_cast<std::uint8_t>(scale);
    record.m_byOverlay = static_cast<std::uint8_t>(overlay);
    record.m_nOverlay = 16;
    record.m_byParam10 = 2;
    cItem& item = Scene().m_World.m_lstItem.emplace_back();
    item.Setup(1, &record, 0);
    PlaceBody(item, 320 + 64, 320 + 64);
    item.m_bActive = item.m_bOnScreen = 1;
    item.UpdateScreenRect();
    return item;
  }
  // The colours along the graphic's diagonal and one dot past its far corner.
  std::vector<std::uint32_t> Diagonal(const cItem& item, int n) {
    std::vector<std::uint32_t> shown;
    for (int i = 0; i <= n; ++i) shown.push_back(At(item.m_HitBox.nLeft + i, item.m_HitBox.nTop + i));
    return shown;
  }
  std::vector<std::uint32_t> Run(std::initializer_list<std::pair<int, int>> lengths) {
    std::vector<std::uint32_t> colours;
    for (const auto& [colour, count] : lengths) colours.insert(colours.end(), count, Colour(colour));
    return colours;
  }
};

TEST_F(ItemDrawTest, AScaleOneItemIsItsCellOfTheFirstCopyAndItsPatternTurnsEveryQuarterSecond) {
  cItem& item = Place(1);
  EXPECT_EQ(item.m_HitBox.nWidth, 32);
  EXPECT_EQ(item.m_HitBox.nOffsetX, 2);
  Clear();
  item.Draw(&sdBackBuffer, 0);
  EXPECT_EQ(Diagonal(item, 32), Run({{20, 32}, {kStageBackdrop, 1}}));
  for (int i = 0; i < 15; ++i) item.Draw(&sdBackBuffer, 0);
  EXPECT_EQ(At(item.m_HitBox.nLeft, item.m_HitBox.nTop), Colour(21));
  // A frozen frame shows the pattern's frame without moving it on.
  for (int i = 0; i < 20; ++i) item.Draw(&sdBackBuffer, 1);
  EXPECT_EQ(At(item.m_HitBox.nLeft, item.m_HitBox.nTop), Colour(21));
  EXPECT_EQ(item.m_Pattern.m_nStep, 1);
}

TEST_F(ItemDrawTest, AScaledItemIsStretchedFromTheChosenCopyWithItsIcon) {
  cItem& item = Place(2, 1);
  EXPECT_EQ(item.m_HitBox.nWidth, 64);
  Clear();
  item.Draw(&sdBackBuffer, 0);
  EXPECT_EQ(Diagonal(item, 64), Run({{30, 8}, {22, 56}, {kStageBackdrop, 1}}));
  cItem& small = Place(1, 1);
  Clear();
  small.Draw(&sdBackBuffer, 0);
  EXPECT_EQ(Diagonal(small, 32), Run({{30, 4}, {20, 28}, {kStageBackdrop, 1}}));
}

TEST_F(ItemDrawTest, HiddenOffScreenAndOtherPriorityItemsAreNotDrawn) {
  stgPlay.m_bLayered = 1;
  cItem& item = Place(1);
  const auto drawn = [&](int pass) {
    Clear();
    Scene().DrawItems(pass, 0);
    return At(item.m_HitBox.nLeft + 5, item.m_HitBox.nTop + 5) != Colour(kStageBackdrop);
  };
  EXPECT_TRUE(drawn(2));
  EXPECT_TRUE(drawn(-1));
  EXPECT_FALSE(drawn(3));
  item.m_bOnScreen = 0;
  EXPECT_FALSE(drawn(2));
  item.m_bOnScreen = 1;
  item.m_Param.m_byHidden = 1;
  EXPECT_FALSE(drawn(2));
  // In the stage's draw, pass 2 of the layered passes.
  item.m_Param.m_byHidden = 0;
  cCharaParam hero = NpcParam();
  hero.m_byControl = CONTROL_PLAYER;
  MakeHero(hero, 320 + 300, 320 + 200);
  Clear();
  Scene().Draw(1, 0, 0, 1);
  EXPECT_EQ(At(item.m_HitBox.nLeft + 5, item.m_HitBox.nTop + 5), Colour(20));
}

// Pictures and effects of layer 0 go behind the objects and the front layer, those of layer 1
// over the front layer and under the status bar.
TEST_F(DrawOrderTest, PicturesAndEffectsDrawInTheirLayers) {
  cHero& hero = Hero(0);
  const int x = BodyX(hero), y = BodyY(hero);
  const std::string file = m_pSession->WriteBitmap8("square.bmp", 64, 64, std::vector<std::uint8_t>(64 * 64, 13));
  dbProject.m_vEffect.resize(2);
  dbProject.m_vEffect[1].m_strFile = file;
  dbProject.m_vEffect[1].m_nCellWidth = dbProject.m_vEffect[1].m_nCellHeight = 64;
  dbProject.m_vEffect[1].m_vFrame = {cDbEffectFrame(0, 10)};
  BuildEffectPatterns(vEffectPattern);
  Scene().LoadEffectImages();
  for (int layer = 0; layer < 2; ++layer) {
    for (int kind = 0; kind < 2; ++kind) {
      Scene().ReleasePictures();
      Scene().m_lstEffect.clear();
      if (kind == 0) {
        lstPictureSD.emplace_back();
        lstPictureParam.emplace_back().strFile = file;
        ASSERT_EQ(DDCreateSurfaceFromFile(&lstPictureSD.back(), file.c_str(), 1, nScreenBpp, 0, 0, 0, 0, 0, 0, 0), 0);
        PICTURESETUP setup;
        setup.nAnchor = PICANCHOR_SCREEN;
        setup.nUnit = 1;
        setup.nX = x - 8;
        setup.nY = 0;
        setup.nImageWidth = setup.nImageHeight = 64;
        setup.bFixOnScreen = 1;
        setup.nLayer = layer;
        Scene().m_Pictures.emplace_back().Setup(setup);
        Scene().m_Pictures.back().m_nHeight = 480;  // down to the hero, under the status bar
        Scene().m_Pictures.back().m_bScaled = 1;
      } else {
        Scene().m_lstEffect.emplace_back(1, Scene().m_ScrollX.m_dPos + x - 8, Scene().m_ScrollY.m_dPos, 128, 480, layer, 0);
      }
      Clear();
      Scene().Draw(1, 0, 0, 1);
      SCOPED_TRACE(std::to_string(layer) + (kind == 0 ? " picture" : " effect"));
      EXPECT_EQ(At(x, y), Colour(layer == 0 ? 9 : 13));        // the front layer's tile column
      EXPECT_EQ(At(x + 15, y), Colour(layer == 0 ? 212 : 13));  // the hero's mark
      EXPECT_EQ(At(x, 5), Colour(2));                          // the status bar
    }
  }
  Scene().ReleasePictures();
  Scene().m_lstEffect.clear();
  DDReleaseSurfaceVector(vEffectSD);
  vEffectSD.clear();
  vEffectParam.clear();
}

}  // namespace
