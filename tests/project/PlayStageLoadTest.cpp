/*
 * Tests LoadPlayStage, which reads a stage file into the global stgPlay, records its name in
 * strPlayStage and, when given them, copies the stage's header into a second cStage and its hero
 * into a cCharaParam. Each test runs in a temporary current folder with the globals reset, a test
 * host installed and message boxes captured as text. Failures fall into three kinds: a damaged or
 * heroless stage shows a message and sets bFatalError, an unreadable file shows a load-failed
 * message only, and a missing numbered file or a quit message ends the load silently.
 */
#include "project/PlayStageLoad.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/ErrorBox.h"
#include "foundation/FatalError.h"
#include "platform/MessageQueue.h"
#include "../stagedata/StageDataFixture.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {

// Serialises a record through a writer so two records can be compared byte for byte.
Bytes StageLoadBody(cRecord& record) {
  cRecordFile file = cRecordFile::Writer();
  record.Write(file);
  return file.Bytes();
}

class PlayStageLoadTest : public ::testing::Test {
 protected:
  // These globals outlive each test and are read after the load, so every test starts them empty.
  void SetUp() override {
    bFatalError = 0;
    stgPlay.Reset();
    stgInitial.Reset();
    prmHero = cCharaParam();
    strPlayStage.clear();
  }
  void TearDown() override {
    bFatalError = 0;
  }

  // A stage with a hero (the second placed chara), its header parts set and a palette.
  static cStage Sample(const char* name) {
    cStage stage;
    stage.m_strName = name;
    stage.m_nWidth = 30;
    stage.m_nTimeLimit = 77;
    stage.m_vRankingKind = {0, 1, 0, 1, 0};
    stage.m_aArea[2].Set(1, 1, 0, 0, 3, 4, 0, 0);
    cBackground layer;
    layer.m_strImage = "bmp\\back\\a.bmp";
    stage.m_vBackground.push_back(layer);
    stage.m_vVarName[3].m_strName = "three";
    // Filled palette lists let the header copy show that it empties them.
    stage.m_pltStage.m_vChara.resize(3);
    cCharaParam enemy;
    enemy.m_byControl = CONTROL_COMPUTER;
    enemy.m_nGraphic = 2;
    cCharaParam hero;
    hero.m_byControl = CONTROL_PLAYER;
    hero.m_nGraphic = 1;
    hero.m_nX = 4;
    hero.m_nMaxHP = 55;
    // The hero sits at index 1, behind a computer chara, so finding it is not just taking the
    // first chara.
    stage.m_vChara = {enemy, hero};
    stage.m_vItem.resize(1);
    stage.m_vBlock.resize(2);
    return stage;
  }
  // A bare name saves into the current folder, the temporary one m_cwd switches to.
  void Write(cStage stage, const char* file) { ASSERT_EQ(stage.SaveFile(file), 1); }

  cTempDir m_dir;
  // Declared after m_dir, so the folder exists before it becomes current.
  cScopedCurrentDir m_cwd{m_dir.Path()};
  cBoxRecorder m_Boxes;
  std::vector<std::string>& m_vBoxes = m_Boxes.m_vTexts;
  stagedata_test::cTestHost m_host;
  stagedata_test::cScopedHost m_installed{m_host};
};

TEST_F(PlayStageLoadTest, LoadedStageGivesItsHeaderAndItsHero) {
  Write(Sample("one"), "one.stg4_991");
  // Lists given to the copy beforehand must come back empty.
  stgInitial.m_pltStage.m_vBlock.resize(4);
  stgInitial.m_vChara.resize(2);
  ASSERT_EQ(LoadPlayStage("one.stg4_991", 0, &stgInitial, &prmHero), 1);
  EXPECT_TRUE(m_vBoxes.empty());
  EXPECT_EQ(stgPlay.m_bLoaded, 1);
  EXPECT_EQ(stgPlay.m_strPath, "one.stg4_991");
  EXPECT_EQ(strPlayStage, "one.stg4_991");
  EXPECT_EQ(stgPlay.m_vChara.size(), 2u);

  EXPECT_EQ(stgInitial.m_strName, "one");
  EXPECT_EQ(stgInitial.m_nWidth, 30);
  EXPECT_EQ(stgInitial.m_nTimeLimit, 77);
  EXPECT_EQ(stgInitial.m_vRankingKind, stgPlay.m_vRankingKind);
  EXPECT_EQ(stgInitial.m_aArea[2].m_nRightMargin, 4);
  // The copy holds one layer more than the stage saved, and the saved layer is the second.
  ASSERT_EQ(stgInitial.m_vBackground.size(), 2u);
  EXPECT_EQ(stgInitial.m_vBackground[1].m_strImage, "bmp\\back\\a.bmp");
  EXPECT_EQ(stgInitial.m_vVarName[3].m_strName, "three");
  EXPECT_TRUE(stgInitial.m_vBlock.empty());
  EXPECT_TRUE(stgInitial.m_vChara.empty());
  EXPECT_TRUE(stgInitial.m_vItem.empty());
  EXPECT_TRUE(stgInitial.m_pltStage.m_vBlock.empty());
  EXPECT_TRUE(stgInitial.m_pltStage.m_vChara.empty());
  EXPECT_TRUE(stgInitial.m_pltStage.m_vItem.empty());

  EXPECT_EQ(prmHero.m_nMaxHP, 55);
  // The hero copy equals stgPlay's second chara byte for byte.
  EXPECT_EQ(StageLoadBody(prmHero), StageLoadBody(stgPlay.m_vChara[1]));

  // Without copies only stgPlay changes.
  Write(Sample("two"), "two.stg4_991");
  // Null copies are skipped, so stgInitial keeps the first stage's name.
  ASSERT_EQ(LoadPlayStage("two.stg4_991", 0, nullptr, nullptr), 1);
  EXPECT_EQ(stgPlay.m_strName, "two");
  EXPECT_EQ(stgInitial.m_strName, "one");
}

// "stage" with stage_003 and stage_120 reads stage_120; "a.stg4" finds "a.stg4_120" alike.
TEST_F(PlayStageLoadTest, FindNewestReadsTheHighestNumber) {
  Write(Sample("3"), "stage_003");
  Write(Sample("120"), "stage_120");
  // The 1 asks for the newest numbered file: stage_003 and stage_120 exist, 120 wins, and
  // strPlayStage gets the full name.
  ASSERT_EQ(LoadPlayStage("stage", 1, &stgInitial, &prmHero), 1);
  EXPECT_EQ(stgPlay.m_strName, "120");
  EXPECT_EQ(strPlayStage, "stage_120");
  EXPECT_EQ(stgPlay.m_bFindNewest, 1);

  std::filesystem::create_directory(m_dir / "data");
  Write(Sample("a3"), "data/a.stg4_003");
  Write(Sample("a120"), "data/a.stg4_120");
  // A folder in backslash form works too, though the files were written with a forward slash.
  ASSERT_EQ(LoadPlayStage("data\\a.stg4", 1, nullptr, nullptr), 1);
  EXPECT_EQ(stgPlay.m_strName, "a120");
  EXPECT_EQ(strPlayStage, "data\\a.stg4_120");
  EXPECT_TRUE(m_vBoxes.empty());
}

TEST_F(PlayStageLoadTest, NoNumberedFileFailsSilently) {
  // Only the unnumbered file exists, so a find-newest load finds nothing and fails without a box
  // or the fatal flag.
  Write(Sample("x"), "stage");
  EXPECT_EQ(LoadPlayStage("stage", 1, &stgInitial, &prmHero), 0);
  EXPECT_TRUE(m_vBoxes.empty());
  EXPECT_EQ(bFatalError, 0);
  EXPECT_EQ(strPlayStage, "");
}

TEST_F(PlayStageLoadTest, StageWithoutAHeroIsRefused) {
  cStage heroless = Sample("none");
  heroless.m_vChara[1].m_nGraphic = 0;  // the only player's chara has no graphic
  Write(heroless, "none.stg4_991");
  // No playable hero: refused with its own message, the fatal flag set and the copy left as reset.
  EXPECT_EQ(LoadPlayStage("none.stg4_991", 0, &stgInitial, &prmHero), 0);
  EXPECT_EQ(m_vBoxes, std::vector<std::string>{Sjis(u8"主人公が配置されていないのでプレイできません！")});
  EXPECT_EQ(bFatalError, 1);
  EXPECT_EQ(stgInitial.m_strName, "");
  EXPECT_EQ(strPlayStage, "");
}

// A broken trailer is refused before the file is read.
TEST_F(PlayStageLoadTest, BrokenTrailerIsRefusedBeforeReading) {
  Write(Sample("broken"), "broken.stg4_991");
  Bytes bytes = ReadBytes(m_dir / "broken.stg4_991");
  // Flipping the last byte's low bit breaks the trailer; stgPlay's name staying shows stgPlay was
  // never overwritten.
  bytes.back() ^= 1;
  WriteBytes(m_dir / "broken.stg4_991", bytes);
  stgPlay.m_strName = "before";
  EXPECT_EQ(LoadPlayStage("broken.stg4_991", 0, &stgInitial, &prmHero), 0);
  EXPECT_EQ(m_vBoxes, std::vector<std::string>{Sjis(u8"ステージファイル broken.stg4_991 が破損しています！")});
  EXPECT_EQ(bFatalError, 1);
  EXPECT_EQ(stgPlay.m_strName, "before");
}

// A size play cannot lay out marks the file as damaged; the stage in play keeps its path.
TEST_F(PlayStageLoadTest, ASizePlayCannotLayOutIsRefusedAsADamagedFile) {
  // 2147483647 by 15 and 10^8 by 10^8 give areas far past 32 bits, and -1 is negative; all three
  // are refused.
  const std::pair<std::int32_t, std::int32_t> sizes[] = {{2147483647, 15}, {100000000, 100000000}, {-1, 15}};
  for (const auto& [width, height] : sizes) {
    bFatalError = 0;
    m_vBoxes.clear();
    stgPlay.m_strPath = "before.stg4_991";
    cStage stage = Sample("huge");
    stage.m_nWidth = width;
    stage.m_nHeight = height;
    Write(stage, "huge.stg4_991");
    EXPECT_EQ(LoadPlayStage("huge.stg4_991", 0, &stgInitial, &prmHero), 0) << width;
    EXPECT_EQ(m_vBoxes, std::vector<std::string>{Sjis(u8"ステージファイル huge.stg4_991 が破損しています！")}) << width;
    EXPECT_EQ(bFatalError, 1) << width;
    EXPECT_EQ(stgPlay.m_strPath, "before.stg4_991") << width;
    EXPECT_EQ(strPlayStage, "") << width;
  }
  bFatalError = 0;
  cStage largest = Sample("largest");
  // 16384 by 16384, 268,435,456 cells, still loads.
  largest.m_nWidth = largest.m_nHeight = 16384;
  Write(largest, "largest.stg4_991");
  EXPECT_EQ(LoadPlayStage("largest.stg4_991", 0, &stgInitial, &prmHero), 1);
  EXPECT_EQ(stgInitial.m_nWidth, 16384);
}

// A number that play would take as an index past its table marks the file as damaged too; the
// editor's last values play.
TEST_F(PlayStageLoadTest, ANumberPlayWouldIndexPastItsTableIsRefusedAsADamagedFile) {
  struct CASE {
    const char* pszName;
    std::function<void(cStage&)> change;
    bool bLoads;
  };
  // Each pair is the last accepted and first refused value: hero group 7 and 8, activation group
  // 59 and -1, block row 9 and 10.
  const CASE cases[] = {
      {"hero in group 7", [](cStage& s) { s.m_vChara[1].m_byGroup = 7; }, true},
      {"hero in group 8", [](cStage& s) { s.m_vChara[1].m_byGroup = 8; }, false},
      {"activation group 59",
       [](cStage& s) {
         s.m_vChara[0].m_byActivationGroupOn = 1;
         s.m_vChara[0].m_nActivationGroup = 59;
       },
       true},
      {"activation group -1",
       [](cStage& s) {
         s.m_vChara[0].m_byActivationGroupOn = 1;
         s.m_vChara[0].m_nActivationGroup = -1;
       },
       false},
      {"block in the last row of the map", [](cStage& s) { s.m_vBlock[0].m_nY = 9; }, true},
      {"block below the map", [](cStage& s) { s.m_vBlock[0].m_nY = 10; }, false},
  };
  for (const CASE& c : cases) {
    bFatalError = 0;
    m_vBoxes.clear();
    // Reset per case so a refusal cannot be confused with an earlier case's leftovers.
    stgPlay.m_strPath = "before.stg4_991";
    strPlayStage.clear();
    cStage stage = Sample("numbers");
    c.change(stage);
    Write(stage, "numbers.stg4_991");
    EXPECT_EQ(LoadPlayStage("numbers.stg4_991", 0, &stgInitial, &prmHero), c.bLoads ? 1 : 0) << c.pszName;
    if (c.bLoads) {
      EXPECT_TRUE(m_vBoxes.empty()) << c.pszName;
      EXPECT_EQ(strPlayStage, "numbers.stg4_991") << c.pszName;
      // Loaded cases skip the refusal checks.
      continue;
    }
    EXPECT_EQ(m_vBoxes, std::vector<std::string>{Sjis(u8"ステージファイル numbers.stg4_991 が破損しています！")})
        << c.pszName;
    EXPECT_EQ(bFatalError, 1) << c.pszName;
    EXPECT_EQ(stgPlay.m_strPath, "before.stg4_991") << c.pszName;
    EXPECT_EQ(strPlayStage, "") << c.pszName;
  }
}

// The stage in play stays whole, its path and flags included.
TEST_F(PlayStageLoadTest, UnreadableFileShowsTheLoadMessageOnly) {
  stgPlay.m_strName = "before";
  stgPlay.m_strPath = "before.stg4_991";
  stgPlay.m_bFindNewest = 1;
  stgPlay.m_bLoaded = 1;
  // A missing file is refused, with stgPlay's name, path and both flags left as they were.
  EXPECT_EQ(LoadPlayStage("absent.stg4_991", 0, &stgInitial, &prmHero), 0);
  EXPECT_EQ(stgPlay.m_strName, "before");
  EXPECT_EQ(stgPlay.m_strPath, "before.stg4_991");
  EXPECT_EQ(stgPlay.m_bFindNewest, 1);
  EXPECT_EQ(stgPlay.m_bLoaded, 1);
  Write(Sample("new"), "new.stg4_991");
  Bytes bytes = ReadBytes(m_dir / "new.stg4_991");
  bytes[0] = 0xE0;  // version 992
  WriteBytes(m_dir / "new.stg4_991", bytes);
  EXPECT_EQ(LoadPlayStage("new.stg4_991", 0, &stgInitial, &prmHero), 0);
  // Both failures show the load-failed message naming their own file, and neither sets
  // bFatalError.
  EXPECT_EQ(m_vBoxes, (std::vector<std::string>{Sjis(u8"ステージファイル absent.stg4_991 の読み込みに失敗しました！"),
                                                Sjis(u8"ステージファイル new.stg4_991 の読み込みに失敗しました！")}));
  EXPECT_EQ(bFatalError, 0);
}

// The caller's messages are answered while the stage loads; a quit ends the load.
TEST_F(PlayStageLoadTest, CallerKeepsAnsweringItsMessagesAndAQuitEndsTheLoad) {
  Write(Sample("msg"), "msg.stg4_991");
  int answered = 0;
  // A window whose procedure counts WM_USER + 7 shows whether the load dispatches the caller's
  // posted messages.
  HWND window = CreateMessageWindow([&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
    if (msg == WM_USER + 7) ++answered;
    return 0;
  });
  PostMessage(window, WM_USER + 7, 0, 0);
  ASSERT_EQ(LoadPlayStage("msg.stg4_991", 0, &stgInitial, &prmHero), 1);
  EXPECT_EQ(answered, 1);

  PostMessage(window, WM_USER + 7, 0, 0);
  // A posted quit makes the load return 0 before the copy is written, with no message box and no
  // fatal flag.
  PostQuitMessage(0);
  stgInitial.m_strName = "kept";
  EXPECT_EQ(LoadPlayStage("msg.stg4_991", 0, &stgInitial, &prmHero), 0);
  EXPECT_EQ(answered, 2);
  EXPECT_EQ(stgInitial.m_strName, "kept");
  EXPECT_TRUE(m_vBoxes.empty());
  EXPECT_EQ(bFatalError, 0);
  // The quit was taken by the load.
  MSG msg;
  // The load took WM_QUIT off the queue, so nothing is left to peek.
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  DestroyMessageWindow(window);
}

}  // namespace
