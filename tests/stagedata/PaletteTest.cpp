/*
 * Checks that a cPalette of block, chara and item lists survives writing and reading. A filled
 * palette saved, reloaded and saved again must give the same bytes. Lists shorter than two entries
 * are padded, and entry 0 reads back as a default record. Inheritance during a load takes values
 * only from entries loaded before it, then clears every flag. References in commands are checked
 * against the palettes. Cut or miscounted files make LoadFile return 0 and leave pltCommon
 * unchanged. WriteListsAsTheyAre writes lists without the normal write path, so the reader sees
 * sizes and references it would otherwise never get.
 */
#include <gtest/gtest.h>

#include "StageDataFixture.h"
#include "stagedata/CmdTable.h"
#include "stagedata/Palette.h"
#include "stagedata/Stage.h"

using namespace stagedata_test;
using namespace testing_support;

namespace {

class PaletteTest : public cStageDataTest {};

// Copies params into m_vParam and runs Validate, so every command enters a flow already validated.
cFlowCommand PaletteCommand(int type, std::vector<std::int32_t> params) {
  cFlowCommand command;
  command.m_byType = static_cast<std::int8_t>(type);
  command.m_vParam.assign(params.begin(), params.end());
  command.Validate();
  return command;
}

// A common palette file holding the lists as they are, without the normalisation of a write.
void WriteListsAsTheyAre(cPalette& palette, const std::filesystem::path& path) {
  cRecordFile file = cRecordFile::Writer();
  // The format version and two zero words precede the lists; the tests below load files with this
  // header and get a result of 1.
  file.WriteInt32(kFormatVersion);
  file.WriteInt32(0);
  file.WriteInt32(0);
  // Lists go out at their current sizes, so a one-entry list reaches the reader as one entry and
  // any padding is left to LoadFile.
  palette.WriteLists(file);
  WriteBytes(path, file.Bytes());
}

// Three entries per list with names, conditions, flows and commands.
cPalette FilledPalette() {
  cPalette palette;
  palette.m_vBlock.resize(3);
  palette.m_vChara.resize(3);
  palette.m_vItem.resize(3);
  // Entry 0 of each list stays default. Entries 1 and 2 get values scaled by i; for i = 2 the
  // chara has m_nMaxHP 200 and the block has m_nEffectValue 6.
  for (int i = 1; i < 3; ++i) {
    cBlockParam& block = palette.m_vBlock[i];
    block.m_strName = "block" + std::to_string(i);
    block.m_nGraphic = static_cast<std::int16_t>(i);
    block.m_byEffect = 1;
    block.m_nEffectValue = 3 * i;
    // Common item 2 lies inside the three-entry item list, so this reference survives the
    // reference checks.
    block.m_byItemKind = PALETTE_KIND_COMMON;
    block.m_nItem = 2;
    block.m_vCondition.resize(1);
    cCharaParam& chara = palette.m_vChara[i];
    chara.m_strName = "chara" + std::to_string(i);
    chara.m_nGraphic = static_cast<std::int16_t>(i);
    chara.m_nMaxHP = 100 * i;
    chara.m_nHeldItem = i;
    cFlow flow;
    flow.m_byTrigger = 1;
    flow.m_vCommand = {PaletteCommand(CMD_MOVE_LINE, {}), PaletteCommand(CMD_WAIT, {}), PaletteCommand(CMD_SHOT, {}),
                       PaletteCommand(CMD_STATUS, {0, 0, 0, 1, 1})};
    chara.m_vFlow = {flow};
    cItemParam& item = palette.m_vItem[i];
    item.m_strName = "item" + std::to_string(i);
    item.m_nGraphic = static_cast<std::int16_t>(i);
    item.m_vCommand = {PaletteCommand(CMD_NONE, {})};
    item.m_vCommand[0].m_byCmdSet = CMDSET_ITEM;
    item.m_vCommand[0].m_byType = 2;
  }
  return palette;
}

TEST_F(PaletteTest, TheCommonPaletteRoundTripsByteForByte) {
  // The palette goes into pltCommon before saving, because references are checked against
  // pltCommon while they are written.
  pltCommon = FilledPalette();
  const std::string first = Save(pltCommon, "first.cplt4");
  const Bytes bytes = ReadBytes(m_dir / "first.cplt4");
  EXPECT_EQ(ToHex(Bytes(bytes.begin(), bytes.begin() + 16)), "DF 03 00 00 00 00 00 00 00 00 00 00 03 00 00 00");

  pltCommon = cPalette();
  ASSERT_EQ(pltCommon.LoadFile(first.c_str()), 1);
  EXPECT_EQ(pltCommon.m_vChara[2].m_nMaxHP, 200);
  EXPECT_EQ(pltCommon.m_vChara[1].m_vFlow[0].m_vCommand.size(), 4u);
  EXPECT_EQ(pltCommon.m_vItem[2].m_strName, "item2");
  // The reloaded palette must save to the same bytes, so a read followed by a write loses and
  // reorders nothing.
  Save(pltCommon, "second.cplt4");
  EXPECT_EQ(ReadBytes(m_dir / "second.cplt4"), bytes);
}

TEST_F(PaletteTest, ListsAreFilledToTwoAndEntryZeroIsTheDefault) {
  cPalette one;
  one.m_vBlock[0].m_nGraphic = 7;
  one.m_vChara[0].m_nMaxHP = 99;
  one.m_vChara[0].m_vFlow.resize(1);
  one.m_vChara[0].m_vFlow[0].m_byID = 4;
  one.m_vItem[0].m_strName = "zero";
  // Written as it is (one entry each), then read.
  WriteListsAsTheyAre(one, m_dir / "one.cplt4");

  // LoadFile pads each list to two entries. The checks below show that entry 0 comes back as a
  // default record, without the graphic, HP, flow or name written into it.
  ASSERT_EQ(pltCommon.LoadFile(m_dir.Game("one.cplt4").c_str()), 1);
  ASSERT_EQ(pltCommon.m_vBlock.size(), 2u);
  ASSERT_EQ(pltCommon.m_vChara.size(), 2u);
  ASSERT_EQ(pltCommon.m_vItem.size(), 2u);
  cBlockParam block;
  block.m_byHitType = 0;  // a default block without graphic is held without hit
  EXPECT_EQ(BodyOf(pltCommon.m_vBlock[0]), BodyOf(block));
  EXPECT_EQ(BodyOf(pltCommon.m_vBlock[1]), BodyOf(block));
  EXPECT_EQ(pltCommon.m_vBlock[0].m_byHitType, 0);
  cCharaParam chara;
  EXPECT_EQ(BodyOf(pltCommon.m_vChara[0]), BodyOf(chara));
  EXPECT_EQ(BodyOf(pltCommon.m_vChara[1]), BodyOf(chara));
  cItemParam item;
  EXPECT_EQ(BodyOf(pltCommon.m_vItem[0]), BodyOf(item));

  // A palette written with fewer entries is written with two.
  cPalette empty;
  empty.m_vItem.clear();
  // BodyOf is called here only for its effect: writing pads the cleared item list back to two
  // entries in place.
  const Bytes body = BodyOf(empty);
  EXPECT_EQ(empty.m_vItem.size(), 2u);
}

TEST_F(PaletteTest, EntriesInheritWhileTheyAreReadAndKeepNoFlags) {
  cPalette palette = FilledPalette();
  palette.m_vChara.resize(4);
  palette.m_vChara[3].m_nMaxHP = 300;
  palette.m_vChara[3].m_nMaxSP = 30;
  // Entry 1 names entry 3, read after it: it inherits the defaults of the flagged group.
  palette.m_vChara[1].m_byPaletteKind = PALETTE_KIND_COMMON;
  palette.m_vChara[1].m_nPaletteIndex = 3;
  // Flag 23 is the group holding m_nMaxHP and flag 24 the group holding m_nMaxSP, as the checks
  // after loading show.
  palette.m_vChara[1].m_vInherit[23] = 1;
  // Entry 2 names entry 3 too but reads nothing from it before; entry 3 names entry 1, read.
  palette.m_vChara[3].m_byPaletteKind = PALETTE_KIND_COMMON;
  palette.m_vChara[3].m_nPaletteIndex = 1;
  palette.m_vChara[3].m_vInherit[24] = 1;
  palette.m_vChara[1].m_nMaxSP = 11;
  // An item naming common item 9 of 4 (written while the palette had 10).
  palette.m_vItem.resize(10);
  palette.m_vItem[2].m_byPaletteKind = PALETTE_KIND_COMMON;
  palette.m_vItem[2].m_nPaletteIndex = 9;
  pltCommon = palette;  // the references are checked against it while they are written
  // pltCommon still has ten items, so index 9 passes the write. The file holds only four items, so
  // the reader has to drop the reference.
  palette.m_vItem.resize(4);
  WriteListsAsTheyAre(palette, m_dir / "inherit.cplt4");

  // LoadFile rebuilds pltCommon entry by entry. Entry 1 therefore inherits from entry 3 while
  // entry 3 is still default, and gets HP 10 rather than the 300 assigned above.
  ASSERT_EQ(pltCommon.LoadFile(m_dir.Game("inherit.cplt4").c_str()), 1);
  EXPECT_EQ(pltCommon.m_vChara[1].m_nMaxHP, 10);  // entry 3 was still a default entry
  EXPECT_EQ(pltCommon.m_vChara[3].m_nMaxSP, 11);  // entry 1 was read
  EXPECT_EQ(pltCommon.m_vChara[3].m_nMaxHP, 300);
  EXPECT_EQ(pltCommon.m_vItem[2].m_byPaletteKind, 0);
  EXPECT_EQ(pltCommon.m_vItem[2].m_nPaletteIndex, 0);
  for (const cCharaParam& chara : pltCommon.m_vChara)
    for (std::uint8_t flag : chara.m_vInherit) EXPECT_EQ(flag, 0);
}

TEST_F(PaletteTest, CommandsOfTheCommonPaletteAreCheckedAgainstThePalettes) {
  cPalette palette = FilledPalette();
  palette.m_vItem.resize(4);
  cFlowCommand shotKept = PaletteCommand(CMD_SHOT, {});
  shotKept.m_pEdShot->m_byItemPalette = 1;
  shotKept.m_pEdShot->m_nItem = 3;
  cFlowCommand shotCut = shotKept;
  shotCut.m_pEdShot->m_nItem = 4;
  // The stage palette is still the constructed stage's: one entry per list.
  cFlowCommand summon = PaletteCommand(CMD_SUMMON_CHARA, {0});
  summon.m_pEdShot->m_bySummonPalette = 1;
  summon.m_pEdShot->m_nSummon = 4;
  cFlowCommand getItem = PaletteCommand(CMD_GET_ITEM, {0, 3});
  palette.m_vChara[1].m_vFlow[0].m_vCommand = {shotKept, shotCut, summon, getItem};
  WriteListsAsTheyAre(palette, m_dir / "refs.cplt4");

  ASSERT_EQ(pltCommon.LoadFile(m_dir.Game("refs.cplt4").c_str()), 1);
  const cVector<cFlowCommand>& commands = pltCommon.m_vChara[1].m_vFlow[0].m_vCommand;
  // The shot reference to item 3 is kept, and the one to item 4 is reset to palette 0, item 0. The
  // summon index written as 4 reads back as 1, and the item command keeps its parameters.
  EXPECT_EQ(commands[0].m_pEdShot->m_byItemPalette, 1);
  EXPECT_EQ(commands[0].m_pEdShot->m_nItem, 3);
  EXPECT_EQ(commands[1].m_pEdShot->m_byItemPalette, 0);
  EXPECT_EQ(commands[1].m_pEdShot->m_nItem, 0);
  EXPECT_EQ(commands[2].m_pEdShot->m_nSummon, 1);
  EXPECT_EQ(commands[3].m_vParam, cVector<std::int32_t>({0, 3}));
}

TEST_F(PaletteTest, ADamagedPaletteFileFailsAndLeavesThePaletteWhole) {
  cPalette source = FilledPalette();
  const Bytes full = ReadBytes(Save(source, "full.cplt4"));
  pltCommon = FilledPalette();
  pltCommon.m_vChara[2].m_nMaxHP = 4321;
  const Bytes before = BodyOf(pltCommon);
  // Lengths 4 to 32 are tried one by one, then every 29th: 4, 5, ..., 31, 32, 61, 90 and so on,
  // below the full size.
  for (size_t cut = 4; cut < full.size(); cut += (cut < 32 ? 1 : 29)) {
    WriteBytes(m_dir / "cut.cplt4", Bytes(full.begin(), full.begin() + static_cast<long>(cut)));
    EXPECT_EQ(pltCommon.LoadFile(m_dir.Game("cut.cplt4").c_str()), 0) << cut;
    ASSERT_EQ(BodyOf(pltCommon), before) << cut;
  }
  // Bytes 12 to 15 are replaced by a negative value and by a very large one, and everything after
  // them is kept. Both files must fail without changing the palette.
  for (const std::int32_t count : {-1, 0x10000000}) {
    Bytes bad(full.begin(), full.begin() + 12);
    AppendInt32(bad, count);
    bad.insert(bad.end(), full.begin() + 16, full.end());
    WriteBytes(m_dir / "count.cplt4", bad);
    EXPECT_EQ(pltCommon.LoadFile(m_dir.Game("count.cplt4").c_str()), 0) << count;
    EXPECT_EQ(BodyOf(pltCommon), before);
  }
  // The failures only show as a return of 0 from LoadFile; none of them sets bFatalError.
  EXPECT_EQ(bFatalError, 0);
}

}  // namespace
