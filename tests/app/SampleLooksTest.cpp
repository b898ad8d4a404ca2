// The sample as a new user sees it, in this process: on every sample stage the hero and each kind
// of chara, item and block are drawn with the art the generator drew for them, facing their way,
// and the hero starts facing right, where its first shot flies; every chara effect that runs as
// play begins comes to its end, the boss of the boss stage is whole while it is fought, and a
// sword shows its swing as its owner faces, and the chest's coins come out above the floor;
// the title menu leaves the lettering of the title picture free and stands above its ground,
// clear of its cast; the world map opens with the map all over the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "FrontEndHarness.h"
#include "app/SceneTitle.h"
#include "media/gfx/Fill.h"
#include "media/gfx/GfxState.h"
#include "platform/BmpFile.h"
#include "platform/TextCodec.h"
#include "play/GfxSource.h"
#include "play/SceneGame.h"
#include "play/SceneMgr.h"
#include "project/Database.h"
#include "project/WorldMap.h"
#include "stagedata/CmdTable.h"
#include "stagedata/Stage.h"
#include "support/TestSupport.h"
#include "tools/varnoke-sample/PixelCanvas.h"
#include "tools/varnoke-sample/SampleCast.h"
#include "tools/varnoke-sample/SampleCommonPalette.h"
#include "tools/varnoke-sample/SampleManifest.h"
#include "tools/varnoke-sample/SamplePalette.h"
#include "tools/varnoke-sample/SampleTitle.h"
#include "tools/varnoke-sample/SpriteArt.h"

using namespace testing_support;
using namespace app_test;
namespace fs = std::filesystem;

namespace {

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;
constexpr int kCell = 32;

std::uint32_t Rgb(std::uint8_t index) {
  const RGBQUAD& q = sample::SamplePalette()[index];
  return std::uint32_t{q.rgbRed} << 16 | std::uint32_t{q.rgbGreen} << 8 | q.rgbBlue;
}

std::uint32_t ScreenRgb(int x, int y) {
  const cSoftSurface& screen = *sdBackBuffer.Surface();
  return PixelToArgb(screen.Format(), screen.Pixel(x, y)) & 0xFFFFFF;
}

// The art an object must show: its cast entry's cell in frame f as the object faces. Blocks and
// items are drawn the same whatever their facing.
sample::cCanvas ArtCell(const sample::CASTART& art, int frame, bool bFacingRight) {
  sample::cCanvas drawn(kCell, kCell);
  switch (art.bySheet) {
    case sample::kCharaSheet:
      sample::DrawChara(drawn, 0, 0, sample::CharaArtOf(art.nGraphic), frame);
      sample::ShiftHues(drawn, sample::CharaColoursOf(art.nGraphic) * 2);
      break;
    case sample::kSpecialSheet: sample::DrawBoss(drawn, 0, 0, art.nGraphic, frame); break;
    case sample::kItemSheet: sample::DrawItem(drawn, 0, 0, art.nGraphic, frame, 0); return drawn;
    default: sample::DrawBlock(drawn, 0, 0, art.nGraphic); return drawn;
  }
  if (bFacingRight) return drawn;
  sample::cCanvas mirrored(kCell, kCell);
  mirrored.Paste(drawn, 0, 0, kCell, kCell, 0, 0, true);
  return mirrored;
}

// Pixels of the screen box that differ from the cell stretched over it; the cell's transparent
// colour must have left the screen as it was cleared (black, which no other colour of the sample
// palette is).
int Mismatches(const sample::cCanvas& cell, int x, int y, int w, int h) {
  int wrong = 0;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const std::uint8_t index = cell.Get(i * kCell / w, j * kCell / h);
      if (ScreenRgb(x + i, y + j) != (index ? Rgb(index) : 0u)) ++wrong;
    }
  return wrong;
}

bool InsideScreen(const HITBOX& box) {
  return box.nLeft >= 0 && box.nTop >= 0 && box.nLeft + box.nWidth <= kScreenW && box.nTop + box.nHeight <= kScreenH;
}

// Every stage file the sample ships.
std::vector<std::string> SampleStages() {
  std::vector<std::string> stages;
  for (const auto& list : {std::span<const char* const>(sample::kFreeStages),
                           std::span<const char* const>(sample::kStoppingStages),
                           std::span<const char* const>(sample::kChallengeStages),
                           std::span<const char* const>(sample::kStoryStages),
                           std::span<const char* const>(sample::kStorySeries)})
    stages.insert(stages.end(), list.begin(), list.end());
  return stages;
}

cSceneGame* Game() { return dynamic_cast<cSceneGame*>(smMain.Scene(SCENE_GAME)); }

// A sample stage in play, and the checks of what its objects look like.
class cSampleStageTest : public cFrontEndTest {
 protected:
  // The stage started as the start file, up to its first frame of play. DirectDraw: its blits
  // write the back buffer at once, also between frames.
  cSceneGame* Play(const std::string& file) {
    WriteIni("Direct3D=0\nWindowMode=1\nFreeStage=data\\stg4\\" + file.substr(0, file.rfind('_')) + "\nExit\n");
    cFrontEndHarness& h = Start();
    const bool playing =
        h.RunUntil([] { return Game() && Game()->IsInPlayPhase() && Game()->m_nSubStepTotal > 0; }, 600);
    return playing ? Game() : nullptr;
  }
  // Draws the chara alone on a black screen as the game draws it, unless another of its kind
  // was drawn already or it cannot be shown whole and plainly now.
  void CheckChara(cChara& chara) {
    const std::string name = chara.m_Param.m_strName;
    const sample::CASTART* art = sample::FindCast(sample::kCharaCast, name);
    ASSERT_NE(art, nullptr) << SjisToUtf8(name) << " is not in the cast";
    chara.UpdateScreenRect();
    if (m_seen.count(name) || chara.m_bDead || chara.m_Param.m_byTransparent || chara.m_Effect.m_nNumber != 0 ||
        !InsideScreen(chara.m_HitBox))
      return;
    m_seen.insert(name);
    GFXSRC src;
    const int frame = chara.GetFrameCell(src) + chara.TickAnimes(1);
    DDFillPal(&sdBackBuffer, 0);
    chara.cChara::Draw(&sdBackBuffer, 1);
    const HITBOX& box = chara.m_HitBox;
    EXPECT_EQ(Mismatches(ArtCell(*art, frame, chara.m_nFacing != 0), box.nLeft, box.nTop, box.nWidth, box.nHeight), 0)
        << SjisToUtf8(name) << " in frame " << frame << (chara.m_nFacing ? " facing right" : " facing left");
    if (art->bySheet == sample::kCharaSheet && chara.m_Param.m_byFly) {
      EXPECT_TRUE(frame == sample::FRAME_FLY || frame == sample::FRAME_FLY + 1)
          << SjisToUtf8(name) << " flies in frame " << frame;
    }
  }
  void CheckItem(cItem& item) {
    const std::string name = item.m_Param.m_strName;
    const sample::CASTART* art = sample::FindCast(sample::kItemCast, name);
    ASSERT_NE(art, nullptr) << SjisToUtf8(name) << " is not in the cast";
    item.UpdateScreenRect();
    if (m_seen.count(name) || item.m_Param.m_byHidden || !InsideScreen(item.m_HitBox)) return;
    m_seen.insert(name);
    DDFillPal(&sdBackBuffer, 0);
    item.Draw(&sdBackBuffer, 1);
    const HITBOX& box = item.m_HitBox;
    const int frame = item.m_Pattern.GetFrame();
    EXPECT_EQ(Mismatches(ArtCell(*art, frame, true), box.nLeft, box.nTop, box.nWidth, box.nHeight), 0)
        << SjisToUtf8(name) << " in frame " << frame;
  }
  void CheckBlock(const cBlockParam& block) {
    const std::string name = block.m_strName;
    const sample::CASTART* art = sample::FindCast(sample::kBlockCast, name);
    ASSERT_NE(art, nullptr) << SjisToUtf8(name) << " is not in the cast";
    if (m_seen.count(name)) return;
    m_seen.insert(name);
    DDFillPal(&sdBackBuffer, 0);
    DrawBlockIcon(block, &sdBackBuffer, 0, 0);
    EXPECT_EQ(Mismatches(ArtCell(*art, 0, true), 0, 0, kCell, kCell), 0) << SjisToUtf8(name);
  }
  std::set<std::string> m_seen;
};

class SampleStageArtTest : public cSampleStageTest, public ::testing::WithParamInterface<std::string> {
 protected:
  cSceneGame* Play() { return cSampleStageTest::Play(GetParam()); }
};

TEST_P(SampleStageArtTest, TheHeroAndEveryKindShowTheirOwnArtFacingTheirWay) {
  cSceneGame* game = Play();
  ASSERT_NE(game, nullptr) << "no play";
  cHero* hero = game->PlayerHero();
  ASSERT_NE(hero, nullptr);
  CheckChara(*hero);
  EXPECT_EQ(m_seen.size(), 1u) << "the hero is not on the screen";
  for (cNpc& chara : game->m_World.m_lstChara) CheckChara(chara);
  for (cItem& item : game->m_World.m_lstItem) CheckItem(item);
  for (const cBlockParam& block : stgPlay.m_vBlock) CheckBlock(block);
}

// A flow of the chara fires a shot when the input run list is pressed.
bool ShootsOn(const cCharaParam& chara, int nRunList) {
  for (const cFlow& flow : chara.m_vFlow) {
    const bool keyed = std::any_of(flow.m_vKeyCondition.begin(), flow.m_vKeyCondition.end(),
                                   [&](const cKeyCondition& key) { return key.m_vState[nRunList] == KEY_PRESSED; });
    const bool shoots = std::any_of(flow.m_vCommand.begin(), flow.m_vCommand.end(),
                                    [](const cFlowCommand& command) { return command.m_byType == CMD_SHOT; });
    if (keyed && shoots) return true;
  }
  return false;
}

// The hero's shot of the given id, or null once it is gone.
const cShot* HeroShot(cSceneGame& game, int nId) {
  for (const cShot& shot : game.m_World.m_lstShot)
    if (shot.m_nId == nId) return &shot;
  return nullptr;
}

// The hero starts at the left end of every stage, facing right towards the charas ahead, so that
// X pressed as play begins sends the shot right, where it stays in flight.
TEST_P(SampleStageArtTest, TheHeroStartsFacingRightAndItsFirstShotFliesRight) {
  cSceneGame* game = Play();
  ASSERT_NE(game, nullptr) << "no play";
  const cHero* hero = game->PlayerHero();
  ASSERT_NE(hero, nullptr);
  EXPECT_NE(hero->m_nFacing, 0) << "the hero faces left";
  // The fighter of the key-input stage dashes on X instead.
  if (!ShootsOn(hero->m_Param, sample::kHeroShotButton)) return;
  constexpr std::uint16_t kShotButton = 2;
  const int heroId = hero->m_nId;
  const double heroRight = hero->m_rcBody.dRight;
  m_pHarness->Run({{0, kShotButton}});
  int shotId = -1;
  for (const cShot& shot : game->m_World.m_lstShot)
    if (shot.m_nOwnerId == heroId && shot.m_bIsShot) shotId = shot.m_nId;
  ASSERT_NE(shotId, -1) << "no shot";
  double x = HeroShot(*game, shotId)->m_rcBody.dLeft;
  EXPECT_GE(x, heroRight - 1) << "the shot starts behind the hero";
  for (int frame = 1; frame <= 8; ++frame) {
    m_pHarness->Idle(1);
    const cShot* shot = HeroShot(*game, shotId);
    ASSERT_NE(shot, nullptr) << "the shot is gone after " << frame << " frames";
    EXPECT_GT(shot->m_rcBody.dLeft, x) << "frame " << frame;
    x = shot->m_rcBody.dLeft;
  }
}

// Drawn frames that a chara effect may take: its time in tenths of a second at six drawn frames
// a tenth, twice for one that plays there and back, and a frame more each way for the step that
// passes the end.
int EffectFrames(const cCharaEffect& effect) { return 2 * (6 * effect.m_nTime + 1); }

// Every chara effect that runs as play begins (the appearance effects, and those the stage-start
// flows call) comes to its end, after which the chara is drawn plainly: none repeats for as long
// as the chara lives.
TEST_P(SampleStageArtTest, EveryCharaEffectRunningAsPlayBeginsEnds) {
  cSceneGame* game = Play();
  ASSERT_NE(game, nullptr) << "no play";
  auto check = [](cChara& chara) {
    if (chara.m_Effect.m_nNumber == 0) return;
    const int effect = chara.m_Effect.m_nNumber;
    const int frames = EffectFrames(chara.m_Effect);
    // As the game steps the effect of a chara it does not draw.
    for (int frame = 0; frame < frames && chara.m_Effect.m_nNumber != 0; ++frame) chara.StepEffectOnly(0);
    EXPECT_EQ(chara.m_Effect.m_nNumber, 0) << SjisToUtf8(chara.m_Param.m_strName) << "'s chara effect " << effect
                                           << " still runs after " << frames << " drawn frames";
  };
  check(*game->PlayerHero());
  for (cNpc& chara : game->m_World.m_lstChara) check(chara);
}

INSTANTIATE_TEST_SUITE_P(EverySampleStage, SampleStageArtTest, ::testing::ValuesIn(SampleStages()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param.substr(0, info.param.find('.'));
                           std::erase(name, '-');
                           return name;
                         });

// The stages whose charas swing swords: the showcase's swordsman swings its great sword above its
// head, the missile stage's skeleton strikes twice in front of it.
class SampleSwordTest : public cSampleStageTest, public ::testing::WithParamInterface<const char*> {};

// Every frame of a swing, the sword drawn alone on a black screen shows the sample's swing step of
// that frame as its owner faces, so that the hilt is on its owner's side.
TEST_P(SampleSwordTest, ASwordShowsItsSwingAsItsOwnerFaces) {
  cSceneGame* game = Play(GetParam());
  ASSERT_NE(game, nullptr) << "no play";
  const auto swordId = [game] {
    for (cShot& shot : game->m_World.m_lstShot)
      if (!shot.m_bIsShot && shot.IsOnScreen()) return shot.m_nId;
    return -1;
  };
  ASSERT_TRUE(m_pHarness->RunUntil([&] { return swordId() != -1; }, 600)) << "no sword swung";
  const int id = swordId();
  int frames = 0;
  std::string wrong;
  for (;; m_pHarness->Idle(1)) {
    cShot* sword = nullptr;
    for (cShot& shot : game->m_World.m_lstShot)
      if (shot.m_nId == id) sword = &shot;
    if (!sword) break;
    ++frames;
    sword->UpdateScreenRect();
    const HITBOX& box = sword->m_HitBox;
    ASSERT_TRUE(InsideScreen(box));
    const int step = dbProject.m_vSwordType[sword->m_Param.m_byMoveType].m_vFrame[sword->m_nSwordFrame].m_nSrcX / kCell;
    sample::cCanvas right(kCell, kCell);
    sample::DrawSword(right, 0, 0, step);
    sample::cCanvas expected(kCell, kCell);
    expected.Paste(right, 0, 0, kCell, kCell, 0, 0, sword->m_nFacing == 0);
    DDFillPal(&sdBackBuffer, 0);
    sword->Draw(&sdBackBuffer, 1);
    const std::string shown = " step " + std::to_string(step) + (sword->m_nFacing ? " facing right;" : " facing left;");
    if (Mismatches(expected, box.nLeft, box.nTop, box.nWidth, box.nHeight) && !wrong.ends_with(shown)) wrong += shown;
  }
  EXPECT_GT(frames, 1);
  EXPECT_EQ(wrong, "") << "the sword differs from its swing step";
}

INSTANTIATE_TEST_SUITE_P(SwordStages, SampleSwordTest, ::testing::Values(sample::kFreeStages[2], sample::kFreeStages[10]),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           const std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

class SampleChestTest : public cSampleStageTest {};

// The showcase's chest, once the hero walks into it shooting the swordsman out of the way, gives
// its three coins where they are seen whole: none of them sinks into the floor the chest stood on.
TEST_F(SampleChestTest, TheChestsCoinsComeOutAboveTheFloor) {
  cSceneGame* game = Play(sample::kFreeStages[2]);
  ASSERT_NE(game, nullptr) << "no play";
  const std::string chestName = sample::kCharaCast[sample::CAST_CHEST].pName;
  const std::string coinName = sample::kItemCast[sample::CAST_COIN].pName;
  double floor = -1;
  for (const cNpc& chara : game->m_World.m_lstChara)
    if (chara.m_Param.m_strName == chestName) floor = chara.m_rcBody.dBottom;
  ASSERT_GE(floor, 0) << "no chest";
  const auto coins = [&] {
    return std::count_if(game->m_World.m_lstItem.begin(), game->m_World.m_lstItem.end(),
                         [&](const cItem& item) { return item.m_Param.m_strName == coinName; });
  };
  constexpr std::uint16_t kShotButton = 2;
  for (int frame = 0; frame < 900 && coins() == 0; ++frame)
    m_pHarness->Run({{DIR_RIGHT, static_cast<std::uint16_t>(frame % 20 < 8 ? kShotButton : 0)}});
  ASSERT_EQ(coins(), 3) << "the chest gave no coins";
  for (const cItem& item : game->m_World.m_lstItem) {
    if (item.m_Param.m_strName != coinName) continue;
    EXPECT_LE(item.m_rcBody.dBottom, floor) << "a coin from " << item.m_rcBody.dTop << " to " << item.m_rcBody.dBottom
                                            << " reaches below the chest's floor, " << floor;
  }
}

class SampleBossTest : public cSampleStageTest {};

// The boss of the boss stage comes into view and is fought whole: a second after it stands
// inside the screen, its appearance has played out and it shows its own art at its scale.
TEST_F(SampleBossTest, TheBossIsWholeWhileItIsFought) {
  cSceneGame* game = Play(sample::kFreeStages[1]);
  ASSERT_NE(game, nullptr) << "no play";
  const std::string name = sample::kCharaCast[sample::CAST_BOSS].pName;
  cNpc* boss = nullptr;
  for (cNpc& chara : game->m_World.m_lstChara)
    if (chara.m_Param.m_strName == name) boss = &chara;
  ASSERT_NE(boss, nullptr) << "no boss";
  ASSERT_GT(boss->m_Param.m_byScale, 1) << "the boss is not drawn larger";
  bool inView = false;
  for (int frame = 0; frame < 900 && !inView; ++frame) {
    m_pHarness->Run({{DIR_RIGHT}});
    boss->UpdateScreenRect();
    inView = boss->m_bOnScreen && InsideScreen(boss->m_HitBox);
  }
  ASSERT_TRUE(inView) << "the boss never stood inside the screen";
  m_pHarness->Idle(60);
  ASSERT_FALSE(boss->m_bDead);
  EXPECT_EQ(boss->m_Effect.m_nNumber, 0) << "the boss still shows chara effect " << boss->m_Effect.m_nNumber;
  CheckChara(*boss);
  EXPECT_EQ(m_seen.count(name), 1u) << "the boss was not drawn plainly inside the screen";
}

// The title with the menu drawn as pictures and, in the variant, as text.
class SampleTitleTest : public cFrontEndTest, public ::testing::WithParamInterface<bool> {
 protected:
  SampleTitleTest() {
    m_bTextMenu = GetParam();
  }
};

TEST_P(SampleTitleTest, TheMenuLeavesTheLetteringOfTheTitlePictureFree) {
  cFrontEndHarness& h = Start();
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  const auto title = ReadBmpFile(Project() / "bmp" / "Title.bmp");
  ASSERT_TRUE(title);
  ASSERT_EQ(title->nWidth, kScreenW);
  sample::cCanvas lettering(kScreenW, kScreenH);
  for (const sample::TITLELINE& line : sample::kTitleLines)
    lettering.OutlinedText(kScreenW / 2 - sample::cCanvas::TextWidth(line.pText, line.nScale) / 2, line.nTop,
                           line.pText, line.byColor, line.byEdge, line.nScale);
  int lit = 0, elsewhere = 0, covered = 0;
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x) {
      const std::uint8_t letter = lettering.Get(x, y);
      if (!letter) continue;
      ++lit;
      const std::uint8_t picture = title->indices[static_cast<std::size_t>(y) * kScreenW + x];
      if (picture != letter) ++elsewhere;
      // Whatever the menu draws there changes the picture's colour.
      if (ScreenRgb(x, y) != Rgb(picture)) ++covered;
    }
  EXPECT_GT(lit, 0);
  EXPECT_EQ(elsewhere, 0) << "the lettering is not where the title picture has it";
  EXPECT_EQ(covered, 0) << "pixels of the lettering under the menu";
}

// A box of pixels, empty until a pixel is added.
struct PIXELBOX {
  int nLeft = kScreenW, nTop = kScreenH, nRight = -1, nBottom = -1;  // right and bottom inclusive
  void Add(int x, int y) {
    nLeft = std::min(nLeft, x);
    nTop = std::min(nTop, y);
    nRight = std::max(nRight, x);
    nBottom = std::max(nBottom, y);
  }
  bool Empty() const { return nRight < 0; }
  bool Meets(const PIXELBOX& o) const {
    return !Empty() && !o.Empty() && nLeft <= o.nRight && o.nLeft <= nRight && nTop <= o.nBottom && o.nTop <= nBottom;
  }
};

TEST_P(SampleTitleTest, TheMenuStandsAboveTheGroundClearOfTheCast) {
  cFrontEndHarness& h = Start();
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  const auto title = ReadBmpFile(Project() / "bmp" / "Title.bmp");
  ASSERT_TRUE(title);
  ASSERT_EQ(title->nWidth, kScreenW);
  ASSERT_EQ(title->nHeight, kScreenH);
  const auto picture = [&](int x, int y) { return title->indices[static_cast<std::size_t>(y) * kScreenW + x]; };

  // The picture's ground: grass blocks from the ground line to the bottom.
  sample::cCanvas grass(kCell, kCell);
  sample::DrawBlock(grass, 0, 0, sample::BLOCK_GRASS);
  int notGround = 0;
  for (int y = sample::kTitleGroundTop; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x)
      if (picture(x, y) != grass.Get(x % kCell, (y - sample::kTitleGroundTop) % kCell)) ++notGround;
  EXPECT_EQ(notGround, 0) << "the ground is not where the title picture has it";

  // The cast as the picture has them: the boxes of their art's dots.
  std::vector<PIXELBOX> cast;
  for (const sample::TITLECAST& member : sample::kTitleCast) {
    sample::cCanvas art(kCell, kCell);
    sample::DrawChara(art, 0, 0, member.nArt, member.nFrame);
    PIXELBOX& box = cast.emplace_back();
    int elsewhere = 0;
    for (int j = 0; j < kCell * member.nScale; ++j)
      for (int i = 0; i < kCell * member.nScale; ++i)
        if (const std::uint8_t dot = art.Get(i / member.nScale, j / member.nScale)) {
          const int x = member.nLeft + i, y = member.nTop + j;
          box.Add(x, y);
          if (picture(x, y) != dot) ++elsewhere;
        }
    EXPECT_EQ(elsewhere, 0) << "cast member " << member.nArt << " is not where the title picture has it";
  }

  // What the menu draws: pixels that differ from the picture, but for the cursor's cell. Each
  // item has its row of the cursor's height from the cursor's first row on.
  const auto* scene = dynamic_cast<const cSceneTitle*>(smMain.Scene(SCENE_TITLE));
  ASSERT_NE(scene, nullptr);
  const MENUCURSOR cursor = h.Last().cursor;
  ASSERT_EQ(cursor.nRow, 0);
  std::vector<PIXELBOX> items(scene->ItemCount());
  ASSERT_FALSE(items.empty());
  PIXELBOX menu;
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x) {
      const bool inCursor = x >= cursor.nX && x < cursor.nX + kCell && y >= cursor.nY && y < cursor.nY + kCell;
      if (inCursor || ScreenRgb(x, y) == Rgb(picture(x, y))) continue;
      menu.Add(x, y);
      const int row = (y - cursor.nY) / kCell;
      if (y >= cursor.nY && row < static_cast<int>(items.size())) items[row].Add(x, y);
    }
  EXPECT_LT(menu.nBottom, sample::kTitleGroundTop) << "the menu reaches the ground";
  for (std::size_t row = 0; row < items.size(); ++row) {
    const PIXELBOX& item = items[row];
    ASSERT_FALSE(item.Empty()) << "nothing drawn for item " << row;
    EXPECT_LT(item.nBottom, sample::kTitleGroundTop) << "item " << row << " reaches the ground";
    for (std::size_t k = 0; k < cast.size(); ++k)
      EXPECT_FALSE(item.Meets(cast[k])) << "item " << row << " over cast member " << sample::kTitleCast[k].nArt;
  }
}

INSTANTIATE_TEST_SUITE_P(BothMenus, SampleTitleTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Text" : "Pictures"; });

class SampleMapTest : public cFrontEndTest {};

TEST_F(SampleMapTest, ANewGameOpensTheMapWithTheMapAllOverTheScreen) {
  cFrontEndHarness& h = Start();
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  // The sample's slot 1 is used: the new game takes slot 2.
  h.Decide();
  h.Press(DIR_DOWN);
  h.Decide();
  ASSERT_TRUE(h.Reach(SCENE_MAP));
  const std::uint32_t back = Rgb(static_cast<std::uint8_t>(wmProject.m_nBackColor));
  int emptyColumns = 0;
  for (int x = 0; x < kScreenW; ++x) {
    int y = 0;
    while (y < kScreenH && ScreenRgb(x, y) == back) ++y;
    if (y == kScreenH) ++emptyColumns;
  }
  EXPECT_EQ(emptyColumns, 0) << "columns of the background colour";
}

}  // namespace
