/*
 * Tests the repair step of flow commands. Validate checks database references against the counts
 * the test host reports, cuts or zero-pads parameter lists to the table's length, turns types past
 * the table into the set's none type, creates the blocks some types need and recomputes a sword's
 * time from its frames. Each fixture resets globals and builds m_scoped from m_host, so counts set
 * in m_host.m_anCount must be in place before Validate, ReadBody or BodyOf runs. The parameterised
 * cases run the same input through all three to show that reading and writing repair alike.
 * ValidateRefs is tested apart for palette references, both directly and through a nested flow of
 * an item flow change.
 */
#include <gtest/gtest.h>

#include "StageDataFixture.h"
#include "stagedata/CmdTable.h"
#include "stagedata/Flow.h"

using namespace stagedata_test;

namespace {

// Short names for the two command sets used throughout the case tables.
constexpr int CS = CMDSET_CHARA;
constexpr int IS = CMDSET_ITEM;

class CmdValidateTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGlobals(); }
  cTestHost m_host;
  // Declared after m_host because members are initialised in declaration order, so m_host already
  // exists when m_scoped is built from it.
  cScopedHost m_scoped{m_host};
};

// Builds a bare command holding exactly the given parameters; the set and type are narrowed to
// byte fields, so a type of -3 reaches Validate as a negative signed value.
cFlowCommand Command(int set, int type, std::vector<std::int32_t> params) {
  cFlowCommand command;
  command.m_byCmdSet = static_cast<std::uint8_t>(set);
  command.m_byType = static_cast<std::int8_t>(type);
  command.m_vParam.assign(params.begin(), params.end());
  return command;
}

// Copies the parameters into a std::vector so they compare directly with the plain vectors of the
// case tables.
std::vector<std::int32_t> Params(const cFlowCommand& command) {
  return {command.m_vParam.begin(), command.m_vParam.end()};
}

// One Validate case: a command of nSet and nType with params, the count nCount given to database,
// and the type and parameters expected afterwards.
struct PARAMCASE {
  const char* name;
  int nSet;
  int nType;
  std::vector<std::int32_t> params;
  eDatabase database;  // the database the case sizes
  int nCount;
  int nTypeAfter;
  std::vector<std::int32_t> after;
};

class CmdParamCheckTest : public CmdValidateTest, public ::testing::WithParamInterface<PARAMCASE> {};

TEST_P(CmdParamCheckTest, ReferencesAndCountsAreRepaired) {
  const PARAMCASE& c = GetParam();
  // Only the case's database is sized, before any command is built, so Validate, ReadBody and
  // BodyOf below all see the same count.
  m_host.m_anCount[c.database] = c.nCount;
  cFlowCommand command = Command(c.nSet, c.nType, c.params);
  command.Validate();
  EXPECT_EQ(command.m_byType, c.nTypeAfter);
  EXPECT_EQ(Params(command), c.after);

  // Reading and writing run the same check.
  cFlowCommand read;
  // No Validate call here: ReadBody of the command's bytes at the current format version must
  // already leave the parameters repaired.
  ASSERT_TRUE(ReadBody(read, CommandAt(kFormatVersion, c.nSet, c.nType, c.params)));
  EXPECT_EQ(Params(read), c.after);
  cFlowCommand written = Command(c.nSet, c.nType, c.params);
  // BodyOf is called only for its effect: writing repairs the command in place, so written's own
  // parameters change.
  BodyOf(written);
  EXPECT_EQ(Params(written), c.after);
}

// With 5 sheets, SheetOutOfRange turns sheet 5 into 1 and LastSheet keeps 4. The first parameter
// decides whether the sheet is checked, since kind 3 keeps 99. Anime sets fall back to 0 and
// animes to 1, even when the database is empty. Lists are cut (CMD_TURN keeps 1 of 3) or
// zero-padded (item type 4 gets 21 zeros). Types past either table or negative become the none
// type with no parameters, and set 7 is read as the item set.
INSTANTIATE_TEST_SUITE_P(
    Cases, CmdParamCheckTest,
    ::testing::Values(
        PARAMCASE{"SheetOutOfRange", CS, CMD_GRAPHIC, {4, 5, 7}, DB_BMP_CHARA_EXC, 5, CMD_GRAPHIC, {4, 1, 7}},
        PARAMCASE{"NegativeSheet", CS, CMD_GRAPHIC, {4, -1, 7}, DB_BMP_CHARA_EXC, 5, CMD_GRAPHIC, {4, 1, 7}},
        PARAMCASE{"LastSheet", CS, CMD_GRAPHIC, {4, 4, 7}, DB_BMP_CHARA_EXC, 5, CMD_GRAPHIC, {4, 4, 7}},
        PARAMCASE{"OtherGraphicKind", CS, CMD_GRAPHIC, {3, 99, 7}, DB_BMP_CHARA_EXC, 5, CMD_GRAPHIC, {3, 99, 7}},
        PARAMCASE{"AnimeSetOutOfRange", CS, CMD_ANIME_SET, {5}, DB_ANIME_SET, 5, CMD_ANIME_SET, {0}},
        PARAMCASE{"AnimeSetOfEmptyDatabase", CS, CMD_ANIME_SET, {0}, DB_ANIME_SET, 0, CMD_ANIME_SET, {0}},
        PARAMCASE{"AnimeOutOfRange", CS, CMD_ANIME, {5, 1}, DB_ANIME, 5, CMD_ANIME, {1, 1}},
        PARAMCASE{"AnimeOfEmptyDatabase", CS, CMD_ANIME, {0, 1}, DB_ANIME, 0, CMD_ANIME, {1, 1}},
        PARAMCASE{"LastAnime", CS, CMD_ANIME, {4, 1}, DB_ANIME, 5, CMD_ANIME, {4, 1}},
        PARAMCASE{"EffectOutOfRange", CS, CMD_EFFECT, {-1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, DB_EFFECT, 5, CMD_EFFECT,
                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        PARAMCASE{"CharaEffectOutOfRange", CS, CMD_CHARA_EFFECT, {5, 0, 0}, DB_CHARA_EFFECT, 5, CMD_CHARA_EFFECT,
                  {1, 0, 0}},
        PARAMCASE{"ScrEffectOutOfRange", CS, CMD_SCR_EFFECT, {9, 0, 0}, DB_SCR_EFFECT, 5, CMD_SCR_EFFECT, {1, 0, 0}},
        PARAMCASE{"PictureOutOfRange", CS, CMD_PICTURE, {5}, DB_PICTURE, 5, CMD_PICTURE,
                  {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        PARAMCASE{"SoundOutOfRange", CS, CMD_SOUND, {5}, DB_SOUND, 5, CMD_SOUND, {1}},
        PARAMCASE{"BgmOutOfRange", CS, CMD_BGM, {5, 0}, DB_BGM, 5, CMD_BGM, {1, 0}},
        PARAMCASE{"BgmInRange", CS, CMD_BGM, {0, 0}, DB_BGM, 5, CMD_BGM, {0, 0}},
        PARAMCASE{"ItemSheetOutOfRange", IS, 11, {4, 5, 7}, DB_BMP_CHARA_EXC, 5, 11, {4, 1, 7}},
        PARAMCASE{"ItemAnimeSetOutOfRange", IS, 12, {5}, DB_ANIME_SET, 5, 12, {0}},
        PARAMCASE{"ItemAnimeOutOfRange", IS, 13, {5, 1}, DB_ANIME, 5, 13, {1, 1}},
        PARAMCASE{"ItemEffectOutOfRange", IS, 14, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0}, DB_EFFECT, 5, 14,
                  {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        PARAMCASE{"ItemCharaEffectOutOfRange", IS, 15, {5, 0, 0}, DB_CHARA_EFFECT, 5, 15, {1, 0, 0}},
        PARAMCASE{"ItemScrEffectOutOfRange", IS, 16, {5, 0, 0}, DB_SCR_EFFECT, 5, 16, {1, 0, 0}},
        PARAMCASE{"ItemPictureOutOfRange", IS, 17, {5}, DB_PICTURE, 5, 17,
                  {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        PARAMCASE{"ItemSoundOutOfRange", IS, 20, {5}, DB_SOUND, 5, 20, {1}},
        PARAMCASE{"ItemBgmOutOfRange", IS, 21, {5, 0}, DB_BGM, 5, 21, {1, 0}},
        PARAMCASE{"ItemGetItemHasNoDatabase", IS, 10, {0, 999}, DB_SOUND, 0, 10, {0, 999}},
        PARAMCASE{"ScreenColourHasNoDatabase", CS, CMD_SCREEN_COLOR, {9, 9, 9, 9, 9, 9, 9, 9}, DB_PICTURE, 0,
                  CMD_SCREEN_COLOR, {9, 9, 9, 9, 9, 9, 9, 9}},
        PARAMCASE{"TooManyParametersCut", CS, CMD_TURN, {1, 2, 3}, DB_ANIME, 3, CMD_TURN, {1}},
        PARAMCASE{"MissingParametersAdded", IS, 4, {}, DB_ANIME, 3, 4, std::vector<std::int32_t>(21, 0)},
        PARAMCASE{"CharaTypePastTheTable", CS, 40, {1, 2}, DB_ANIME, 3, CMD_NONE, {}},
        PARAMCASE{"NegativeCharaType", CS, -3, {1}, DB_ANIME, 3, CMD_NONE, {}},
        PARAMCASE{"ItemTypePastTheTable", IS, 25, {1, 2}, DB_ANIME, 3, ITEMCMD_NONE, {}},
        PARAMCASE{"AnyOtherSetIsTheItemSet", 7, 1, {3, 4, 5}, DB_ANIME, 3, ITEMCMD_FLOW_CHANGE, {3, 4}}),
    [](const auto& info) { return info.param.name; });

// With 5 animes, -1 and 5 become 0 while 1, 2 and 4 stay. With 2 sounds only 0 and 1 survive, so 2
// and 4 also become 0.
TEST_F(CmdValidateTest, AnimeAndSoundOutsideTheirDatabasesBecomeNone) {
  m_host.m_anCount[DB_ANIME] = 5;
  m_host.m_anCount[DB_SOUND] = 2;
  for (const auto& [index, anime, sound] : {std::tuple{-1, 0, 0}, std::tuple{0, 0, 0}, std::tuple{1, 1, 1},
                                           std::tuple{2, 2, 0}, std::tuple{4, 4, 0}, std::tuple{5, 0, 0}}) {
    cFlowCommand command = Command(CS, CMD_WAIT, {});
    // The index is narrowed to the int16 fields, so -1 reaches Validate as a negative value.
    command.m_nAnime = static_cast<std::int16_t>(index);
    command.m_nSound = static_cast<std::int16_t>(index);
    command.Validate();
    EXPECT_EQ(command.m_nAnime, anime) << index;
    EXPECT_EQ(command.m_nSound, sound) << index;
  }
}

// Validate replaces m_nTime, seeded with 1234 so a stale value would show, with the sum of the
// sword type's frames, capped at 9999 after each addition: 9999 + 1 stays 9999, then -5 gives
// 9994. A frame of 70000 counts as 4464, which is 70000 - 65536. A type past the database falls
// back to 0, and with no sword types the time is 0.
TEST_F(CmdValidateTest, ASwordLastsAsLongAsItsFrames) {
  struct CASE {
    const char* name;
    int nSwordTypes;
    int nSwordType;
    cVector<std::int32_t> frames;  // of the sword type used
    int nSwordTypeAfter;
    int nTime;
  };
  const CASE cases[] = {
      {"Sum", 3, 2, {10, 20}, 2, 30},
      {"CappedAt9999", 3, 1, {5000, 6000}, 1, 9999},
      {"CappedAfterEveryAddition", 3, 1, {9999, 1, -5}, 1, 9994},
      {"SixteenBitDurations", 3, 1, {70000}, 1, 4464},
      {"OutOfRangeTakesTypeZero", 3, 3, {7}, 0, 7},
      {"EmptyDatabase", 0, 1, {7}, 0, 0},
      {"NoFrames", 3, 1, {}, 1, 0},
  };
  for (const CASE& c : cases) {
    m_host.m_anCount[DB_SWORD_TYPE] = c.nSwordTypes;
    // Every sword type holds the same frames, so the fallback to type 0 still sums c.frames.
    m_host.m_vSwordFrames = {c.frames, c.frames, c.frames};
    cFlowCommand command = Command(CS, CMD_SWORD, {});
    // The sword type is kept in the shot block's m_byMoveType, so the block must exist before it
    // is set.
    MakeEdShot(command.m_pEdShot);
    command.m_pEdShot->m_byMoveType = static_cast<std::uint8_t>(c.nSwordType);
    command.m_nTime = 1234;
    command.Validate();
    EXPECT_EQ(command.m_pEdShot->m_byMoveType, c.nSwordTypeAfter) << c.name;
    EXPECT_EQ(command.m_nTime, c.nTime) << c.name;
  }
}

// Every chara type starts with no blocks. Types CMD_MOVE_LINE to CMD_MOVE_CANCEL, jump and warp
// gain a move block, and CMD_SHOT to CMD_SUMMON_ITEM gain a shot block. None gains a condition
// list, and item type 5 gains a move block as well.
TEST_F(CmdValidateTest, CommandsThatNeedABlockAreGivenOne) {
  for (int type = 0; type < CHARA_CMD_COUNT; ++type) {
    cFlowCommand command = Command(CS, type, {});
    command.Validate();
    const bool move = (type >= CMD_MOVE_LINE && type <= CMD_MOVE_CANCEL) || type == CMD_JUMP || type == CMD_WARP;
    const bool shot = type >= CMD_SHOT && type <= CMD_SUMMON_ITEM;
    EXPECT_EQ(static_cast<bool>(command.m_pEdMove), move) << type;
    EXPECT_EQ(static_cast<bool>(command.m_pEdShot), shot) << type;
    EXPECT_FALSE(command.m_pCondList) << type;
  }
  cFlowCommand warp = Command(IS, 5, {});
  warp.Validate();
  EXPECT_TRUE(warp.m_pEdMove);
}

// The check reaches commands inside nested flows: with 2 animes the inner index 9 falls back to 1,
// and its three parameters are cut to the table's two.
TEST_F(CmdValidateTest, NestedFlowsAreCheckedWithTheirCommand) {
  m_host.m_anCount[DB_ANIME] = 2;
  cFlowCommand change = Command(IS, ITEMCMD_FLOW_CHANGE, {0, 0});
  cFlow nested;
  nested.m_vCommand = {Command(CS, CMD_ANIME, {9, 0, 0})};
  change.m_vFlow = {nested};
  change.Validate();
  EXPECT_EQ(Params(change.m_vFlow[0].m_vCommand[0]), (std::vector<std::int32_t>{1, 0}));
}

// Before the palettes are loaded every list holds its one default record, so only index 0 is
// valid in either palette.
struct REFCASE {
  const char* name;
  int nSet;
  int nType;
  std::vector<std::int32_t> params;
  int nPalette;  // shot: field 53, summon: field 58
  int nIndex;    // shot: field 54, summon: field 59
  std::vector<std::int32_t> paramsAfter;
  int nPaletteAfter;
  int nIndexAfter;
};

class CmdRefCheckTest : public CmdValidateTest, public ::testing::WithParamInterface<REFCASE> {};

// Validate first creates any shot block, then the case's palette and index are written into it,
// using the summon fields from CMD_SUMMON_BLOCK on and the item fields below. ValidateRefs then
// runs once on the command and once through a flow change holding a copy, and both must give the
// same result.
TEST_P(CmdRefCheckTest, PaletteReferencesAreRepaired) {
  const REFCASE& c = GetParam();
  cFlowCommand command = Command(c.nSet, c.nType, c.params);
  command.Validate();
  if (command.m_pEdShot) {
    const bool summon = c.nType >= CMD_SUMMON_BLOCK;
    (summon ? command.m_pEdShot->m_bySummonPalette : command.m_pEdShot->m_byItemPalette) =
        static_cast<std::uint8_t>(c.nPalette);
    (summon ? command.m_pEdShot->m_nSummon : command.m_pEdShot->m_nItem) = static_cast<std::int16_t>(c.nIndex);
  }
  // Nested in an item's flow change, the check reaches it too.
  cFlowCommand change = Command(IS, ITEMCMD_FLOW_CHANGE, {0, 0});
  cFlow flow;
  // The flow holds a copy of command taken before any ValidateRefs call, so the nested check
  // starts from the same unrepaired values.
  flow.m_vCommand = {command};
  change.m_vFlow = {flow};
  // The first pass repairs command directly; the second calls ValidateRefs on the outer change and
  // inspects the copy inside it.
  for (cFlowCommand* checked : {&command, &change.m_vFlow[0].m_vCommand[0]}) {
    if (checked == &command) {
      command.ValidateRefs();
    } else {
      change.ValidateRefs();
    }
    EXPECT_EQ(Params(*checked), c.paramsAfter);
    if (checked->m_pEdShot) {
      const bool summon = c.nType >= CMD_SUMMON_BLOCK;
      EXPECT_EQ(summon ? checked->m_pEdShot->m_bySummonPalette : checked->m_pEdShot->m_byItemPalette, c.nPaletteAfter);
      EXPECT_EQ(summon ? checked->m_pEdShot->m_nSummon : checked->m_pEdShot->m_nItem, c.nIndexAfter);
    }
  }
}

// Item palettes 1 and 2 with a nonzero index reset to palette 0 and index 0, while palette 3 is
// left alone. Summons keep their palette and fall back to index 1, but index 0 stays. A gotten
// item's second parameter falls back to 1 under palettes 0 and 1 (5 becomes 1) and is untouched
// under 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CmdRefCheckTest,
    ::testing::Values(
        REFCASE{"ShotItemOfCommonPalette", CS, CMD_SHOT, {}, 1, 4, {}, 0, 0},
        REFCASE{"ShotItemOfStagePalette", CS, CMD_SHOT, {}, 2, 1, {}, 0, 0},
        REFCASE{"ShotItemZero", CS, CMD_SHOT, {}, 2, 0, {}, 2, 0},
        REFCASE{"ShotItemOfNoPalette", CS, CMD_SHOT, {}, 3, 9, {}, 3, 9},
        REFCASE{"SwordItemNegative", CS, CMD_SWORD, {}, 1, -1, {}, 0, 0},
        REFCASE{"SummonedStageChara", CS, CMD_SUMMON_CHARA, {0}, 1, 4, {0}, 1, 1},
        REFCASE{"SummonedCommonBlock", CS, CMD_SUMMON_BLOCK, {0}, 0, 3, {0}, 0, 1},
        REFCASE{"SummonedBlockZero", CS, CMD_SUMMON_BLOCK, {0}, 0, 0, {0}, 0, 0},
        REFCASE{"SummonedItemOfNoPalette", CS, CMD_SUMMON_ITEM, {}, 2, 9, {}, 2, 9},
        REFCASE{"GottenCommonItem", CS, CMD_GET_ITEM, {0, 5}, 0, 0, {0, 1}, 0, 0},
        REFCASE{"GottenStageItemZero", CS, CMD_GET_ITEM, {1, 0}, 0, 0, {1, 0}, 0, 0},
        REFCASE{"GottenItemOfNoPalette", CS, CMD_GET_ITEM, {2, 7}, 0, 0, {2, 7}, 0, 0},
        REFCASE{"ItemGottenStageItem", IS, 10, {1, 3}, 0, 0, {1, 1}, 0, 0}),
    [](const auto& info) { return info.param.name; });

}  // namespace
