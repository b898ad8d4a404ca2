/*
 * Tests the stage model against its file format: FillStage builds a full stage for save and load
 * round trips, while StageAt and HeroAt assemble files of older versions byte by byte from the
 * fixture's field tables, so each version's upgrade rules can be checked. Further cases cover the
 * values derived from the hit level, how limits and music are normalised, palette inheritance
 * order, reference checks against a stage's own palette, hero lookup, play-layout size limits and
 * replay copies. Damaged or trailer-less files must be refused and leave the loaded stage as it
 * was.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "StageDataFixture.h"
#include "stagedata/CmdTable.h"
#include "stagedata/Stage.h"
#include "stagedata/StageTrailer.h"

using namespace stagedata_test;
using namespace testing_support;

namespace {

class StageTest : public cStageDataTest {};

// Set and type are narrowed to the command's byte-sized fields so callers can pass plain ints;
// Validate runs only after the parameters are assigned.
cFlowCommand StageCommand(int set, int type, std::vector<std::int32_t> params) {
  cFlowCommand command;
  command.m_byCmdSet = static_cast<std::uint8_t>(set);
  command.m_byType = static_cast<std::int8_t>(type);
  command.m_vParam.assign(params.begin(), params.end());
  command.Validate();
  return command;
}

// Sets only control and graphic, the two fields that FindHero's cases turn on; in those cases
// control 0 is a player.
cCharaParam Chara(int control, int graphic) {
  cCharaParam chara;
  chara.m_byControl = static_cast<std::uint8_t>(control);
  chara.m_nGraphic = static_cast<std::int16_t>(graphic);
  return chara;
}

// A stage with settings, a stage palette, placed blocks, charas (with flows of several command
// types) and items, two layers and named variables.
void FillStage(cStage& stage) {
  stage.m_strName = "stage";
  stage.m_nWidth = 40;
  stage.m_nHeight = 20;
  stage.m_bTimeLimit = 1;
  stage.m_nTimeLimit = 90;
  stage.m_dGravity = 0.5;
  stage.m_nHitLevel = 12;
  stage.m_nMusic = 2;
  stage.m_vRankingKind = {1, 0, 1, 0, 1};
  // The last argument is the bottom margin: the round trip reads area 1 back with 5 there.
  stage.m_aArea[1].Set(1, 0, 1, 0, 2, 3, 4, 5);
  // Three entries, so the floor's palette index 1 is in range; entry 2 adds a hit type as well as
  // a graphic.
  stage.m_pltStage.m_vBlock.resize(3);
  stage.m_pltStage.m_vBlock[1].m_nGraphic = 4;
  stage.m_pltStage.m_vBlock[2].m_nGraphic = 5;
  stage.m_pltStage.m_vBlock[2].m_byHitType = 2;
  // Entry 2 is the computer chara that the enemy inherits from.
  stage.m_pltStage.m_vChara.resize(3);
  stage.m_pltStage.m_vChara[2] = Chara(CONTROL_COMPUTER, 3);
  stage.m_pltStage.m_vChara[2].m_nMaxHP = 30;
  stage.m_pltStage.m_vItem.resize(2);
  stage.m_pltStage.m_vItem[1].m_vCommand = {StageCommand(CMDSET_ITEM, 2, {0})};
  // A floor of 40 blocks along row 19, the last row of the 20-high stage, each naming stage block
  // entry 1.
  for (int x = 0; x < 40; ++x) {
    cBlockParam block;
    block.m_nX = static_cast<std::int16_t>(x);
    block.m_nY = 19;
    block.m_nGraphic = 1;
    block.m_byPaletteKind = PALETTE_KIND_STAGE;
    block.m_nPaletteIndex = 1;
    stage.m_vBlock.push_back(block);
  }
  cCharaParam hero = Chara(CONTROL_PLAYER, 1);
  hero.m_nX = 2;
  hero.m_nY = 17;
  cCharaParam enemy = Chara(CONTROL_COMPUTER, 2);
  enemy.m_byPaletteKind = PALETTE_KIND_STAGE;
  enemy.m_nPaletteIndex = 2;
  // Inherit flag 23 takes max HP from chara entry 2; the palette test shows a placed chara reading
  // 30 through it.
  enemy.m_vInherit[23] = 1;
  enemy.m_nMaxHP = 30;
  cFlow walk;
  walk.m_vCommand = {StageCommand(CMDSET_CHARA, CMD_MOVE_LINE, {}), StageCommand(CMDSET_CHARA, CMD_JUMP, {0, 1, 2, 3, 4}),
                     StageCommand(CMDSET_CHARA, CMD_WAIT, {})};
  walk.m_vCommand[2].m_nTime = 10;
  cFlow death;
  death.m_byTrigger = TRIGGER_DEATH;
  death.m_vCommand = {StageCommand(CMDSET_CHARA, CMD_STAGE_CLEAR, {0}), StageCommand(CMDSET_CHARA, CMD_MESSAGE, {})};
  death.m_vCommand[1].m_strText = "text";
  enemy.m_vFlow = {walk, death};
  stage.m_vChara = {hero, enemy};
  cItemParam goal;
  goal.m_byPaletteKind = PALETTE_KIND_STAGE;
  goal.m_nPaletteIndex = 1;
  // Flag 12 inherits the palette item's commands, which the reference test then sees on the placed
  // goal.
  goal.m_vInherit[12] = 1;
  goal.m_vCommand = {StageCommand(CMDSET_ITEM, 2, {0})};
  stage.m_vItem = {goal};
  cBackground sky;
  sky.m_strImage = "bmp\\back\\Sky.bmp";
  sky.m_dFactorX = 0.5;
  // Added after the new stage's default layer, so the loaded stage has two layers, with this one
  // second.
  stage.m_vBackground.push_back(sky);
  stage.m_vVarName[0].m_strName = "coins";
  // Index 999 is the last of the 1000 names that a new stage holds.
  stage.m_vVarName[999].m_strName = "last";
}

// Saving, reloading and saving again must give identical bytes, so any field read back differently
// from how it was written shows as a difference; the last four bytes are the trailer.
TEST_F(StageTest, AStageRoundTripsByteForByteAndEndsWithTheTrailer) {
  FillStage(stgPlay);
  const std::string first = Save(stgPlay, "first.stg4_001");
  const Bytes bytes = ReadBytes(m_dir / "first.stg4_001");
  EXPECT_EQ(ToHex(Bytes(bytes.end() - 4, bytes.end())), "15 CD 5B 07");

  stgPlay.Reset();
  ASSERT_EQ(stgPlay.LoadFile(first.c_str()), 1);
  EXPECT_EQ(stgPlay.m_strName, "stage");
  EXPECT_EQ(stgPlay.m_vBlock.size(), 40u);
  ASSERT_EQ(stgPlay.m_vChara.size(), 2u);
  EXPECT_EQ(stgPlay.m_vChara[1].m_vFlow.size(), 2u);
  EXPECT_EQ(stgPlay.m_vChara[1].m_vFlow[1].m_vCommand[1].m_strText, "text");
  EXPECT_EQ(stgPlay.m_vBackground.size(), 2u);
  EXPECT_EQ(stgPlay.m_vBackground[1].m_strImage, "bmp\\back\\Sky.bmp");
  EXPECT_EQ(stgPlay.m_vVarName.size(), 1000u);
  EXPECT_EQ(stgPlay.m_vVarName[999].m_strName, "last");
  EXPECT_EQ(stgPlay.m_aArea[1].m_nBottomMargin, 5);
  // The hero (player control, graphic 1) is placed first, so FindHero gives 0.
  EXPECT_EQ(stgPlay.FindHero(), 0);
  Save(stgPlay, "second.stg4_001");
  EXPECT_EQ(ReadBytes(m_dir / "second.stg4_001"), bytes);
}

TEST_F(StageTest, ANewStageHoldsTheDocumentedSettings) {
  cStage stage;
  size_t pos;
  // Reads the registered settings back out of a fresh stage's serialised body and compares them
  // with the field table's defaults, adjusted below for what writing changes.
  std::vector<double> values = RegisteredValues(kStageFields, BodyOf(stage), pos);
  std::vector<double> expected = Defaults(kStageFields);
  // Written: the scroll limits lowered into the stage of no cells, the derived values of hit
  // level 10.
  expected[8] = -20, expected[9] = -1, expected[10] = -15, expected[11] = -1;
  // Fields 88 to 94 are values derived from the default hit level 10, not stored settings; for
  // example, gravity 0.4 split over 10 × 10 sub-steps gives 0.004.
  expected[87] = 10, expected[88] = 10, expected[89] = 100, expected[90] = 60;
  expected[91] = 0.4 / 100, expected[92] = 6, expected[93] = 80;
  EXPECT_EQ(values, expected);
  // 99 registered fields, the count the damaged-file test uses to find where the settings end.
  EXPECT_EQ(stage.RegisteredFieldCount(), 99);
  EXPECT_EQ(stage.m_vRankingKind, cVector<std::int32_t>(5, 1));
  EXPECT_EQ(stage.m_vVarName.size(), 1000u);
  ASSERT_EQ(stage.m_vBackground.size(), 1u);
  EXPECT_EQ(stage.m_vBackground[0].m_bFill, 1);
  EXPECT_EQ(stage.m_vBackground[0].m_nFillColor, 16);
  EXPECT_EQ(stage.m_vBackground[0].m_bVisible, 1);
  EXPECT_EQ(stage.m_vBackground[0].m_dFactorX, 0.1);
  EXPECT_EQ(stage.m_aArea[3].m_bBottom, 1);
  EXPECT_EQ(stage.m_aArea[3].m_nLeftMargin, 0);
  EXPECT_EQ(stage.m_aArea[4].m_nTopMargin, 10);
  EXPECT_EQ(stage.m_aArea[2].m_bLeft, 0);
  EXPECT_EQ(stage.m_bReplaySave, 0);
  EXPECT_TRUE(stage.m_vChara.empty());
  EXPECT_EQ(stage.m_pltStage.m_vChara.size(), 2u);  // filled up when it was written
}

// A stage file as the version wrote it: settings (field n from values[n - 1]), the ranking
// flags, the areas, empty palettes, the placed charas, the layers, variable names, the trailer.
Bytes StageAt(std::int32_t version, const std::vector<double>& values, const std::vector<std::int32_t>& flags,
              const std::vector<Bytes>& charas, const std::vector<Bytes>& layers, int names) {
  cBytes bytes;
  // The version leads, followed by the settings body in the layout that version stored.
  bytes.I32(version).Append(BodyAt(kStageFields, version, values, {"old"}));
  bytes.I32(static_cast<std::int32_t>(flags.size()));
  for (std::int32_t flag : flags) bytes.I32(flag);
  for (int area = 0; area < 5; ++area) {
    // Version 125 and later store eight values per area, older ones five; area n is filled with n
    // + 1 and closed by a zero word, so area 4 holds 5s.
    const int fields = version >= 125 ? 8 : 5;
    bytes.I32(fields);
    for (int i = 0; i < fields; ++i) bytes.I32(area + 1);
    bytes.I32(0);
  }
  // Three zero words stand for the empty palettes.
  bytes.I32(0).I32(0).I32(0);
  bytes.I32(0).I32(static_cast<std::int32_t>(charas.size()));
  // The chara count follows a zero word, and each chara's bytes are preceded by one too.
  for (const Bytes& chara : charas) bytes.I32(0).Append(chara);
  bytes.I32(0).I32(static_cast<std::int32_t>(layers.size()));
  for (const Bytes& layer : layers) bytes.Append(layer);
  bytes.I32(names);
  // Each name is written as two words, 0 and 1, then the string "v" plus its index.
  for (int i = 0; i < names; ++i) bytes.I32(0).I32(1).Str("v" + std::to_string(i));
  // Only version 173 and later write the trailer.
  if (version >= 173) bytes.I32(kStageTrailer);
  return bytes.Get();
}

Bytes HeroAt(std::int32_t version) {
  // A default chara turned into the hero with graphic 1 and control 0, so every upgraded stage
  // still passes HasHero.
  std::vector<double> hero = Defaults(kCharaFields);
  hero[12] = 1;  // graphic
  hero[25] = 0;  // player
  return CharaAt(version, hero);
}

TEST_F(StageTest, OlderStagesAreUpgraded) {
  // What a file that lacks a field gets: a value, or (negative) the field it is copied from.
  const std::map<int, double> upgrade = {
      {25, 1},  {26, 0},  {30, 1},  {31, 0},  {32, 1},  {34, 0},  {37, 16}, {38, 24}, {39, 16}, {40, 16},
      {43, -41}, {44, -42}, {49, 1}, {50, 0}, {51, 0},  {52, 0},  {53, 0},  {57, 5},  {61, 16}, {62, 30},
      {63, 16}, {64, 30}, {67, -65}, {68, -66}, {71, 1}, {72, 1}, {73, 0}, {74, 0}};
  // Most versions sit in pairs on either side of a boundary, so each upgrade is seen both applied
  // and not applied.
  for (std::int32_t version : {124, 125, 154, 155, 165, 166, 172, 173, 180, 181, 182, 183, 184, 198, 199, 200, 224,
                               225, 753, 754, 875, 876, 967, 968, 991}) {
    std::vector<double> stored = Defaults(kStageFields);
    // The four fields that others copy from get distinct values 61, 62, 85 and 86, so a copied
    // value shows which field it came from.
    for (int field : {41, 42, 65, 66}) stored[static_cast<size_t>(field - 1)] = 20 + field;
    for (const auto& [field, value] : upgrade)
      if (value >= 0) stored[static_cast<size_t>(field - 1)] = value == 0 ? 7 : value + 100;
    stored[1] = 77;  // spare 1, never touched
    stored[0] = 40;  // a stage large enough for its scroll limits
    stored[3] = 30;
    stgPlay.Reset();
    WriteBytes(m_dir / "old.stg4_001", StageAt(version, stored, {1, 1, 1, 1, 1}, {HeroAt(version)}, {}, 3));
    ASSERT_EQ(stgPlay.LoadFile(m_dir.Game("old.stg4_001").c_str()), 1) << version;

    size_t pos;
    const std::vector<double> read = RegisteredValues(kStageFields, BodyOf(stgPlay), pos);
    // Fields from 88 on are left out; 88 to 94 are derived from the hit level, as the defaults
    // test shows.
    for (size_t i = 0; i < 87; ++i) {
      const int field = static_cast<int>(i + 1);
      double expected = stored[i];
      // A file older than the version that first stored this field lacks it, so the upgrade value
      // or the copied field applies.
      if (version < kStageFields[i].nFrom) {
        const double value = upgrade.at(field);
        expected = value < 0 ? stored[static_cast<size_t>(-value - 1)] : value;
      }
      EXPECT_EQ(read[i], expected) << version << " field " << field;
    }
    // Below 181 the five stored 1s still read back as 1, 1, 1, 0, 0.
    EXPECT_EQ(stgPlay.m_vRankingKind,
              version < 181 ? cVector<std::int32_t>({1, 1, 1, 0, 0}) : cVector<std::int32_t>(5, 1)) << version;
    // Below 754 the names are filled up to 1000; later files keep the three they store.
    EXPECT_EQ(stgPlay.m_vVarName.size(), version < 754 ? 1000u : 3u) << version;
    EXPECT_EQ(stgPlay.m_vVarName[2].m_strName, "v2");
    EXPECT_EQ(stgPlay.m_aArea[4].m_nBottomMargin, 5);
    EXPECT_EQ(stgPlay.m_aArea[4].m_bRight, version >= 125 ? 5 : 1) << version;  // the new stage's value
    EXPECT_EQ(stgPlay.HasHero(), 1) << version;
    // The stored item palette is empty, yet it reads back with two entries.
    EXPECT_EQ(stgPlay.m_pltStage.m_vItem.size(), 2u);
  }
}

TEST_F(StageTest, RankingFlagsAreFilledToFiveBelow181) {
  // Below 181 every case reads 1, 1, 1, 0, 0, whatever was stored; at 181 three flags stay three,
  // and an empty list at 991 becomes five 1s.
  for (const auto& [version, stored, read] :
       {std::tuple{180, std::vector<std::int32_t>{1, 1, 1}, cVector<std::int32_t>{1, 1, 1, 0, 0}},
        std::tuple{181, std::vector<std::int32_t>{1, 1, 1}, cVector<std::int32_t>{1, 1, 1}},
        std::tuple{180, std::vector<std::int32_t>{}, cVector<std::int32_t>{1, 1, 1, 0, 0}},
        std::tuple{991, std::vector<std::int32_t>{}, cVector<std::int32_t>{1, 1, 1, 1, 1}}}) {
    stgPlay.Reset();
    WriteBytes(m_dir / "flags.stg4_001", StageAt(version, Defaults(kStageFields), stored, {}, {}, 0));
    ASSERT_EQ(stgPlay.LoadFile(m_dir.Game("flags.stg4_001").c_str()), 1);
    EXPECT_EQ(stgPlay.m_vRankingKind, read) << version << " " << stored.size();
  }
}

TEST_F(StageTest, OlderBackgroundLayersReadTheirOwnLayout) {
  struct CASE {
    std::int32_t nVersion;
    Bytes layer;
    double dFactorX, dSpeedX, dFactorY, dOffsetX;
    int bVisible;
  };
  const CASE cases[] = {
      // fill, colour, layer, two dropped words, the image
      {60, cBytes().I32(5).I32(1).I32(3).I32(0).I32(9).I32(9).I32(1).Str("a.bmp").Get(), 0.1, 0, 0.1, 0, 1},
      // factors, auto-scroll (x on), two dropped words
      {61,
       cBytes().I32(9).I32(1).I32(3).I32(0).F64(0.5).F64(0.25).I32(1).I32(0).I32(9).I32(9).I32(1).Str("a.bmp").Get(),
       1.0, 0.5, 0.25, 0, 1},
      {62, cBytes().I32(10).I32(0).I32(1).I32(3).I32(0).F64(0.5).F64(0.25).I32(1).I32(0).F64(4).F64(2).I32(1)
               .Str("a.bmp").Get(),
       1.0, 0.5, 0.25, 4, 0},
      {876, cBytes().I32(12).I32(1).I32(1).I32(3).I32(0).F64(0.5).F64(0.25).I32(1).I32(0).F64(3).F64(0).F64(4)
                .F64(2).I32(1).Str("a.bmp").Get(),
       0.5, 3, 0.25, 4, 1},
  };
  for (const CASE& c : cases) {
    stgPlay.Reset();
    WriteBytes(m_dir / "layer.stg4_001", StageAt(c.nVersion, Defaults(kStageFields), {1}, {}, {c.layer}, 0));
    ASSERT_EQ(stgPlay.LoadFile(m_dir.Game("layer.stg4_001").c_str()), 1) << c.nVersion;
    ASSERT_EQ(stgPlay.m_vBackground.size(), 1u);
    const cBackground& layer = stgPlay.m_vBackground[0];
    // Visibility is 0 only in the version 62 case, whose second word is 0; the other cases expect
    // 1.
    EXPECT_EQ(layer.m_bVisible, c.bVisible) << c.nVersion;
    EXPECT_EQ(layer.m_bFill, 1) << c.nVersion;
    EXPECT_EQ(layer.m_nFillColor, 3) << c.nVersion;
    // For 61 and 62, with x auto-scroll on, the stored x factor 0.5 comes back as the x speed and
    // the factor as 1.0; version 876 stores speeds apart and keeps factor 0.5 and speed 3.
    EXPECT_EQ(layer.m_dFactorX, c.dFactorX) << c.nVersion;
    EXPECT_EQ(layer.m_dAutoSpeedX, c.dSpeedX) << c.nVersion;
    EXPECT_EQ(layer.m_dFactorY, c.dFactorY) << c.nVersion;
    // No case turns on y auto-scroll, so the y speed is 0 in every version.
    EXPECT_EQ(layer.m_dAutoSpeedY, 0) << c.nVersion;
    EXPECT_EQ(layer.m_dOffsetX, c.dOffsetX) << c.nVersion;
    EXPECT_EQ(layer.m_strImage, "a.bmp");
  }
}

TEST_F(StageTest, TheHitLevelGivesTheSubStepsAndSpeedLimits) {
  struct CASE {
    std::int32_t nLevel;
    std::int32_t nStored;
    int nSteps;
    double dLimit;
    double dLimitStep;
  };
  // Levels 1 to 10 give that many sub-steps and a limit of 6 per step; 11 to 19 give level − 10
  // sub-steps under a fixed limit of 60 split evenly, so 19 gives 9 steps of 60 / 9; a level below
  // 1 is stored as 1 and 20 as 19.
  const CASE cases[] = {
      {1, 1, 1, 6, 6},        {5, 5, 5, 30, 6},     {10, 10, 10, 60, 6},    {11, 11, 1, 60, 60},
      {15, 15, 5, 60, 12},    {19, 19, 9, 60, 60.0 / 9}, {0, 1, 1, 6, 6}, {-5, 1, 1, 6, 6}, {20, 19, 9, 60, 60.0 / 9},
  };
  for (const CASE& c : cases) {
    cStage stage;
    stage.m_dGravity = 0.4;
    stage.SetHitLevel(c.nLevel);
    EXPECT_EQ(stage.m_nHitLevel, c.nStored) << c.nLevel;
    EXPECT_EQ(stage.m_nSubSteps, c.nSteps) << c.nLevel;
    EXPECT_EQ(stage.m_dSubSteps, c.nSteps) << c.nLevel;
    EXPECT_EQ(stage.m_dSubStepsSquared, c.nSteps * c.nSteps) << c.nLevel;
    EXPECT_EQ(stage.m_nSixSubSteps, 6 * c.nSteps) << c.nLevel;
    EXPECT_EQ(stage.m_nEightSubSteps, 8 * c.nSteps) << c.nLevel;
    EXPECT_EQ(stage.m_dSpeedLimit, c.dLimit) << c.nLevel;
    EXPECT_EQ(stage.m_dSpeedLimitStep, c.dLimitStep) << c.nLevel;
    // Gravity is divided by the squared sub-step count, so 0.4 at 5 sub-steps gives 0.016.
    EXPECT_EQ(stage.m_dGravityStep, 0.4 / (c.nSteps * c.nSteps)) << c.nLevel;
  }
  cStage stage;
  stage.SetHitLevel(10);
  // A new stage's gravity is 0.4, so level 10 gives 0.4 / 100 = 0.004.
  EXPECT_EQ(stage.m_dGravityStep, 0.004);
}

// Play multiplies the rate (the joystick's idle time is four seconds of frames): a rate is read
// into the range of the millisecond frame timer, 0 (not paced) to 1000.
TEST_F(StageTest, TheFrameRateIsReadIntoTheFrameTimersRange) {
  constexpr std::size_t kRateAt = 8 + 12 * 4;  // version, field count, then the 13th field
  // Each pair is a stored rate and the rate read back: anything above 1000 reads as 1000 and
  // anything below 0 as 0, so INT32_MAX gives 1000 and -1 gives 0.
  const std::pair<std::int32_t, std::int32_t> rates[] = {
      {60, 60}, {1, 1}, {30, 30}, {120, 120}, {1000, 1000}, {0, 0},
      {1001, 1000}, {INT32_MAX, 1000}, {-1, 0}, {INT32_MIN, 0},
  };
  cStage stage;
  const std::string path = Save(stage, "rate.stg4_001");
  const Bytes original = ReadBytes(m_dir / "rate.stg4_001");
  // Confirms the offset: before any patch, the saved file holds the stage's own rate exactly
  // there.
  ASSERT_EQ(std::memcmp(&original[kRateAt], &stage.m_nFrameRate, 4), 0);
  for (const auto& [rate, read] : rates) {
    // Each rate is patched into a fresh copy of the saved file, so all the other bytes stay as
    // written.
    Bytes bytes = original;
    std::memcpy(&bytes[kRateAt], &rate, 4);
    WriteBytes(m_dir / "rate.stg4_001", bytes);
    cStage loaded;
    ASSERT_EQ(loaded.LoadFile(path.c_str()), 1) << rate;
    EXPECT_EQ(loaded.m_nFrameRate, read) << rate;
  }
}

TEST_F(StageTest, NormalisationKeepsTheStageInsideItsLimits) {
  // Four BGM entries make music 0 to 3 valid: 3 is kept, while 4 and -1 become 0.
  m_host.m_anCount[DB_BGM] = 4;
  struct CASE {
    const char* name;
    std::int32_t width, height, left, right, top, bottom, music;
    std::int32_t leftAfter, rightAfter, topAfter, bottomAfter, musicAfter;
  };
  // Limits are only lowered: right to width − 1, left to width − 20, bottom to height − 1, top to
  // height − 15; for 30 × 20, the values 25, 40, 10, 30 become 10, 29, 5, 19.
  const CASE cases[] = {
      {"LimitsLowered", 30, 20, 25, 40, 10, 30, 3, 10, 29, 5, 19, 3},
      {"LimitsNeverRaised", 30, 20, 3, 5, 1, 2, 0, 3, 5, 1, 2, 0},
      {"NarrowStage", 10, 10, 0, 0, 0, 0, 4, -10, 0, -5, 0, 0},
      {"NegativeMusic", 30, 20, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0},
      // Sizes near the int range's end give the limits that 32-bit arithmetic gives.
      {"SizesNearTheMinimum", INT32_MIN + 5, INT32_MIN, 7, 8, 9, 10, 0, 7, INT32_MIN + 4, 9, 10, 0},
      {"SizesAtTheMaximum", INT32_MAX, INT32_MAX, 7, INT32_MAX, 9, INT32_MAX, 0, 7, INT32_MAX - 1, 9, INT32_MAX - 1, 0},
  };
  for (const CASE& c : cases) {
    cStage stage;
    stage.m_nWidth = c.width;
    stage.m_nHeight = c.height;
    stage.m_nLimitLeft = c.left;
    stage.m_nLimitRight = c.right;
    stage.m_nLimitTop = c.top;
    stage.m_nLimitBottom = c.bottom;
    stage.m_nMusic = c.music;
    stage.Normalize();
    EXPECT_EQ(stage.m_nLimitLeft, c.leftAfter) << c.name;
    EXPECT_EQ(stage.m_nLimitRight, c.rightAfter) << c.name;
    EXPECT_EQ(stage.m_nLimitTop, c.topAfter) << c.name;
    EXPECT_EQ(stage.m_nLimitBottom, c.bottomAfter) << c.name;
    EXPECT_EQ(stage.m_nMusic, c.musicAfter) << c.name;
  }
}

TEST_F(StageTest, StagePalettesReadTheirEntryZeroAsTheDefaultAndInheritInOrder) {
  FillStage(stgPlay);
  stgPlay.m_pltStage.m_vChara[0].m_nMaxHP = 99;
  stgPlay.m_pltStage.m_vChara[0].m_strName = "zero";
  // Entry 1 names entry 2, read after it; a placed chara naming entry 2 sees it fully read.
  stgPlay.m_pltStage.m_vChara[1].m_byPaletteKind = PALETTE_KIND_STAGE;
  stgPlay.m_pltStage.m_vChara[1].m_nPaletteIndex = 2;
  stgPlay.m_pltStage.m_vChara[1].m_vInherit[23] = 1;
  stgPlay.m_pltStage.m_vChara[1].m_nMaxHP = 33;
  stgPlay.m_vChara[1].m_nMaxHP = 1;
  // A placed block naming entry 0 inherits nothing.
  stgPlay.m_vBlock[0].m_nPaletteIndex = 0;
  stgPlay.m_vBlock[0].m_vInherit.Fill(1);
  stgPlay.m_vBlock[0].m_nGraphic = 9;
  const std::string path = Save(stgPlay, "palette.stg4_001");

  stgPlay.Reset();
  ASSERT_EQ(stgPlay.LoadFile(path.c_str()), 1);
  // Entry 0 was changed before saving, yet it reads back equal to a fresh chara.
  EXPECT_EQ(BodyOf(stgPlay.m_pltStage.m_vChara[0]), BodyOf(*std::make_unique<cCharaParam>()));
  // Entry 1 inherits from entry 2 before entry 2 is read, so it gets 10, the value entry 2 held
  // before it was read, rather than 30.
  EXPECT_EQ(stgPlay.m_pltStage.m_vChara[1].m_nMaxHP, 10);
  EXPECT_EQ(stgPlay.m_pltStage.m_vChara[1].m_vInherit[23], 1);  // stage entries keep their flags
  // The placed chara is read after the whole palette, so it takes entry 2's 30 in place of its own
  // 1.
  EXPECT_EQ(stgPlay.m_vChara[1].m_nMaxHP, 30);
  // All inherit flags are set, but entry 0 passes nothing on, so the block keeps graphic 9.
  EXPECT_EQ(stgPlay.m_vBlock[0].m_nGraphic, 9);
  // The goal inherits the palette item's single command instead of adding it to its own.
  EXPECT_EQ(stgPlay.m_vItem[0].m_vCommand.size(), 1u);
}

TEST_F(StageTest, CommandsOfTheStageAreCheckedAgainstItsOwnPalette) {
  FillStage(stgPlay);
  stgPlay.m_pltStage.m_vItem.resize(3);
  cFlow take;
  take.m_byTrigger = 6;
  take.m_vCommand = {StageCommand(CMDSET_CHARA, CMD_GET_ITEM, {1, 2}), StageCommand(CMDSET_CHARA, CMD_GET_ITEM, {1, 3}),
                     StageCommand(CMDSET_CHARA, CMD_GET_ITEM, {0, 1})};
  stgPlay.m_vChara[1].m_vFlow.push_back(take);
  stgPlay.m_pltStage.m_vItem[1].m_vCommand.push_back(StageCommand(CMDSET_ITEM, 10, {1, 7}));
  const std::string path = Save(stgPlay, "refs.stg4_001");
  stgPlay.Reset();
  ASSERT_EQ(stgPlay.LoadFile(path.c_str()), 1);
  const cVector<cFlowCommand>& commands = stgPlay.m_vChara[1].m_vFlow.back().m_vCommand;
  EXPECT_EQ(commands[0].m_vParam, cVector<std::int32_t>({1, 2}));
  // Index 3 lies past the three-entry stage item palette, so it comes back as 1; index 2 in the
  // first command is in range and is kept.
  EXPECT_EQ(commands[1].m_vParam, cVector<std::int32_t>({1, 1}));
  EXPECT_EQ(commands[2].m_vParam, cVector<std::int32_t>({0, 1}));  // the common palette has one item only
  // The palette item's own command is checked too: index 7 comes back as 1.
  EXPECT_EQ(stgPlay.m_pltStage.m_vItem[1].m_vCommand.back().m_vParam, cVector<std::int32_t>({1, 1}));
  // The placed goal inherits the palette item's commands.
  EXPECT_EQ(stgPlay.m_vItem[0].m_vCommand.back().m_vParam, cVector<std::int32_t>({1, 1}));
}

// A stage read apart from the played one (a replay's stage is read into a copy) checks its
// references against its own palette, not the played stage's.
TEST_F(StageTest, AStageReadApartFromThePlayedOneKeepsReferencesToItsOwnPalette) {
  FillStage(stgPlay);
  stgPlay.m_pltStage.m_vItem.resize(3);
  cFlow take;
  take.m_byTrigger = 6;
  take.m_vCommand = {StageCommand(CMDSET_CHARA, CMD_GET_ITEM, {1, 2})};
  stgPlay.m_vChara[1].m_vFlow.push_back(take);
  const std::string path = Save(stgPlay, "apart.stg4_001");
  stgPlay.Reset();  // the played stage's palette holds one item only
  cStage apart;
  ASSERT_EQ(apart.LoadFile(path.c_str()), 1);
  EXPECT_EQ(apart.m_vChara[1].m_vFlow.back().m_vCommand[0].m_vParam, cVector<std::int32_t>({1, 2}));
  // Loading the copy did not enlarge the played stage's palette.
  EXPECT_EQ(stgPlay.m_pltStage.m_vItem.Count(), 1);
}

TEST_F(StageTest, TheHeroIsTheFirstPlayerCharaWithAGraphic) {
  struct CASE {
    const char* name;
    std::vector<std::pair<int, int>> charas;  // control, graphic
    int nHero;
  };
  // In SkipsTheOneWithoutGraphic, entry 0 is a computer and entry 1 a player without a graphic, so
  // entry 2 is the hero.
  const CASE cases[] = {
      {"None", {}, -1},
      {"OnlyComputers", {{1, 1}, {1, 2}}, -1},
      {"PlayerWithoutGraphic", {{0, 0}, {1, 2}}, -1},
      {"SkipsTheOneWithoutGraphic", {{1, 3}, {0, 0}, {0, 5}, {0, 6}}, 2},
      {"First", {{0, 1}}, 0},
  };
  for (const CASE& c : cases) {
    cStage stage;
    for (const auto& [control, graphic] : c.charas) stage.m_vChara.push_back(Chara(control, graphic));
    EXPECT_EQ(stage.FindHero(), c.nHero) << c.name;
    // HasHero gives 1 exactly when FindHero finds an index, and 0 when it gives -1.
    EXPECT_EQ(stage.HasHero(), c.nHero >= 0 ? 1 : 0) << c.name;
  }
}

// The editor addresses cells up to 16383 on each side, so every stage it makes fits; the
// largest block map then holds 32768 x 16404 cells.
TEST_F(StageTest, PlayLaysOutEverySizeUpToTheIntRangeOfItsMapAndNoOther) {
  struct CASE {
    std::int32_t nWidth, nHeight;
    bool bFits;
  };
  const CASE cases[] = {
      {0, 0, true},
      {20, 15, true},
      {16384, 16384, true},
      {16384, 65515, true},        // 32768 x 65535 cells
      {16384, 65516, false},       // 32768 x 65536 cells
      {67108843, 11, true},        // 2^26 x 31 cells
      {67108843, 12, false},       // 2^26 x 32 cells
      {67108844, 0, false},        // (width + 20) x 32 dots pass the int range
      {2147483647, 15, false},
      {100000000, 100000000, false},
      {-1, 15, false},
      {20, -1, false},
  };
  for (const CASE& c : cases) {
    cStage stage;
    stage.m_nWidth = c.nWidth;
    stage.m_nHeight = c.nHeight;
    // Each fitting size is paired with the next one up, which fails, so every limit is checked
    // from both sides; negative sizes never fit.
    EXPECT_EQ(stage.FitsPlayLayout(), c.bFits) << c.nWidth << " x " << c.nHeight;
  }
}

TEST_F(StageTest, AReplayCopyTakesTheHeaderFromTheInitialStage) {
  FillStage(stgPlay);
  cStage header;
  header.m_strName = "header";
  header.m_nWidth = 40;
  header.m_nHeight = 20;
  header.m_vRankingKind = {0, 0, 0, 0, 1};
  header.m_vVarName[5].m_strName = "five";
  header.m_vBlock.resize(3);  // the header's own objects are not written
  cRecordFile file = cRecordFile::Writer();
  // The version word goes first, as in a stage file, so LoadFile can read what SaveForReplay
  // writes after it.
  file.WriteInt32(kFormatVersion);
  stgPlay.SaveForReplay(file, header);
  WriteBytes(m_dir / "replay.stg4_001", file.Bytes());

  stgPlay.Reset();
  ASSERT_EQ(stgPlay.LoadFile(m_dir.Game("replay.stg4_001").c_str()), 1);
  EXPECT_EQ(stgPlay.m_strName, "header");
  // 200 is not FillStage's 90: the settings come from the header, which left its time limit alone.
  EXPECT_EQ(stgPlay.m_nTimeLimit, 200);
  EXPECT_EQ(stgPlay.m_vRankingKind, cVector<std::int32_t>({0, 0, 0, 0, 1}));
  EXPECT_EQ(stgPlay.m_vVarName[5].m_strName, "five");
  // One layer, the header's default, not FillStage's two.
  EXPECT_EQ(stgPlay.m_vBackground.size(), 1u);
  // Placed objects and the stage palette come from the played stage, not from the header.
  EXPECT_EQ(stgPlay.m_vBlock.size(), 40u);
  EXPECT_EQ(stgPlay.m_vChara.size(), 2u);
  EXPECT_EQ(stgPlay.m_pltStage.m_vBlock.size(), 3u);
}

TEST_F(StageTest, ADamagedStageFileFailsAndLeavesTheStageWhole) {
  cStage source;
  FillStage(source);
  stgPlay = source;
  const Bytes full = ReadBytes(Save(stgPlay, "full.stg4_001"));
  // The stage is changed after saving so that it no longer matches the file, and any partial load
  // would show in its body.
  stgPlay.m_nTimeLimit = 123;
  stgPlay.m_vChara.pop_back();
  const Bytes before = BodyOf(stgPlay);
  // Cuts every 37 bytes up to 700, then every 401; each truncated file must fail and leave the
  // stage as it was.
  for (size_t cut = 4; cut < full.size(); cut += (cut < 700 ? 37 : 401)) {
    WriteBytes(m_dir / "cut.stg4_001", Bytes(full.begin(), full.begin() + static_cast<long>(cut)));
    EXPECT_EQ(stgPlay.LoadFile(m_dir.Game("cut.stg4_001").c_str()), 0) << cut;
    ASSERT_EQ(BodyOf(stgPlay), before) << cut;
  }
  // The count of ranking flags follows the settings.
  const size_t settings = 4 + 4 + (99 * 4 + 6 * 4) + 4 + 4 + 6;
  std::int32_t flags;
  std::memcpy(&flags, &full[settings], 4);
  ASSERT_EQ(flags, 5);
  // A negative count and a count of 0x01000000 must both be refused.
  for (const std::int32_t count : {-1, 0x01000000}) {
    Bytes bad(full.begin(), full.begin() + static_cast<long>(settings));
    AppendInt32(bad, count);
    bad.insert(bad.end(), full.begin() + static_cast<long>(settings) + 4, full.end());
    WriteBytes(m_dir / "count.stg4_001", bad);
    EXPECT_EQ(stgPlay.LoadFile(m_dir.Game("count.stg4_001").c_str()), 0) << count;
    EXPECT_EQ(BodyOf(stgPlay), before);
  }
  // A short file whose sizes are near the int range's end is refused like any other.
  Bytes extreme(full.begin(), full.begin() + 200);
  // Width and height are fields 0 and 3, at bytes 8 and 20 after the version and the field count.
  for (const std::size_t field : {0, 3}) {  // width, height
    const std::int32_t value = INT32_MIN + 3;
    std::memcpy(&extreme[8 + 4 * field], &value, 4);
  }
  WriteBytes(m_dir / "extreme.stg4_001", extreme);
  EXPECT_EQ(stgPlay.LoadFile(m_dir.Game("extreme.stg4_001").c_str()), 0);
  EXPECT_EQ(BodyOf(stgPlay), before);
  // These failures are reported only through the return value; none of them sets the fatal-error
  // flag.
  EXPECT_EQ(bFatalError, 0);
}

TEST_F(StageTest, TheTrailerIsTestedFromVersion174) {
  struct CASE {
    const char* name;
    std::int32_t nVersion;
    bool bTrailer;
    bool bIntact;
  };
  for (const CASE& c : {CASE{"172WithoutTrailer", 172, false, true}, CASE{"173WithoutTrailer", 173, false, true},
                        CASE{"174WithoutTrailer", 174, false, false}, CASE{"174WithTrailer", 174, true, true},
                        CASE{"991WithTrailer", 991, true, true}, CASE{"991WithoutTrailer", 991, false, false}}) {
    // The file is built as version 172, which writes no trailer; then its version word is
    // overwritten, and a trailer is appended only where the case asks for one.
    Bytes bytes = StageAt(c.nVersion < 173 ? c.nVersion : 172, Defaults(kStageFields), {1}, {HeroAt(172)}, {}, 0);
    std::memcpy(bytes.data(), &c.nVersion, 4);
    if (c.bTrailer) AppendInt32(bytes, kStageTrailer);
    WriteBytes(m_dir / "trailer.stg4_001", bytes);
    // Versions 172 and 173 count as intact without a trailer; from 174 the trailer is required.
    EXPECT_EQ(StageTrailerIntact(m_dir.Game("trailer.stg4_001").c_str()), c.bIntact) << c.name;
  }
  // A missing file is reported as intact, while a six-byte file is not.
  EXPECT_TRUE(StageTrailerIntact(m_dir.Game("missing.stg4_001").c_str()));
  WriteBytes(m_dir / "short.stg4_001", Hex("DF 03 00 00 15 CD"));
  EXPECT_FALSE(StageTrailerIntact(m_dir.Game("short.stg4_001").c_str()));

  // A version 172 file has none and loads; 173 has one that is read and dropped.
  for (const std::int32_t version : {172, 173}) {
    WriteBytes(m_dir / "old.stg4_001", StageAt(version, Defaults(kStageFields), {1}, {HeroAt(version)}, {}, 0));
    EXPECT_EQ(stgPlay.LoadFile(m_dir.Game("old.stg4_001").c_str()), 1) << version;
  }
}

}  // namespace
