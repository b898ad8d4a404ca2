#include "project/ProjectFileLoad.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../stagedata/StageDataFixture.h"
#include "platform/TextCodec.h"
#include "project/Database.h"
#include "stagedata/CondList.h"
#include "stagedata/Palette.h"
#include "support/TestSupport.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

cCondition StageVariable(int number) {
  cCondition cond;
  cond.m_byKind = COND_STAGE_VAR;
  cond.m_nVarNumber = static_cast<std::int16_t>(number);
  return cond;
}

// A common palette as the editor writes it: a block and an item with a condition each, a
// computer chara with its activation group on, and a player chara that the stages' heroes take
// their groups from, with a flow.
cPalette EditorPalette() {
  cPalette palette;
  palette.m_vBlock.resize(2);
  palette.m_vBlock[1].m_vCondition = {StageVariable(0)};
  cCharaParam walker;
  walker.m_byControl = CONTROL_COMPUTER;
  walker.m_nGraphic = 2;
  walker.m_byActivationGroupOn = 1;
  cCharaParam hero;
  hero.m_byControl = CONTROL_PLAYER;
  hero.m_nGraphic = 1;
  hero.m_byGroup = 0;
  hero.m_vFlow = {stagedata_test::EveryFrameFlow({stagedata_test::ReadCommand(CMD_WAIT)})};
  palette.m_vChara = {cCharaParam(), walker, hero};
  cItemParam coin;
  coin.m_vCondition = {StageVariable(0)};
  palette.m_vItem = {cItemParam(), coin};
  return palette;
}

// One number of the palette file at its last good and its first bad value.
struct FIELDCASE {
  const char* pszField;
  int nGood;
  int nBad;
  std::function<void(cPalette&, int)> set;
};

const FIELDCASE kFields[] = {
    {"computer chara's group", 7, 8,
     [](cPalette& p, int v) { p.m_vChara[1].m_byGroup = static_cast<std::uint8_t>(v); }},
    {"computer chara's activation group", 59, 60,
     [](cPalette& p, int v) { p.m_vChara[1].m_nActivationGroup = static_cast<std::int16_t>(v); }},
    {"block condition's stage variable", 999, 1000,
     [](cPalette& p, int v) { p.m_vBlock[1].m_vCondition = {StageVariable(v)}; }},
    {"item condition's stage variable", 999, 1000,
     [](cPalette& p, int v) { p.m_vItem[1].m_vCondition = {StageVariable(v)}; }},
    {"player chara's group", 7, 8, [](cPalette& p, int v) { p.m_vChara[2].m_byGroup = static_cast<std::uint8_t>(v); }},
    {"player chara's player", 0, 1,
     [](cPalette& p, int v) { p.m_vChara[2].m_byPlayer = static_cast<std::uint8_t>(v); }},
    {"player chara's flow condition's chara variable", 8, 9,
     [](cPalette& p, int v) {
       p.m_vChara[2].m_vFlow[0].m_vCondition = {stagedata_test::VariableCondition(COND_CHARA_VAR, v)};
     }},
    {"player chara's status operation on a common variable", 1000, 1001,
     [](cPalette& p, int v) {
       cFlowCommand op = stagedata_test::ReadCommand(CMD_STATUS);
       op.m_vParam[0] = 1;  // a variable, of scope 0: common
       op.m_vParam[2] = v;
       p.m_vChara[2].m_vFlow[0].m_vCommand.push_back(op);
     }},
};

class ProjectFileLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pltCommon = cPalette();
    fs::create_directories(m_dir / "data");
  }
  void TearDown() override { pltCommon = cPalette(); }

  // Writes the palette as the project's common palette with the program's own writer, which
  // checks its references against pltCommon.
  static void WriteCommonPalette(cPalette palette) {
    const cPalette held = pltCommon;
    pltCommon = palette;
    ASSERT_EQ(palette.SaveFile("data\\CommonPalette.cplt4"), 1);
    pltCommon = held;
  }

  // pltCommon as a file's bytes, to compare what it holds.
  static Bytes Held() {
    cRecordFile file = cRecordFile::Writer();
    pltCommon.Write(file);
    return file.Bytes();
  }

  cTempDir m_dir;
  cScopedCurrentDir m_cwd{m_dir.Path()};
  cBoxRecorder m_Boxes;
  std::vector<std::string>& m_vBoxes = m_Boxes.m_vTexts;
  stagedata_test::cTestHost m_host;
  stagedata_test::cScopedHost m_installed{m_host};
};

const std::u8string_view kRefused = u8"data\\CommonPalette.cplt4 のロードに失敗！";

TEST_F(ProjectFileLoadTest, ACommonPaletteWithANumberPlayWouldIndexPastIsRefusedWithItsLoadMessage) {
  for (const FIELDCASE& c : kFields) {
    pltCommon = EditorPalette();
    const Bytes before = Held();
    for (const bool good : {true, false}) {
      const int value = good ? c.nGood : c.nBad;
      cPalette palette = EditorPalette();
      c.set(palette, value);
      WriteCommonPalette(palette);
      m_vBoxes.clear();
      EXPECT_EQ(LoadCommonPalette(), good) << c.pszField << " = " << value;
      if (good) {
        EXPECT_TRUE(m_vBoxes.empty()) << c.pszField << " = " << value;
        pltCommon = EditorPalette();
      } else {
        EXPECT_EQ(m_vBoxes, std::vector<std::string>{Sjis(kRefused)}) << c.pszField << " = " << value;
        // A refused palette leaves what the program held.
        EXPECT_EQ(Held(), before) << c.pszField << " = " << value;
      }
    }
  }
}

TEST_F(ProjectFileLoadTest, AMissingCommonPaletteGivesTheSameMessage) {
  EXPECT_FALSE(LoadCommonPalette());
  EXPECT_EQ(m_vBoxes, std::vector<std::string>{Sjis(kRefused)});
}

// The sample project's common palette plays with the sample's databases.
TEST_F(ProjectFileLoadTest, TheSamplesCommonPaletteLoads) {
  const fs::path sample = SampleProject() / "default";
  cDatabase databases;
  for (int database = 0; database < kDatabaseCount; ++database) {
    const std::string path = DatabasePath(database);
    const fs::path file = sample / "database" / path.substr(path.rfind('\\') + 1);
    ASSERT_EQ(databases.LoadList(database, Utf8ToSjis(file.string()).c_str()), 1) << file;
    m_host.m_anCount[database] = databases.EntryCount(database);
  }
  fs::copy_file(sample / "CommonPalette.cplt4", m_dir / "data" / "CommonPalette.cplt4");
  EXPECT_TRUE(LoadCommonPalette());
  EXPECT_TRUE(m_vBoxes.empty());
  EXPECT_GT(pltCommon.m_vChara.Count(), 2);
}

}  // namespace
