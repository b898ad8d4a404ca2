/*
 * Tests how ReadBody turns commands stored by older file versions into their present form. Each
 * test builds the stored bytes with CommandAt for a version, a command set, a type and parameters,
 * with extra blocks from BodyAt where needed. It then reads them back into a cFlowCommand as that
 * version and compares the type, the parameters and the attached move, shot or condition blocks.
 * Every parameterised case also requires that the global bFatalError stays 0, including files
 * whose parameter lists are too short.
 */
#include <gtest/gtest.h>

#include "StageDataFixture.h"
#include "stagedata/CmdTable.h"
#include "stagedata/FlowCommand.h"

using namespace stagedata_test;

namespace {

class CmdRepairTest : public cStageDataTest {};

// nSet picks the chara or item command set. nType and stored are what the file holds; nTypeRead
// and read are what the command holds after reading.
struct REPAIRCASE {
  const char* name;
  std::int32_t nVersion;
  int nSet;
  int nType;  // as stored
  std::vector<std::int32_t> stored;
  int nTypeRead;
  std::vector<std::int32_t> read;
};

class CmdParamRepairTest : public CmdRepairTest, public ::testing::WithParamInterface<REPAIRCASE> {};

TEST_P(CmdParamRepairTest, OlderCommandsEndWithTheirPresentTypeAndParameters) {
  const REPAIRCASE& c = GetParam();
  cFlowCommand command;
  ASSERT_TRUE(ReadBody(command, CommandAt(c.nVersion, c.nSet, c.nType, c.stored), c.nVersion));
  // In ArrangeFrom725, for example, type 37 is read as 38 and the parameters {5, 3, ...} as {11,
  // 6, ...}, while ArrangeFrom725Past14 turns the second value 14 into 22.
  EXPECT_EQ(command.m_byType, c.nTypeRead);
  EXPECT_EQ(std::vector<std::int32_t>(command.m_vParam.begin(), command.m_vParam.end()), c.read);
  // bFatalError is global state that the fixture checks after each read, so a repair step that
  // fails on a damaged file shows here and not as a crash.
  EXPECT_EQ(bFatalError, 0);
}

// These short aliases keep the case table narrow; the item set's type numbers differ from the
// chara set's for the same command.
constexpr int C = CMDSET_CHARA;
constexpr int I = CMDSET_ITEM;
const std::vector<std::int32_t> k25Zeros(25, 0);
// Both vectors hold 25 values. From index 7 on, read holds each stored value one place higher and
// drops the stored 24, and indexes 5 and 6 read 6 and 5.
const std::vector<std::int32_t> kStatusFrom972 = {2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                                  13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
const std::vector<std::int32_t> kStatusAt991 = {2, 1, 2, 3, 4, 6, 5, 6, 7, 8, 9, 10, 11,
                                                12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};

// Returns a copy of values with each listed index set to its value, applied in order, so a later
// pair for the same index wins.
std::vector<std::int32_t> With(std::vector<std::int32_t> values, std::initializer_list<std::pair<int, int>> changes) {
  for (const auto& [index, value] : changes) values[static_cast<size_t>(index)] = value;
  return values;
}

// Each case follows one command through every step that its version and type take; types
// below 734 are stored one lower from 24 on.
INSTANTIATE_TEST_SUITE_P(
    Cases, CmdParamRepairTest,
    ::testing::Values(
        REPAIRCASE{"MessageFrom540", 540, C, 19, {7, 1, 2, 3, 4, 5, 6, 7, 8, 9},
                   19, {7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0}},
        REPAIRCASE{"MessageFrom545", 545, C, 19, {0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 5, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9},
                   19, {0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 1, 0, 0, 0, 1, 0, 1, 0, 9, 0, 0}},
        REPAIRCASE{"MessageFrom890", 890, C, 19, {8, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9},
                   19, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0}},
        REPAIRCASE{"ScreenEffectRenumbered", 700, C, 30, {2, 3, 4}, 31, {2, 3, 4}},
        REPAIRCASE{"Status2KeepsItsNumber", 700, C, 23, {1, 2, 3, 4, 5, 6}, 23, {1, 2, 3, 4, 5, 0}},
        REPAIRCASE{"ArrangeFrom725", 725, C, 37, {5, 3, 7, 8, 9}, 38, {11, 6, 7, 8, 9}},
        REPAIRCASE{"ArrangeFrom725Past14", 725, C, 37, {5, 14, 7, 8, 9}, 38, {11, 22, 7, 8, 9}},
        REPAIRCASE{"ArrangeOfALaterTypeFrom733", 733, C, 37, {24, 1, 0, 0, 0}, 38, {25, 1, 0, 0, 0}},
        REPAIRCASE{"LoopFrom733IsNoArrange", 733, C, 38, {24, 5}, 39, {24, 5}},
        REPAIRCASE{"ArrangeFrom897", 897, C, 38, {32, 0, 0, 0, 0}, 38, {32, 1, 0, 0, 0}},
        REPAIRCASE{"ArrangeBy2From898", 898, C, 38, {22, 0, 0, 0, 0}, 38, {22, 2, 0, 0, 0}},
        REPAIRCASE{"ArrangeNegativeFrom898", 898, C, 38, {13, -1, 0, 0, 0}, 38, {13, -1, 0, 0, 0}},
        REPAIRCASE{"Arrange29From898", 898, C, 38, {29, 0, 0, 0, 0}, 38, {29, 1, 0, 0, 0}},
        REPAIRCASE{"Arrange11Past14From898", 898, C, 38, {11, 14, 0, 0, 0}, 38, {11, 15, 0, 0, 0}},
        REPAIRCASE{"Arrange11Below14From898", 898, C, 38, {11, 13, 0, 0, 0}, 38, {11, 13, 0, 0, 0}},
        REPAIRCASE{"StatusFrom167", 167, C, 22, {0, 0, 0, 0, 10, 0, 2, 0, 0, 0, 0, 0, 0, 10},
                   22, {0, 0, 0, 0, 14, 1, 0, 2, 0, 0, 0, 0, 0, 0, 14, 1, 0, 0, 0, 0, 0, 0, 2, 0, 0}},
        REPAIRCASE{"StatusFrom972", 972, C, 22, kStatusFrom972, 22, kStatusAt991},
        REPAIRCASE{"ItemStatusFrom972", 972, I, 7, kStatusFrom972, 7, kStatusAt991},
        REPAIRCASE{"StatusFrom983", 983, C, 22, With(k25Zeros, {{7, 4}}),
                   22, With(k25Zeros, {{5, 1}, {7, 4}, {15, 1}})},
        REPAIRCASE{"StatusFrom984", 984, C, 22, k25Zeros, 22, With(k25Zeros, {{5, 1}, {15, 1}})},
        REPAIRCASE{"StatusFrom985", 985, C, 22, k25Zeros, 22, k25Zeros},
        REPAIRCASE{"TargetFrom188", 188, C, 21, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                   21, {0, 1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 0, 1, 12, 13, 0, 0}},
        REPAIRCASE{"PictureFrom193", 193, C, 31, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                   32, {1, 2, 3, 4, 5, 6, 1, 7, 8, 9, 10, 0, 0, 0, 0, 15}},
        REPAIRCASE{"EffectFrom890", 890, C, 29, {1, 4, 2, 3, 4, 5, 6, 7, 8, 9}, 29, {1, 5, 2, 3, 4, 5, 1, 6, 7, 8}},
        REPAIRCASE{"CharaEffectFrom194", 194, C, 29, {7, 8}, 30, {7, 0, 8}},
        REPAIRCASE{"SummonCharaFrom202", 202, C, 14, {1, 2, 3}, 14, {0}},
        REPAIRCASE{"SummonItemFrom202", 202, C, 15, {1, 2}, 15, {}},
        REPAIRCASE{"SummonBlockFrom982", 982, C, 13, {5}, 13, {0}},
        REPAIRCASE{"SummonBlockFrom983", 983, C, 13, {5}, 13, {5}},
        REPAIRCASE{"FlowOperationFrom202", 202, C, 16, {1, 2, 3}, 16, {1, 2, 3, 0, 0}},
        REPAIRCASE{"Status2From209", 209, C, 23, {1, 6, 3, 4, 5, 6}, 23, {1, 7, 3, 4, 5, 0}},
        REPAIRCASE{"Status2Target2From209", 209, C, 23, {2, 6, 3, 4, 5, 6}, 23, {5, 6, 3, 4, 5, 0}},
        REPAIRCASE{"GraphicFrom218", 218, C, 25, {3, 118, 5}, 26, {3, 119, 5}},
        REPAIRCASE{"GraphicCappedFrom218", 218, C, 25, {3, 119, 5}, 26, {3, 119, 5}},
        REPAIRCASE{"OtherGraphicFrom218", 218, C, 25, {2, 118, 5}, 26, {2, 118, 5}},
        REPAIRCASE{"StageClearFrom143", 143, C, 17, {2, 1, 2, 3, 4, 5, 6, 7}, 17, {3, 1, 2, 3, 4, 5, 6, 7, 0, 0, 1}},
        REPAIRCASE{"ItemStageClearFrom143", 143, I, 2, {2, 1, 2, 3, 4, 5, 6, 7}, 2, {3, 1, 2, 3, 4, 5, 6, 7, 0, 0, 1}},
        REPAIRCASE{"StageClearFrom944", 944, C, 17, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0},
                   17, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}},
        REPAIRCASE{"BgmFrom165", 165, C, 35, {4}, 36, {4, 1}},
        REPAIRCASE{"TurnFrom766", 766, C, 9, {5}, 9, {11}},
        REPAIRCASE{"TurnLeftFrom766", 766, C, 9, {3}, 9, {3}},
        REPAIRCASE{"AnimeFrom878", 878, C, 28, {3}, 28, {3, 0}},
        REPAIRCASE{"VanishFrom970", 970, C, 24, {1, 2, 3, 4}, 24, {1, 2, 3, 0}},
        REPAIRCASE{"WarpFrom970", 970, C, 20, {7}, 20, {0}},
        REPAIRCASE{"FlowChangeFrom970", 970, I, 1, {1, 2, 3}, 1, {1, 2}},
        REPAIRCASE{"FlowChangeFrom971", 971, I, 1, {1, 2, 3, 4, 5}, 1, {1, 2}},
        REPAIRCASE{"FlowChangeFrom972", 972, I, 1, {1, 2}, 1, {1, 2}},
        REPAIRCASE{"ItemGetItemRenumbered", 700, I, 9, {0, 3}, 10, {0, 3}},
        REPAIRCASE{"ItemStatus2KeepsItsNumber", 700, I, 8, {1, 2, 3, 4, 5, 6}, 8, {1, 2, 3, 4, 5, 0}},
        REPAIRCASE{"ItemArrangeFrom733", 733, I, 22, {24, 1, 0, 0, 0}, 23, {25, 1, 0, 0, 0}},
        // Damaged files: steps whose parameters are missing are skipped.
        REPAIRCASE{"ShortStatus2From209", 209, C, 23, {1}, 23, {1, 0, 0, 0, 0, 0}},
        REPAIRCASE{"ShortArrangeFrom726", 726, C, 37, {11}, 38, {11, 0, 0, 0, 0}},
        REPAIRCASE{"ShortStatusFrom983", 983, C, 22, {2, 0, 0}, 22, With(k25Zeros, {{0, 2}})},
        REPAIRCASE{"ShortTurnFrom766", 766, C, 9, {}, 9, {0}},
        REPAIRCASE{"TypeRenumberedPastTheTable", 700, C, 39, {1, 2}, 0, {}}),
    [](const auto& info) { return info.param.name; });

// Below version 764 a flow operation gains a condition list that exists but is disabled and empty.
// Its five stored values are also cut back: at 202 to {1, 2, 3, 0, 0} and at 763 to {1, 2, 3, 4,
// 0}.
TEST_F(CmdRepairTest, FlowOperationsGetADisabledConditionBlockBelow764) {
  for (const auto& [version, params] : {std::pair{202, cVector<std::int32_t>{1, 2, 3, 0, 0}},
                                        std::pair{763, cVector<std::int32_t>{1, 2, 3, 4, 0}}}) {
    cFlowCommand command;
    ASSERT_TRUE(ReadBody(command, CommandAt(version, C, CMD_FLOW_OPERATION, {1, 2, 3, 4, 5}), version));
    ASSERT_TRUE(command.m_pCondList) << version;
    EXPECT_EQ(command.m_pCondList->m_byEnabled, 0);
    EXPECT_TRUE(command.m_pCondList->m_vCondition.empty());
    EXPECT_EQ(command.m_vParam, params) << version;
  }
  cFlowCommand wait;
  // A wait command read at the same version gets no condition list, so the added block is limited
  // to flow operations.
  ASSERT_TRUE(ReadBody(wait, CommandAt(763, C, CMD_WAIT, {}), 763));
  EXPECT_FALSE(wait.m_pCondList);
}

TEST_F(CmdRepairTest, ShotGraphicsMoveUpBelow220) {
  // Each tuple is {version, stored graphic, expected graphic}: at 219, 118 becomes 119 and 119
  // stays 119; from 220 the stored value is kept.
  for (const auto& [version, stored, read] :
       {std::tuple{219, 118, 119}, std::tuple{219, 119, 119}, std::tuple{220, 118, 118}}) {
    std::vector<double> shot = Defaults(kEdShotFields);
    // Field 19 of the shot block is the value read back as m_nGraphic.
    shot[19] = stored;
    cFlowCommand command;
    const Bytes body = CommandAt(version, C, CMD_SHOT, {}, {}, BodyAt(kEdShotFields, version, shot));
    ASSERT_TRUE(ReadBody(command, body, version));
    ASSERT_TRUE(command.m_pEdShot);
    EXPECT_EQ(command.m_pEdShot->m_nGraphic, read) << version << " " << stored;
  }
  // Without its block the step has nothing to change; the check then gives the command one.
  cFlowCommand bare;
  // This shot has no stored shot block, yet after reading it has one whose graphic is 0.
  ASSERT_TRUE(ReadBody(bare, CommandAt(219, C, CMD_SHOT, {}), 219));
  ASSERT_TRUE(bare.m_pEdShot);
  EXPECT_EQ(bare.m_pEdShot->m_nGraphic, 0);
}

TEST_F(CmdRepairTest, MovementBlocksOfChargesAndWarpsAreRepaired) {
  struct CASE {
    std::int32_t nVersion;
    int nSet;
    int nType;
    int nDestMode;
    // expected
    int nAngle, nAnglePerClone, nSetting5, nDestModeRead, nSetting6, nSetting14;
  };
  // Charges below 514 lose their angle values (30 and 5 become 0) and get a mirror setting of 1.
  // Warps at 766 map destination mode 2 to 5, and mode 4 of item type 5 to 7, and set both aim
  // settings to 1 and the reference point to 2. At 891 only the reference point is set, and at 892
  // nothing changes. A line move at 513 is left alone.
  const CASE cases[] = {
      {513, C, CMD_MOVE_CHARGE, 0, 0, 0, 1, 0, 0, 0},  {514, C, CMD_MOVE_CHARGE, 0, 30, 5, 0, 0, 0, 0},
      {766, C, CMD_WARP, 2, 30, 5, 0, 5, 1, 2},        {766, C, CMD_WARP, 1, 30, 5, 0, 1, 1, 2},
      {766, I, 5, 4, 30, 5, 0, 7, 1, 2},               {891, C, CMD_WARP, 2, 30, 5, 0, 2, 0, 2},
      {892, C, CMD_WARP, 2, 30, 5, 0, 2, 0, 0},        {513, C, CMD_MOVE_LINE, 0, 30, 5, 0, 0, 0, 0},
  };
  for (const CASE& c : cases) {
    std::vector<double> move = Defaults(kEdMoveFields);
    // Fields 0, 2 and 3 hold the destination mode, the angle and the angle per clone. The listed
    // fields are zeroed so that any 1 or 2 read back in the other settings comes from a repair
    // step.
    move[0] = c.nDestMode;
    move[2] = 30;
    move[3] = 5;
    move[4] = move[5] = move[6] = move[13] = 0;
    cFlowCommand command;
    ASSERT_TRUE(ReadBody(command, CommandAt(c.nVersion, c.nSet, c.nType, {}, BodyAt(kEdMoveFields, c.nVersion, move)),
                         c.nVersion));
    ASSERT_TRUE(command.m_pEdMove);
    const cEdMove& m = *command.m_pEdMove;
    EXPECT_EQ(m.m_nAngle, c.nAngle) << c.nVersion << " type " << c.nType;
    EXPECT_EQ(m.m_nAnglePerClone, c.nAnglePerClone) << c.nVersion << " type " << c.nType;
    EXPECT_EQ(m.m_byMirrorAngle, c.nSetting5) << c.nVersion << " type " << c.nType;
    EXPECT_EQ(m.m_byDestMode, c.nDestModeRead) << c.nVersion << " type " << c.nType;
    EXPECT_EQ(m.m_byAimX, c.nSetting6) << c.nVersion << " type " << c.nType;
    EXPECT_EQ(m.m_byAimY, c.nSetting6) << c.nVersion << " type " << c.nType;
    EXPECT_EQ(m.m_byRefPoint, c.nSetting14) << c.nVersion << " type " << c.nType;
  }
}

TEST_F(CmdRepairTest, ShiftParamsUpDropsTheLastValueAndKeepsTheFirst) {
  cFlowCommand command;
  command.m_vParam = {0, 1, 2, 3, 4, 5, 6, 7};
  command.ShiftParamsUp(5);
  // ShiftParamsUp(5) copies the value at index 5 into index 6, moves the later values up one place
  // and drops the last one, so the size stays 8.
  EXPECT_EQ(command.m_vParam, cVector<std::int32_t>({0, 1, 2, 3, 4, 5, 5, 6}));
  command.ShiftParamsUp(7);
  command.ShiftParamsUp(20);
  command.ShiftParamsUp(-3);
  // Starting from {0,1,2,3,4,5,5,6}, the three calls with 7, 20 and -3 together change the vector
  // only by one shift from index 0, and none of them sets bFatalError.
  EXPECT_EQ(command.m_vParam, cVector<std::int32_t>({0, 0, 1, 2, 3, 4, 5, 5}));
  EXPECT_EQ(bFatalError, 0);
}

}  // namespace
