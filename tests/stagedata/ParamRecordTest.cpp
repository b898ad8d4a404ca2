/*
 * Tests the block, chara and item records. It covers reading bodies from many format versions with
 * their upgrades, and default construction. It covers inheritance groups that copy fields from the
 * entry named by m_byPaletteKind and m_nPaletteIndex, and the repair of out-of-range references by
 * Validate and CheckRefs. It also covers dropping flows on reading, copy offsets, item lookup and
 * damaged counts. Bodies are built from the field layout tables, and Registered parses a written
 * body back into values, so expectations compare whole field lists. Tests change the shared
 * globals pltCommon, stgPlay.m_pltStage, m_host.m_anCount and bEditorLaunch.
 */
#include <gtest/gtest.h>

#include <functional>

#include "StageDataFixture.h"
#include "foundation/AppGlobals.h"
#include "stagedata/CmdTable.h"
#include "stagedata/Palette.h"
#include "stagedata/Stage.h"

using namespace stagedata_test;
using testing_support::ToHex;

namespace {

class ParamRecordTest : public cStageDataTest {};

// BodyOf writes the record and RegisteredValues reads the layout's fields back from it; the end
// position is discarded. Writing validates, so calling this can change the record, and the block
// test below relies on that.
template <class T>
std::vector<double> Registered(const std::vector<FIELDLAYOUT>& layout, T& record) {
  size_t pos;
  return RegisteredValues(layout, BodyOf(record), pos);
}

TEST_F(ParamRecordTest, CharasOfEveryVersionReadTheirFieldsAndUpgrades) {
  // The versions come in pairs on either side of each change point, for example 205 and 206 for
  // the body box shift and 284 and 285 for the invincibility look.
  for (std::int32_t version : {150, 167, 168, 195, 196, 200, 201, 205, 206, 209, 210, 218, 219, 284, 285, 991}) {
    const std::vector<double> stored = Distinct(kCharaFields);
    cCharaParam chara;
    ASSERT_TRUE(ReadBody(chara, CharaAt(version, stored), version)) << version;
    std::vector<double> expected;
    for (size_t i = 0; i < kCharaFields.size(); ++i)
      expected.push_back(version >= kCharaFields[i].nFrom ? stored[i] : kCharaFields[i].dDefault);
    if (version >= 201 && version < 206) expected[41] += 1;  // body box kinds from 2 moved up
    if (version < 285) expected[32] = 1;                     // the invincibility look of old files
    EXPECT_EQ(Registered(kCharaFields, chara), expected) << version;
    EXPECT_EQ(chara.m_strName, "name");
    EXPECT_EQ(chara.m_nX, 3);
    EXPECT_EQ(chara.m_nY, 4);
    EXPECT_EQ(chara.m_nHeldItem, 6);
    // The flag list always has kCharaGroupCount entries, whatever version it came from.
    EXPECT_EQ(chara.m_vInherit.Count(), kCharaGroupCount);
  }
}

TEST_F(ParamRecordTest, InheritFlagsOfOldCharasGainTheGroupsAddedSince) {
  std::vector<std::uint8_t> flags;
  for (int i = 0; i < 34; ++i) flags.push_back(static_cast<std::uint8_t>(100 + i));
  // f0 ... f20, 1, f21 ... f23, 1, f24 ... f26, 1, f27 ... f33
  std::vector<std::uint8_t> expected(flags.begin(), flags.begin() + 21);
  expected.push_back(1);
  expected.insert(expected.end(), flags.begin() + 21, flags.begin() + 24);
  expected.push_back(1);
  expected.insert(expected.end(), flags.begin() + 24, flags.begin() + 27);
  expected.push_back(1);
  expected.insert(expected.end(), flags.begin() + 27, flags.end());

  struct CASE {
    std::int32_t nVersion;
    std::vector<std::uint8_t> stored;
    std::vector<std::uint8_t> read;
  };
  std::vector<std::uint8_t> all(37);
  for (int i = 0; i < 37; ++i) all[static_cast<size_t>(i)] = static_cast<std::uint8_t>(100 + i);
  std::vector<std::uint8_t> from209(all.begin(), all.begin() + 21);
  from209.push_back(1);
  from209.insert(from209.end(), all.begin() + 21, all.end() - 1);
  // Version 209 expects the first 36 stored flags with a 1 inserted at 21, 37 in all. Version 210
  // reads the flags as stored.
  for (const CASE& c : {CASE{167, flags, expected}, CASE{209, all, from209}, CASE{210, all, all}}) {
    cCharaParam chara;
    ASSERT_TRUE(ReadBody(chara, CharaAt(c.nVersion, Defaults(kCharaFields), c.stored), c.nVersion));
    EXPECT_EQ(std::vector<std::uint8_t>(chara.m_vInherit.begin(), chara.m_vInherit.end()), c.read) << c.nVersion;
  }
}

TEST_F(ParamRecordTest, ShotGraphicsMoveUpBelow219InEveryClass) {
  struct CASE {
    std::int32_t nVersion;
    int nKind;
    int nGraphic;
    int nRead;
  };
  for (const CASE& c :
       {CASE{218, 3, 118, 119}, CASE{218, 3, 119, 119}, CASE{218, 2, 118, 118}, CASE{219, 3, 118, 118}}) {
    std::vector<double> block = Defaults(kBlockFields);
    block[4] = c.nGraphic;
    block[5] = c.nKind;
    cBlockParam readBlock;
    ASSERT_TRUE(ReadBody(readBlock, cBytes().Append(BodyAt(kBlockFields, c.nVersion, block, {""}))
                                        .Append(Tail(false, false, {}))
                                        .Get(),
                         c.nVersion));
    EXPECT_EQ(readBlock.m_nGraphic, c.nRead) << c.nVersion << " block";

    std::vector<double> chara = Defaults(kCharaFields);
    chara[12] = c.nGraphic;
    chara[13] = c.nKind;
    cCharaParam readChara;
    ASSERT_TRUE(ReadBody(readChara, CharaAt(c.nVersion, chara), c.nVersion));
    EXPECT_EQ(readChara.m_nGraphic, c.nRead) << c.nVersion << " chara";

    std::vector<double> item = Defaults(kItemFields);
    item[6] = c.nGraphic;
    item[7] = c.nKind;
    cItemParam readItem;
    ASSERT_TRUE(ReadBody(readItem, cBytes().Append(BodyAt(kItemFields, c.nVersion, item, {""}))
                                       .Append(Tail(false, true, {}))
                                       .Get(),
                         c.nVersion));
    EXPECT_EQ(readItem.m_nGraphic, c.nRead) << c.nVersion << " item";
  }
}

TEST_F(ParamRecordTest, NewRecordsHoldTheDefaultsAndBlocksWithoutGraphicNoHit) {
  cBlockParam block;
  EXPECT_EQ(block.m_byHitType, 1);
  EXPECT_EQ(block.m_vInherit.Count(), kBlockGroupCount);
  std::vector<double> blockDefaults = Defaults(kBlockFields);
  // The checks that follow show that BodyOf also changed the record itself.
  blockDefaults[11] = 0;  // written without a graphic
  EXPECT_EQ(Registered(kBlockFields, block), blockDefaults);
  EXPECT_EQ(block.m_byHitType, 0);
  cCharaParam chara;
  EXPECT_EQ(Registered(kCharaFields, chara), Defaults(kCharaFields));
  EXPECT_EQ(chara.m_vInherit.Count(), kCharaGroupCount);
  cItemParam item;
  EXPECT_EQ(Registered(kItemFields, item), Defaults(kItemFields));
  EXPECT_EQ(item.m_vInherit.Count(), kItemGroupCount);

  // Body after the registered part: x, y, the flags, the conditions (and the list).
  cBlockParam placed;
  placed.m_nX = 0x102;
  placed.m_nY = -1;
  placed.m_vInherit = {1, 0};
  const Bytes body = BodyOf(placed);
  EXPECT_EQ(ToHex(Bytes(body.end() - 18, body.end())), "01 00 00 00 02 01 FF FF 02 00 00 00 01 00 00 00 00 00");
}

// Every group copies exactly its own fields: the record holds values 11, 12, ... and the source
// 101, 102, ...; after inheriting one group the fields of that group hold the source's values.
template <class T>
void ExpectGroupsCopyTheirFields(const std::vector<FIELDLAYOUT>& layout, int groups, cVector<T>& palette) {
  palette.resize(2);
  const Bytes tail = Tail(std::is_same_v<T, cCharaParam>, !std::is_same_v<T, cBlockParam>, {});
  std::vector<double> sourceValues;
  for (size_t i = 0; i < layout.size(); ++i) sourceValues.push_back(static_cast<double>(i + 101));
  // Fields 0 and 1 are the palette kind and index, so zero keeps the source entry from naming
  // another entry.
  sourceValues[0] = 0;
  sourceValues[1] = 0;
  const Bytes sourceBody = cBytes().Append(BodyAt(layout, kFormatVersion, sourceValues, {"source"})).Append(tail).Get();
  ASSERT_TRUE(ReadBody(palette[1], sourceBody));
  // The source gets three conditions after reading while the records have none, so the condition
  // check shows whether the condition list was copied.
  palette[1].m_vCondition.resize(3);
  const std::vector<double> source = Registered(layout, palette[1]);
  for (int group = 0; group < groups; ++group) {
    T record;
    std::vector<double> values = Distinct(layout);
    values[0] = PALETTE_KIND_STAGE;
    values[1] = 1;
    ASSERT_TRUE(ReadBody(record, cBytes().Append(BodyAt(layout, kFormatVersion, values, {"own"})).Append(tail).Get()));
    const std::vector<double> before = Registered(layout, record);
    // Flags read from the body are cleared first, so only the chosen group copies.
    record.m_vInherit.Fill(0);
    record.m_vInherit[group] = 1;
    record.Inherit();
    const std::vector<double> after = Registered(layout, record);
    for (size_t i = 0; i < layout.size(); ++i)
      EXPECT_EQ(after[i], layout[i].nGroup == group ? source[i] : before[i]) << "group " << group << " field " << i + 1;
    EXPECT_EQ(record.m_strName, group == 0 ? "source" : "own") << group;
    // The name travels with group 0 and the condition list with the group of field 2.
    EXPECT_EQ(record.m_vCondition.size(), group == layout[2].nGroup ? 3u : 0u) << group;
  }
}

TEST_F(ParamRecordTest, EveryInheritanceGroupCopiesItsFields) {
  // Each record names PALETTE_KIND_STAGE entry 1, so the source lists are those of
  // stgPlay.m_pltStage.
  ExpectGroupsCopyTheirFields(kBlockFields, kBlockGroupCount, stgPlay.m_pltStage.m_vBlock);
  ExpectGroupsCopyTheirFields(kCharaFields, kCharaGroupCount, stgPlay.m_pltStage.m_vChara);
  ExpectGroupsCopyTheirFields(kItemFields, kItemGroupCount, stgPlay.m_pltStage.m_vItem);
}

TEST_F(ParamRecordTest, FlowsAndCommandsAreInheritedAsWholeLists) {
  stgPlay.m_pltStage.m_vChara.resize(2);
  stgPlay.m_pltStage.m_vChara[1].m_vFlow.resize(2);
  stgPlay.m_pltStage.m_vChara[1].m_vFlow[1].m_byID = 5;
  stgPlay.m_pltStage.m_vItem.resize(2);
  stgPlay.m_pltStage.m_vItem[1].m_vCommand.resize(3);
  cCharaParam chara;
  chara.m_byPaletteKind = PALETTE_KIND_STAGE;
  chara.m_nPaletteIndex = 1;
  chara.m_vFlow.resize(1);
  // Flag 36 copies the whole flow list and item flag 12 the whole command list, so the copies
  // replace the record's lists instead of merging with them.
  chara.m_vInherit[36] = 1;
  chara.Inherit();
  ASSERT_EQ(chara.m_vFlow.size(), 2u);
  EXPECT_EQ(chara.m_vFlow[1].m_byID, 5);
  cItemParam item;
  item.m_byPaletteKind = PALETTE_KIND_STAGE;
  item.m_nPaletteIndex = 1;
  item.m_vInherit[12] = 1;
  item.Inherit();
  EXPECT_EQ(item.m_vCommand.size(), 3u);
}

TEST_F(ParamRecordTest, InheritanceNeedsAnEntryBeyondZeroInsideItsPalette) {
  pltCommon.m_vChara.resize(4);
  pltCommon.m_vChara[3].m_nMaxHP = 77;
  pltCommon.m_vChara[3].m_nMaxSP = 55;
  pltCommon.m_vChara[0].m_nMaxHP = 66;
  struct CASE {
    const char* name;
    int nKind;
    int nIndex;
    int nMaxHP;
    int nKindAfter;
    int nIndexAfter;
  };
  // Common entry 3 is copied. Index 0 and kind 0 copy nothing and keep the reference, so entry 0's
  // HP of 66 never appears. Indices past the list or below zero, including stage index 1 of the
  // one-entry stage list, copy nothing and reset to 0, 0. Kind 5 copies nothing and keeps its
  // reference.
  for (const CASE& c : {CASE{"Common3", 1, 3, 77, 1, 3}, CASE{"EntryZero", 1, 0, 10, 1, 0},
                        CASE{"KindNone", 0, 3, 10, 0, 3}, CASE{"PastTheList", 1, 4, 10, 0, 0},
                        CASE{"Negative", 1, -2, 10, 0, 0}, CASE{"StagePastTheList", 2, 1, 10, 0, 0},
                        CASE{"OtherKind", 5, 3, 10, 5, 3}}) {
    cCharaParam chara;
    chara.m_byPaletteKind = static_cast<std::uint8_t>(c.nKind);
    chara.m_nPaletteIndex = static_cast<std::int16_t>(c.nIndex);
    chara.m_vInherit.resize(40, 0);
    chara.m_vInherit[23] = 1;
    chara.m_vInherit[39] = 1;  // past the table: selects nothing
    chara.Inherit();
    EXPECT_EQ(chara.m_nMaxHP, c.nMaxHP) << c.name;
    // m_nMaxSP stays 0 although entry 3 has 55, because only flag 23 is set and flag 39 selects
    // nothing.
    EXPECT_EQ(chara.m_nMaxSP, 0) << c.name;
    EXPECT_EQ(chara.m_byPaletteKind, c.nKindAfter) << c.name;
    EXPECT_EQ(chara.m_nPaletteIndex, c.nIndexAfter) << c.name;
  }
}

TEST_F(ParamRecordTest, APlacedCharaTakesOnlyItsFlaggedGroupsWhenRead) {
  pltCommon.m_vChara.resize(4);
  pltCommon.m_vChara[3].m_nMaxHP = 77;
  pltCommon.m_vChara[3].m_nScore = 500;
  std::vector<double> values = Distinct(kCharaFields);
  values[0] = PALETTE_KIND_COMMON;
  values[1] = 3;
  std::vector<std::uint8_t> flags(37, 0);
  flags[23] = 1;
  cCharaParam chara;
  ASSERT_TRUE(ReadBody(chara, CharaAt(kFormatVersion, values, flags)));
  std::vector<double> expected = values;
  // Only field 38, m_nMaxHP, takes the entry's 77; the score keeps its read value although entry 3
  // has 500.
  expected[38] = 77;
  EXPECT_EQ(Registered(kCharaFields, chara), expected);
}

// A named case: set puts one bad or good value into a record, and holds checks the state after
// repair.
struct VALIDCASE {
  const char* name;
  std::function<void(cCharaParam&)> set;
  std::function<bool(const cCharaParam&)> holds;
};

TEST_F(ParamRecordTest, CharaValidationRepairsReferences) {
  m_host.m_anCount[DB_BMP_CHARA_EXC] = 4;
  m_host.m_anCount[DB_ANIME_SET] = 4;
  m_host.m_anCount[DB_CHARA_EFFECT] = 4;
  m_host.m_anCount[DB_EFFECT] = 4;
  pltCommon.m_vChara.resize(5);
  const VALIDCASE cases[] = {
      {"CommonEntry7Of5", [](auto& c) { c.m_byPaletteKind = 1, c.m_nPaletteIndex = 7; },
       [](auto& c) { return c.m_byPaletteKind == 0 && c.m_nPaletteIndex == 0; }},
      {"CommonEntry4Of5", [](auto& c) { c.m_byPaletteKind = 1, c.m_nPaletteIndex = 4; },
       [](auto& c) { return c.m_byPaletteKind == 1 && c.m_nPaletteIndex == 4; }},
      {"StageEntry2Of2", [](auto& c) { c.m_byPaletteKind = 2, c.m_nPaletteIndex = 2; },
       [](auto& c) { return c.m_byPaletteKind == 0 && c.m_nPaletteIndex == 0; }},
      {"SheetPastTheDatabase", [](auto& c) { c.m_byGraphicKind = 4, c.m_nGraphic = 4; },
       [](auto& c) { return c.m_nGraphic == 1; }},
      {"SheetInTheDatabase", [](auto& c) { c.m_byGraphicKind = 4, c.m_nGraphic = 3; },
       [](auto& c) { return c.m_nGraphic == 3; }},
      {"CharaGraphicNotChecked", [](auto& c) { c.m_byGraphicKind = 1, c.m_nGraphic = 400; },
       [](auto& c) { return c.m_nGraphic == 400; }},
      {"ScaleZero", [](auto& c) { c.m_byScale = 0; }, [](auto& c) { return c.m_byScale == 1; }},
      {"ScaleNegative", [](auto& c) { c.m_byScale = 200; }, [](auto& c) { return c.m_byScale == 1; }},
      {"ScaleTen", [](auto& c) { c.m_byScale = 10; }, [](auto& c) { return c.m_byScale == 10; }},
      {"AnimeSetPastTheDatabase", [](auto& c) { c.m_nAnimeSet = 4; }, [](auto& c) { return c.m_nAnimeSet == 0; }},
      {"EffectsPastTheirDatabases",
       [](auto& c) { c.m_nAppearEffect = 4, c.m_nDefeatEffect = -1, c.m_nEffect = 9; },
       [](auto& c) { return c.m_nAppearEffect == 0 && c.m_nDefeatEffect == 0 && c.m_nEffect == 0; }},
      {"EffectsInTheirDatabases", [](auto& c) { c.m_nAppearEffect = 3, c.m_nDefeatEffect = 2, c.m_nEffect = 1; },
       [](auto& c) { return c.m_nAppearEffect == 3 && c.m_nDefeatEffect == 2 && c.m_nEffect == 1; }},
      {"PlayerIsNoBlockCharaAndHasNoCopies",
       [](auto& c) { c.m_byControl = CONTROL_PLAYER, c.m_byExtraCopies = 3, c.m_byBlockChara = 1; },
       [](auto& c) { return c.m_byExtraCopies == 0 && c.m_byBlockChara == 0; }},
      {"ComputerKeepsItsCopies",
       [](auto& c) { c.m_byControl = CONTROL_COMPUTER, c.m_byExtraCopies = 3, c.m_byBlockChara = 1; },
       [](auto& c) { return c.m_byExtraCopies == 3 && c.m_byBlockChara == 1; }},
  };
  // Each case runs twice, once through Validate and once through writing a fresh record, so
  // writing must make the same repairs.
  for (const VALIDCASE& c : cases) {
    cCharaParam chara;
    c.set(chara);
    chara.Validate();
    EXPECT_TRUE(c.holds(chara)) << c.name;
    cCharaParam written;
    c.set(written);
    BodyOf(written);
    EXPECT_TRUE(c.holds(written)) << c.name << " (written)";
  }
}

TEST_F(ParamRecordTest, BlockAndItemValidationRepairsReferences) {
  m_host.m_anCount[DB_SOUND] = 3;
  stgPlay.m_pltStage.m_vItem.resize(3);
  pltCommon.m_vBlock.resize(3);
  struct BLOCKCASE {
    int nKind, nIndex, nGraphic, nItemKind, nItem;
    int nKindAfter, nIndexAfter, nHitAfter, nItemKindAfter, nItemAfter;
  };
  // Common index 2 of 3 is kept and 3 is reset. Stage index 1 of the one-entry stage list is
  // reset. Kind 0 keeps index 9, and a negative index is reset. With graphic 0 the hit type and
  // m_byFlag18 become 0. Item kind 3 keeps its item 9.
  for (const BLOCKCASE& c : {BLOCKCASE{1, 2, 5, 2, 2, 1, 2, 2, 2, 2}, BLOCKCASE{1, 3, 5, 2, 3, 0, 0, 2, 0, 0},
                             BLOCKCASE{2, 1, 0, 1, 1, 0, 0, 0, 0, 0}, BLOCKCASE{0, 9, 5, 1, 0, 0, 9, 2, 1, 0},
                             BLOCKCASE{2, -1, 5, 3, 9, 0, 0, 2, 3, 9}}) {
    cBlockParam block;
    block.m_byPaletteKind = static_cast<std::uint8_t>(c.nKind);
    block.m_nPaletteIndex = static_cast<std::int16_t>(c.nIndex);
    block.m_nGraphic = static_cast<std::int16_t>(c.nGraphic);
    block.m_byHitType = 2;
    block.m_byFlag18 = 1;
    block.m_byItemKind = static_cast<std::uint8_t>(c.nItemKind);
    block.m_nItem = static_cast<std::int16_t>(c.nItem);
    block.Validate();
    // CheckRefs follows Validate because only CheckRefs resets the item reference.
    block.CheckRefs();
    EXPECT_EQ(block.m_byPaletteKind, c.nKindAfter);
    EXPECT_EQ(block.m_nPaletteIndex, c.nIndexAfter);
    EXPECT_EQ(block.m_byHitType, c.nHitAfter);
    EXPECT_EQ(block.m_byFlag18, c.nGraphic == 0 ? 0 : 1);
    EXPECT_EQ(block.m_byItemKind, c.nItemKindAfter);
    EXPECT_EQ(block.m_nItem, c.nItemAfter);
  }

  // Validation alone leaves the item reference to the reference check.
  cBlockParam unchecked;
  unchecked.m_byItemKind = 1;
  unchecked.m_nItem = 9;
  unchecked.Validate();
  EXPECT_EQ(unchecked.m_nItem, 9);

  pltCommon.m_vItem.resize(4);
  struct ITEMCASE {
    int nKind, nIndex, nScale, nSound;
    int nKindAfter, nIndexAfter, nScaleAfter, nSoundAfter;
  };
  // Common item 9 of 4 is reset. Scales 0 and 255 become 1. Sound 3 is one past the three sounds
  // and becomes 0, as does -1.
  for (const ITEMCASE& c : {ITEMCASE{1, 9, 0, 3, 0, 0, 1, 0}, ITEMCASE{1, 3, 255, 2, 1, 3, 1, 2},
                            ITEMCASE{2, 2, 5, -1, 2, 2, 5, 0}}) {
    cItemParam item;
    item.m_byPaletteKind = static_cast<std::uint8_t>(c.nKind);
    item.m_nPaletteIndex = static_cast<std::int16_t>(c.nIndex);
    item.m_byScale = static_cast<std::uint8_t>(c.nScale);
    item.m_nPickUpSound = static_cast<std::int16_t>(c.nSound);
    cFlowCommand command;
    command.m_byCmdSet = CMDSET_ITEM;
    command.m_byType = 2;
    item.m_vCommand = {command};
    item.Validate();
    EXPECT_EQ(item.m_byPaletteKind, c.nKindAfter);
    EXPECT_EQ(item.m_nPaletteIndex, c.nIndexAfter);
    EXPECT_EQ(item.m_byScale, c.nScaleAfter);
    EXPECT_EQ(item.m_nPickUpSound, c.nSoundAfter);
    // Validate gives the item command 11 parameters.
    EXPECT_EQ(item.m_vCommand[0].m_vParam.Count(), 11);
  }
}

TEST_F(ParamRecordTest, EmptyAndTestPlayFlowsLeaveACharaOnReading) {
  cCharaParam chara;
  chara.m_vFlow.resize(4);
  chara.m_vFlow[1].m_byID = 1;
  chara.m_vFlow[2].m_byTestPlayOnly = 1;
  chara.m_vFlow[2].m_byTrigger = 3;
  chara.m_vFlow[3].m_vKeyCondition.resize(1);
  cCharaParam kept = chara;
  // The body written next from chara therefore holds three flows.
  BodyOf(kept);  // writing validates: the empty flow 0 goes
  EXPECT_EQ(kept.m_vFlow.size(), 3u);

  const Bytes body = BodyOf(chara);
  // With bEditorLaunch 0 the test-play flow is dropped on reading, leaving two flows; in the
  // editor all three are kept.
  for (const auto& [editor, flows] : {std::pair{0, 2u}, std::pair{1, 3u}}) {
    bEditorLaunch = editor;
    cCharaParam read;
    ASSERT_TRUE(ReadBody(read, body));
    EXPECT_EQ(read.m_vFlow.size(), flows) << editor;
  }
}

TEST_F(ParamRecordTest, CopiesOfAPlacedCharaAreOffsetFromIt) {
  cCharaParam chara;
  chara.m_nCopyXBase = 10;
  chara.m_nCopyXStep = 32;
  chara.m_nCopyYBase = -4;
  chara.m_nCopyYStep = 8;
  chara.m_byMirrorX = 1;
  // The offset is base plus count times step, negated when the axis is mirrored and the second
  // argument is 1. For example, 10 + 2 * 32 = 74 becomes -74, and -4 + 3 * 8 = 20 stays 20 until
  // m_byMirrorY is set.
  EXPECT_EQ(chara.CloneOffsetX(2, 1), -74.0);
  EXPECT_EQ(chara.CloneOffsetX(2, 0), 74.0);
  EXPECT_EQ(chara.CloneOffsetY(3, 1), 20.0);
  chara.m_byMirrorY = 1;
  EXPECT_EQ(chara.CloneOffsetY(3, 1), -20.0);
  EXPECT_EQ(chara.CloneOffsetX(0, 0), 10.0);
}

TEST_F(ParamRecordTest, ItemsAreLookedUpInTheNamedPalette) {
  pltCommon.m_vItem.resize(3);
  stgPlay.m_pltStage.m_vItem.resize(2);
  // Kind 1 looks in pltCommon and kind 2 in the stage palette. An index outside the list, or any
  // other kind, gives nullptr without a fatal error.
  EXPECT_EQ(GetItemParam(1, 2), &pltCommon.m_vItem[2]);
  EXPECT_EQ(GetItemParam(2, 1), &stgPlay.m_pltStage.m_vItem[1]);
  EXPECT_EQ(GetItemParam(1, 3), nullptr);
  EXPECT_EQ(GetItemParam(2, 2), nullptr);
  EXPECT_EQ(GetItemParam(1, -1), nullptr);
  EXPECT_EQ(GetItemParam(0, 0), nullptr);
  EXPECT_EQ(GetItemParam(3, 0), nullptr);
  EXPECT_EQ(bFatalError, 0);
}

TEST_F(ParamRecordTest, DamagedFlagCountsFailTheRead) {
  cCharaParam chara;
  // A negative value in the last word of the tail makes ReadBody fail.
  EXPECT_FALSE(ReadBody(chara, cBytes().Append(BodyAt(kCharaFields, kFormatVersion, Defaults(kCharaFields), {""}))
                                   .I16(0)
                                   .I16(0)
                                   .I32(0)
                                   .I32(-1)
                                   .Get()));
  cBlockParam block;
  block.m_vInherit[3] = 1;
  ASSERT_TRUE(ReadBody(block, cBytes().Append(BodyAt(kBlockFields, kFormatVersion, Defaults(kBlockFields), {""}))
                                  .Append(Tail(false, false, {}))
                                  .Get()));
  EXPECT_EQ(block.m_vInherit[3], 1);  // a count of 0 keeps the flags
}

}  // namespace
