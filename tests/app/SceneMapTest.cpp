// The world map through the front-end harness, on a small map of the test's own: walking against
// the edge, an impassable chip and a wall, and the step sound there; active, forced, passive and
// cleared entries; the entry menu and a stage that cannot be loaded; returns from a play and from
// the map menu; the lives box and the ranking buttons; a start cell outside the map.
#include "app/SceneMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "../platform/AudioFixture.h"
#include "FrontEndHarness.h"
#include "app/FrontEndScene.h"
#include "app/SceneTitle.h"
#include "foundation/FatalError.h"
#include "media/Font.h"
#include "media/Sound.h"
#include "media/gfx/Blit.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"
#include "platform/AudioOutput.h"
#include "play/MenuCursor.h"
#include "play/SceneMgr.h"
#include "project/SaveData.h"
#include "project/SaveSlot.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "project/SystemFonts.h"
#include "project/WorldMap.h"
#include "stagedata/Stage.h"
#include "support/TestSupport.h"

using namespace testing_support;
using namespace app_test;
namespace fs = std::filesystem;

namespace {

constexpr int kGrass = 0;
constexpr int kWater = 7;  // the sample's impassable chip
constexpr std::uint16_t BUTTON_RANKING = 4;
constexpr std::uint16_t BUTTON_RANKING_LIST = 8;
// The sounds go to a mixer that nothing renders: a sound that started plays until it is stopped.
constexpr int kOfflineRate = 22050;

const cSceneMap& Map() { return *dynamic_cast<const cSceneMap*>(smMain.Scene(SCENE_MAP)); }

class SceneMapTest : public cFrontEndTest {
 protected:
  // The title, then a map of 6 x 3 grass cells with water at (2, 0) and the points the test
  // adds; the save that edit makes continued from slot 1 (the title's continue).
  // patch, when given, changes the slot file's bytes before the continue.
  cFrontEndHarness& Continue(const std::function<void(cSaveData&)>& edit,
                             const std::function<void(Bytes&)>& patch = {}) {
    cFrontEndHarness& h = Start();
    EXPECT_TRUE(h.Reach(SCENE_TITLE));
    SmallMap();
    cSaveData save;
    save.Reset(sysProject.m_nChallengeStages);
    save.m_nSlot = 0;
    save.m_nLives = 3;
    edit(save);
    EXPECT_EQ(save.SaveSlot(0), 1);
    if (patch) {
      const fs::path slot = UserFile("story") / "Story01.dat";
      Bytes bytes = ReadBytes(slot);
      patch(bytes);
      WriteBytes(slot, bytes);
    }
    h.Press(DIR_DOWN);
    h.Decide();
    h.Decide();
    return h;
  }
  void SmallMap() {
    m_strMeadow = wmProject.m_vPoint[0].m_vStage[0].m_strStageFile;
    ASSERT_EQ(wmProject.SetSize(6, 3), 1);
    wmProject.m_vCell.Fill(kGrass);
    wmProject.m_vCell[wmProject.CellIndex(2, 0)] = kWater;
    wmProject.m_vPoint.clear();
  }
  // A point with its entries.
  static void AddPoint(int x, int y, std::initializer_list<cMapStage> entries) {
    cMapPoint point;
    point.m_nX = x;
    point.m_nY = y;
    point.m_vStage.assign(entries);
    wmProject.m_vPoint.push_back(point);
  }
  // A stage entry of the meadow that clears stage nStage.
  cMapStage Stage(int nStage, int bOptional, int bReplayable, const char* caption = "草原") const {
    cMapStage entry;
    entry.m_nClearFlag = nStage;
    entry.m_bPassThrough = bOptional;
    entry.m_bReplayable = bReplayable;
    entry.m_strCaption = caption;
    entry.m_strStageFile = m_strMeadow;
    return entry;
  }
  static cMapStage Passage(int nKind) {
    cMapStage entry;
    entry.m_nKind = nKind;
    return entry;
  }
  // Whether the cursor sound started since the last call (it is stopped again).
  static bool CursorSounded() {
    const std::shared_ptr<cAudioMixer> mixer = AcquireAudioOutput();
    bool played = false;
    for (const SOUNDBUFFER buffer : vSoundSet[SE_CURSOR].vBuffer) {
      played = mixer->IsPlaying(buffer) || played;
      mixer->Stop(buffer);
    }
    return played;
  }
  static int WalkerX() { return mcMenu.Top().nColumn; }
  static int WalkerY() { return mcMenu.Top().nRow; }
  // The map after its fade-in, with the sounds of the way there forgotten.
  static bool OnMap(cFrontEndHarness& h) {
    const bool reached = h.Reach(SCENE_MAP);
    h.m_vSounds.clear();
    return reached;
  }

  audio_fixture::cOfflineAudio m_offline{kOfflineRate};
  cString m_strMeadow;
};

TEST_F(SceneMapTest, TheEdgeAnImpassableChipAndAWallKeepTheWalkerAndATurnIsKept) {
  cFrontEndHarness& h = Continue([&](cSaveData& save) {
    AddPoint(1, 1, {Passage(MAPSTAGE_WALL)});
    // A road entry makes its water cell passable.
    AddPoint(3, 1, {Passage(MAPSTAGE_ROAD)});
    wmProject.m_vCell[wmProject.CellIndex(3, 1)] = kWater;
    save.m_nMapX = 0;
    save.m_nMapY = 0;
  });
  ASSERT_TRUE(OnMap(h));
  EXPECT_EQ(h.Last().nState, 1);
  h.Press(DIR_LEFT);
  EXPECT_EQ((std::pair{WalkerX(), WalkerY()}), (std::pair{0, 0}));
  EXPECT_EQ(Map().Direction(), 2);
  // The edge holds the walker without putting it back: the kept direction turns.
  EXPECT_EQ(svPlay.m_nMapDir, 2);
  h.Press(DIR_UP);
  EXPECT_EQ((std::pair{WalkerX(), WalkerY()}), (std::pair{0, 0}));
  h.Press(DIR_RIGHT);
  EXPECT_EQ((std::pair{WalkerX(), WalkerY()}), (std::pair{1, 0}));
  EXPECT_EQ(svPlay.m_nMapDir, 3);
  EXPECT_EQ((std::pair{svPlay.m_nMapLastX, svPlay.m_nMapLastY}), (std::pair{0, 0}));
  // Water at (2, 0), the wall at (1, 1).
  h.Press(DIR_RIGHT);
  EXPECT_EQ((std::pair{WalkerX(), WalkerY()}), (std::pair{1, 0}));
  h.Press(DIR_DOWN);
  EXPECT_EQ((std::pair{WalkerX(), WalkerY()}), (std::pair{1, 0}));
  EXPECT_EQ(Map().Direction(), 0);
  EXPECT_EQ(svPlay.m_nMapDir, 3);
  // Round by the bottom row onto the road over the water.
  h.Press(DIR_LEFT);
  h.Press(DIR_DOWN);
  h.Press(DIR_DOWN);
  h.Press(DIR_DOWN);
  EXPECT_EQ((std::pair{WalkerX(), WalkerY()}), (std::pair{0, 2}));
  for (int i = 0; i < 3; ++i) h.Press(DIR_RIGHT);
  h.Press(DIR_UP);
  EXPECT_EQ((std::pair{WalkerX(), WalkerY()}), (std::pair{3, 1}));
  EXPECT_EQ(Map().ViewX(), 3 - 9);
  EXPECT_EQ(Map().ViewY(), 1 - 7);
  EXPECT_TRUE(h.m_vSounds.empty());
  EXPECT_EQ(h.Last().nScene, SCENE_MAP);
}

TEST_F(SceneMapTest, EveryHeldDirectionSoundsAlsoWhereTheWalkerCannotGo) {
  cFrontEndHarness& h = Continue([&](cSaveData& save) {
    AddPoint(1, 1, {Passage(MAPSTAGE_WALL)});
    save.m_nMapX = save.m_nMapY = 0;
  });
  ASSERT_TRUE(OnMap(h));
  ASSERT_EQ(AcquireAudioOutput()->Rate(), kOfflineRate);
  CursorSounded();
  struct CASE {
    const char* pszWhat;
    std::uint16_t wDir;
    std::pair<int, int> at;
  };
  const CASE cases[] = {
      {"the left edge", DIR_LEFT, {0, 0}}, {"a step", DIR_RIGHT, {1, 0}},    {"water", DIR_RIGHT, {1, 0}},
      {"the wall", DIR_DOWN, {1, 0}},      {"the top edge", DIR_UP, {1, 0}},
  };
  for (const CASE& c : cases) {
    h.Press(c.wDir);
    EXPECT_EQ((std::pair{WalkerX(), WalkerY()}), c.at) << c.pszWhat;
    EXPECT_TRUE(CursorSounded()) << c.pszWhat;
  }
  h.Idle(2);
  EXPECT_FALSE(CursorSounded());
}

TEST_F(SceneMapTest, AnEntryWhoseRequiredStageIsNotClearedGivesWayAndItsCellFollowsTheChip) {
  cFrontEndHarness& h = Continue([&](cSaveData& save) {
    cMapStage hidden = Stage(2, 1, 1, "洞窟");
    hidden.m_nRequiredFlag = 9;
    AddPoint(1, 0, {hidden, Stage(3, 1, 1, "寄り道")});
    // Hidden until stage 9 is cleared, over water: the walker cannot enter.
    cMapStage gate = Stage(4, 1, 1);
    gate.m_nRequiredFlag = 9;
    AddPoint(0, 1, {gate});
    wmProject.m_vCell[wmProject.CellIndex(0, 1)] = kWater;
    save.m_nMapX = save.m_nMapY = 0;
  });
  ASSERT_TRUE(OnMap(h));
  h.Press(DIR_DOWN);
  EXPECT_EQ(WalkerY(), 0);
  h.Press(DIR_RIGHT);
  ASSERT_NE(Map().Entry(), nullptr);
  EXPECT_EQ(Map().Entry()->m_nClearFlag, 3);
  EXPECT_EQ(h.Last().nState, 1);
}

// A save file whose cleared flags and common variables are fewer than a new game's (a damaged
// file; the program writes them whole) is continued with them filled up: an entry that clears the
// last flag and asks for the last variable is shown and walked onto without an error.
TEST_F(SceneMapTest, ASaveWithShortListsIsWalkedOnAsWithANewGamesLists) {
  constexpr std::size_t kCleared = 1000, kVariables = 1001;
  for (const std::size_t stored : {std::size_t{1}, std::size_t{5}, kCleared - 1}) {
    SCOPED_TRACE(stored);
    m_pHarness.reset();
    // The file ends with the cleared flags, the common variables and an empty backup: the flags
    // are cut to the stored count, the variables to one more (999 flags and 1000 variables are
    // each one short).
    const auto cut = [stored](Bytes& bytes) {
      const std::size_t variables = stored + 1;
      const std::size_t tail = 4 + 4 * kCleared + 4 + 4 * kVariables + 4;
      ASSERT_GE(bytes.size(), tail);
      const auto listsAt = bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() - tail);
      Bytes cleared(listsAt + 4, listsAt + 4 + static_cast<std::ptrdiff_t>(4 * stored));
      Bytes lists;
      AppendInt32(lists, static_cast<std::int32_t>(stored));
      lists.insert(lists.end(), cleared.begin(), cleared.end());
      AppendInt32(lists, static_cast<std::int32_t>(variables));
      lists.insert(lists.end(), 4 * variables, 0);
      AppendInt32(lists, 0);
      bytes.erase(listsAt, bytes.end());
      bytes.insert(bytes.end(), lists.begin(), lists.end());
    };
    cFrontEndHarness& h = Continue(
        [&](cSaveData& save) {
          cMapStage last = Stage(static_cast<int>(kCleared - 1), 1, 1);
          last.m_nVariable = static_cast<int>(kVariables - 1);
          AddPoint(1, 0, {last});
          save.m_nMapX = save.m_nMapY = 0;
          save.m_vCommonVarBackup.clear();
        },
        cut);
    ASSERT_TRUE(OnMap(h));
    h.Press(DIR_RIGHT);
    ASSERT_NE(Map().Entry(), nullptr);
    EXPECT_EQ(Map().Entry()->m_nClearFlag, 999);
    h.Idle(2);
    EXPECT_EQ(h.Last().nScene, SCENE_MAP);
    EXPECT_EQ(bFatalError, 0);
    EXPECT_EQ(Report().find("err V"), std::string::npos) << Report();
  }
}

TEST_F(SceneMapTest, AForcedEntryOpensItsMenuAtOnceAndDecliningStepsBack) {
  cFrontEndHarness& h = Continue([&](cSaveData& save) {
    AddPoint(1, 0, {Stage(1, 0, 1)});
    save.m_nMapX = save.m_nMapY = 0;
  });
  ASSERT_TRUE(OnMap(h));
  h.Press(DIR_RIGHT);
  EXPECT_EQ(h.Last().nState, 2);
  EXPECT_EQ(h.Last().nCursorDepth, 2);
  EXPECT_EQ(h.Last().cursor.nRow, 1);
  EXPECT_EQ((std::pair{svPlay.m_nMapX, svPlay.m_nMapY}), (std::pair{1, 0}));
  // "やっぱりやめる" on row 1.
  h.Decide();
  EXPECT_EQ(h.Last().nState, 1);
  EXPECT_EQ(h.Last().nCursorDepth, 1);
  EXPECT_EQ((std::pair{WalkerX(), WalkerY()}), (std::pair{0, 0}));
  // Cancel declines as well.
  h.Press(DIR_RIGHT);
  EXPECT_EQ(h.Last().nState, 2);
  h.Cancel();
  EXPECT_EQ(h.Last().nState, 1);
  EXPECT_EQ((std::pair{WalkerX(), WalkerY()}), (std::pair{0, 0}));
  EXPECT_EQ(h.m_vSounds, (std::vector<int>{1, 1, 1, 2}));
  EXPECT_EQ(h.Last().nScene, SCENE_MAP);
}

TEST_F(SceneMapTest, APassiveEntryOpensOnDecideAndStartsTheStageFromRowZero) {
  cFrontEndHarness& h = Continue([&](cSaveData& save) {
    cMapStage entry = Stage(5, 1, 1);
    entry.m_nAfterClear = MAPCLEAR_NEXT_ROUND;
    entry.m_bVariation = 1;
    entry.m_nVariationNumber = 3;
    entry.m_nVariationValue = 7;
    AddPoint(1, 0, {entry});
    save.m_nMapX = save.m_nMapY = 0;
    save.m_nLives = 4;
    sysProject.m_vInfiniteLives[0] = 0;
    sysProject.m_bStoryKeepLives = 1;
  });
  ASSERT_TRUE(OnMap(h));
  h.Press(DIR_RIGHT);
  EXPECT_EQ(h.Last().nState, 1);
  h.Decide();
  EXPECT_EQ(h.Last().nState, 2);
  // Cancel on a passive entry leaves the walker on it.
  h.Cancel();
  EXPECT_EQ((std::pair{WalkerX(), WalkerY()}), (std::pair{1, 0}));
  h.Decide();
  h.Press(DIR_UP);
  EXPECT_EQ(h.Last().cursor.nRow, 0);
  h.Decide();
  EXPECT_EQ(h.Last().nState, 3);
  EXPECT_EQ(svPlay.m_nClearAction, MAPCLEAR_NEXT_ROUND);
  EXPECT_EQ(svPlay.m_nStageNo, 5);
  EXPECT_EQ(svPlay.m_nPart, 1);
  EXPECT_EQ(svPlay.m_nStartLives, 5);
  EXPECT_EQ(svPlay.m_nMapDir, 3);
  EXPECT_EQ(svPlay.m_strStage, strPlayStage);
  EXPECT_EQ((std::vector<int>{svPlay.m_bVariation, svPlay.m_nVariationNo, svPlay.m_nVariationValue}),
            (std::vector<int>{1, 3, 7}));
  EXPECT_EQ(h.m_vSounds, (std::vector<int>{1, 2, 1, 1}));
  ASSERT_TRUE(h.RunUntil([] { return smMain.m_nCurrentType == SCENE_GAME; }));
}

TEST_F(SceneMapTest, AClearedEntryThatIsNotReplayableCannotBeEntered) {
  cFrontEndHarness& h = Continue([&](cSaveData& save) {
    AddPoint(1, 0, {Stage(1, 0, 0)});
    AddPoint(0, 1, {Stage(2, 0, 1)});
    save.m_vCleared[1] = save.m_vCleared[2] = 1;
    save.m_nMapX = 1;
    save.m_nMapY = 0;
  });
  ASSERT_TRUE(OnMap(h));
  h.Decide();
  h.Decide();
  EXPECT_EQ(h.Last().nState, 1);
  EXPECT_TRUE(h.m_vSounds.empty());
  // A cleared replayable one opens on decide.
  h.Press(DIR_LEFT);
  h.Press(DIR_DOWN);
  EXPECT_EQ(h.Last().nState, 1);
  h.Decide();
  EXPECT_EQ(h.Last().nState, 2);
}

TEST_F(SceneMapTest, AForcedEntryUnderTheWalkerStartsAfterTheFadeInButNotAfterTheMapMenu) {
  cFrontEndHarness& h = Continue([&](cSaveData& save) {
    AddPoint(1, 0, {Stage(1, 0, 1)});
    save.m_nMapX = save.m_nMapY = 0;
  });
  ASSERT_TRUE(OnMap(h));
  h.Cancel();
  ASSERT_TRUE(h.Reach(SCENE_MAP_MENU));
  EXPECT_EQ(h.m_vSounds, (std::vector<int>{4}));
  // The walker is put on the forced entry while the menu is open; back on the map only its
  // menu opens, on the first frame of the walk.
  svPlay.m_nMapX = 1;
  h.Cancel();
  ASSERT_TRUE(h.RunUntil([] {
    const cScene* map = smMain.Scene(SCENE_MAP);
    return smMain.m_nCurrentType == SCENE_MAP && map && map->State() == 2;
  }));
  for (const FRAMERECORD& frame : h.m_vFrame) EXPECT_NE(frame.nScene, SCENE_GAME);
  EXPECT_EQ(svPlay.m_nMapX, 1);
}

TEST_F(SceneMapTest, ContinuedOntoAForcedEntryTheStageStartsOnceTheFadeInEnds) {
  cFrontEndHarness& h = Continue([&](cSaveData& save) {
    sysProject.m_vInfiniteLives[0] = 0;
    sysProject.m_bStoryKeepLives = 0;
    sysProject.m_vStartLives[0] = 6;
    AddPoint(1, 0, {Stage(1, 0, 1)});
    save.m_nMapX = 1;
    save.m_nMapY = 0;
  });
  ASSERT_TRUE(h.RunUntil([] { return smMain.m_nCurrentType == SCENE_GAME; }));
  EXPECT_EQ(svPlay.m_nStageNo, 1);
  EXPECT_EQ(svPlay.m_nStartLives, 6);
  EXPECT_EQ((std::pair{svPlay.m_nMapLastX, svPlay.m_nMapLastY}), (std::pair{1, 0}));
}

TEST_F(SceneMapTest, AReturnFromAPlayPutsTheWalkerOnItsLastCellOffAnUnclearedEntry) {
  cFrontEndHarness& h = Continue([&](cSaveData& save) {
    AddPoint(1, 0, {Stage(1, 0, 1)});
    save.m_nMapX = 1;
    save.m_nMapY = 0;
    save.m_nMapLastX = 0;
    save.m_nMapLastY = 1;
    save.m_bMapReturn = 1;
  });
  ASSERT_TRUE(OnMap(h));
  EXPECT_EQ((std::pair{WalkerX(), WalkerY()}), (std::pair{0, 1}));
  EXPECT_EQ(svPlay.m_bMapReturn, 0);
  EXPECT_EQ(h.Last().nState, 1);
}

TEST_F(SceneMapTest, AReturnFromAPlayStaysOnAClearedEntry) {
  cFrontEndHarness& h = Continue([&](cSaveData& save) {
    AddPoint(1, 0, {Stage(1, 0, 1)});
    save.m_vCleared[1] = 1;
    save.m_nMapX = 1;
    save.m_nMapLastX = 0;
    save.m_bMapReturn = 1;
  });
  ASSERT_TRUE(OnMap(h));
  EXPECT_EQ((std::pair{WalkerX(), WalkerY()}), (std::pair{1, 0}));
  EXPECT_EQ(svPlay.m_bMapReturn, 0);
}

TEST_F(SceneMapTest, AnEntryWhoseStageCannotBeLoadedShowsTheMessageAndTheMapStays) {
  cFrontEndHarness& h = Continue([&](cSaveData& save) {
    cMapStage missing = Stage(1, 1, 1);
    missing.m_strStageFile = "data\\stg4\\Missing.stg4_001";
    AddPoint(1, 0, {missing});
    save.m_nMapX = 1;
  });
  cBoxRecorder boxes;
  ASSERT_TRUE(OnMap(h));
  h.Decide();
  EXPECT_EQ(boxes.m_vTexts,
            std::vector<std::string>{Sjis(u8"ステージファイル data\\stg4\\Missing.stg4_001 が読み込めません！")});
  EXPECT_EQ(h.Last().nState, 2);
  h.Press(DIR_UP);
  h.Decide();
  h.Idle(2);
  EXPECT_EQ(h.Last().nScene, SCENE_MAP);
  EXPECT_EQ(h.Last().nState, 1);
  EXPECT_EQ(bFatalError, 0);
}

// The program's close stops the game thread while the map loads an entry's stage: the load ends
// with nothing wrong with the file, and nothing is reported, on the entry menu or on a forced
// entry, where a failure would end the program as an error does.
TEST_F(SceneMapTest, AnEntryMenusLoadThatTheProgramsCloseCutsShortIsNoFailure) {
  cFrontEndHarness& h = Continue([&](cSaveData& save) {
    AddPoint(1, 0, {Stage(1, 1, 1)});
    save.m_nMapX = 1;
  });
  cBoxRecorder boxes;
  ASSERT_TRUE(OnMap(h));
  h.Run({{0, BUTTON_DECIDE}, {0, 0, true}, {0, 0, true}});
  EXPECT_EQ(boxes.m_vTexts, std::vector<std::string>{});
  EXPECT_EQ(bFatalError, 0);
  EXPECT_EQ(h.Last().nScene, SCENE_MAP);
}

TEST_F(SceneMapTest, AForcedEntrysLoadThatTheProgramsCloseCutsShortIsNoFailure) {
  cFrontEndHarness& h = Continue([&](cSaveData& save) {
    AddPoint(1, 0, {Stage(1, 0, 1)});
    save.m_nMapX = 1;
  });
  cBoxRecorder boxes;
  h.Run(std::vector<FRAMEINPUT>(120, FRAMEINPUT{0, 0, true}));
  EXPECT_EQ(boxes.m_vTexts, std::vector<std::string>{});
  EXPECT_EQ(bFatalError, 0);
  EXPECT_EQ(h.Last().nScene, SCENE_MAP);
}

TEST_F(SceneMapTest, TheRankingButtonsActOnStageEntriesOnly) {
  cFrontEndHarness& h = Continue([&](cSaveData& save) {
    // Story mode ranks two lists.
    sysProject.m_vPlayMode[0].m_bEnabled = 1;
    sysProject.m_vPlayMode[0].m_vGenre.Fill(0);
    sysProject.m_vPlayMode[0].m_vGenre[0] = sysProject.m_vPlayMode[0].m_vGenre[2] = 1;
    AddPoint(1, 0, {Stage(1, 1, 1)});
    save.m_nMapX = save.m_nMapY = 0;
  });
  ASSERT_TRUE(OnMap(h));
  ASSERT_EQ(smMain.m_bRanking, 1);
  const int shown = svPlay.m_bRankingShown;
  h.Press(0, BUTTON_RANKING);
  h.Press(0, BUTTON_RANKING_LIST);
  EXPECT_EQ(svPlay.m_bRankingShown, shown);
  EXPECT_TRUE(h.m_vSounds.empty());
  h.Press(DIR_RIGHT);
  const int list = svPlay.m_nRankingList;
  const std::uint64_t before = h.Last().qwHash;
  h.Press(0, BUTTON_RANKING);
  EXPECT_EQ(svPlay.m_bRankingShown, !shown);
  h.Press(0, BUTTON_RANKING);
  EXPECT_EQ(svPlay.m_bRankingShown, shown);
  if (!svPlay.m_bRankingShown) h.Press(0, BUTTON_RANKING);
  EXPECT_NE(h.Last().qwHash, before);
  h.Press(0, BUTTON_RANKING_LIST);
  EXPECT_NE(svPlay.m_nRankingList, list);
  EXPECT_EQ(h.m_vSounds, (std::vector<int>(shown ? 3 : 4, 6)));
  // One ranked list: the list button is silent.
  sysProject.m_vPlayMode[0].m_vGenre[2] = 0;
  h.Press(0, BUTTON_RANKING_LIST);
  EXPECT_EQ(h.m_vSounds.size(), shown ? 3u : 4u);
}

TEST_F(SceneMapTest, TheLivesBoxShowsInfinityForUnlimitedLives) {
  cFrontEndHarness& h = Continue([&](cSaveData& save) {
    sysProject.m_bMapShowLives = 1;
    sysProject.m_vInfiniteLives[0] = 1;
    save.m_nMapX = save.m_nMapY = 0;
  });
  ASSERT_TRUE(OnMap(h));
  ASSERT_EQ(svPlay.m_nLives, kUnlimitedLives);
  // The box at x 605 - 16 for one character: drawn again over itself it stays as it is.
  auto region = [] {
    const cSoftSurface* surface = sdBackBuffer.Surface();
    Bytes bytes;
    const int bpp = surface->BytesPerPixel();
    for (int y = 17; y < 37; ++y) {
      const std::uint8_t* row = surface->Row(y) + 589 * bpp;
      bytes.insert(bytes.end(), row, row + 32 * bpp);
    }
    return bytes;
  };
  const Bytes shown = region();
  Font& font = ftSystem[kMediumFont];
  font.DrawBox(&sdBackBuffer, 589, 17, 32, 20);
  DDBlt(&sdBackBuffer, 589, 19, 16, 16, &sdSystem[SYSBMP_ACCESSORY], 0, 48, 1);
  font.Draw(&sdBackBuffer, 605, 19, "∞", 0);
  EXPECT_EQ(region(), shown);
  font.DrawBox(&sdBackBuffer, 589, 17, 32, 20);
  DDBlt(&sdBackBuffer, 589, 19, 16, 16, &sdSystem[SYSBMP_ACCESSORY], 0, 48, 1);
  font.Draw(&sdBackBuffer, 605, 19, "9", 0);
  EXPECT_NE(region(), shown);
}

TEST_F(SceneMapTest, AStartCellOutsideTheMapIsPulledIntoIt) {
  cFrontEndHarness& h = Start();
  ASSERT_TRUE(h.Reach(SCENE_TITLE));
  sysProject.m_bNewGameSlot = 0;
  SmallMap();
  wmProject.m_nStartX = -4;
  wmProject.m_nStartY = 9;
  h.Decide();
  ASSERT_TRUE(OnMap(h));
  EXPECT_EQ((std::pair{WalkerX(), WalkerY()}), (std::pair{0, 2}));
  EXPECT_EQ(bFatalError, 0);
  h.Press(DIR_UP);
  EXPECT_EQ((std::pair{WalkerX(), WalkerY()}), (std::pair{0, 1}));
}

}  // namespace
