/*
 * Tests reading, version repair and writing of conditions, condition lists and key steps. Bodies
 * are built per version with BodyAt, read with ReadBody and compared as field values through
 * ValuesOf and BodyOf, so each check sees a condition after every repair its version goes through.
 * Condition lists hold conditions in the file only from version 766 but are always written with
 * their list. Key steps keep the states they hold when the file gives none.
 */
#include <gtest/gtest.h>

#include <map>

#include "StageDataFixture.h"
#include "stagedata/CondList.h"
#include "stagedata/Condition.h"
#include "stagedata/KeyCondition.h"

using namespace stagedata_test;
using testing_support::Hex;
using testing_support::ToHex;

namespace {

class ConditionTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGlobals(); }
};

// Field number (from 1) to value; the others 0.
using FIELDVALUES = std::map<int, int>;

// Expands a sparse field map into one value per entry of kConditionFields; field numbers start at
// 1, so field 1 lands at index 0.
std::vector<double> Spread(const FIELDVALUES& values) {
  std::vector<double> all(kConditionFields.size(), 0);
  for (const auto& [field, value] : values) all[static_cast<size_t>(field - 1)] = value;
  return all;
}

struct CONDREPAIRCASE {
  const char* name;
  std::int32_t nVersion;
  // Fields that differ from 0, as written at nVersion.
  FIELDVALUES stored;
  FIELDVALUES read;  // fields that differ from 0 after reading
};

class ConditionRepairTest : public ConditionTest, public ::testing::WithParamInterface<CONDREPAIRCASE> {};

// Kind4Below160Stays, read at 159, passes every later step unchanged except that the flow-variable
// step sets fields 10 and 16 to 1. StatusRowsFrom167 moves row 10 to 11, 12 and finally 14, in
// both fields 6 and 13. From 985 on, nothing is changed.
TEST_P(ConditionRepairTest, OlderConditionsAreBroughtToTheirPresentMeaning) {
  const CONDREPAIRCASE& c = GetParam();
  cCondition condition;
  // BodyAt lays out only the fields nVersion stored, so the read goes through that version's
  // repairs before BodyOf writes the result.
  ASSERT_TRUE(ReadBody(condition, BodyAt(kConditionFields, c.nVersion, Spread(c.stored)), c.nVersion));
  EXPECT_EQ(ValuesOf(kConditionFields, BodyOf(condition)), Spread(c.read));
}

// Each case follows one condition through every step its version takes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionRepairTest,
    ::testing::Values(
        // The new kind 7 (distance) then takes the distance repairs of 657 to 746.
        CONDREPAIRCASE{"Kind5Below160Becomes7", 159, {{1, 5}, {6, 3}}, {{1, 7}, {6, 3}, {11, 1}, {12, 1}}},
        CONDREPAIRCASE{"Kind4Below160Stays", 159, {{1, 4}, {5, 1}}, {{1, 4}, {5, 1}, {10, 1}, {16, 1}}},
        CONDREPAIRCASE{"Kind5From160Stays", 160, {{1, 5}}, {{1, 5}}},
        CONDREPAIRCASE{"State2OperatorInvertedBelow161", 160, {{1, 6}, {6, 2}, {17, 3}}, {{1, 6}, {6, 2}, {17, 2}}},
        CONDREPAIRCASE{"State2OperatorKeptFrom161", 161, {{1, 6}, {6, 2}, {17, 3}}, {{1, 6}, {6, 2}, {17, 3}}},
        CONDREPAIRCASE{"OtherStateOperatorKept", 160, {{1, 6}, {6, 1}, {17, 1}}, {{1, 6}, {6, 1}, {17, 1}}},
        // 168: 10 -> 11; 203: -> 12; 883: -> 14; 984/985: flow variables 1.
        CONDREPAIRCASE{"StatusRowsFrom167", 167, {{1, 4}, {6, 10}, {11, 2}, {13, 10}},
                   {{1, 4}, {6, 14}, {10, 1}, {11, 2}, {13, 14}, {16, 1}}},
        // Subject 2 shifts no rows; 767 moves the subject to 5, which 883 skips too.
        CONDREPAIRCASE{"TargetSubjectFrom167", 167, {{1, 4}, {5, 2}, {6, 10}}, {{1, 4}, {5, 5}, {6, 10}, {10, 1}, {16, 1}}},
        CONDREPAIRCASE{"StatusRowsFrom202", 202, {{1, 4}, {6, 5}}, {{1, 4}, {6, 8}, {10, 1}, {16, 1}}},
        CONDREPAIRCASE{"StatusRowsBelowFiveFrom202", 202, {{1, 4}, {6, 4}}, {{1, 4}, {6, 4}, {10, 1}, {16, 1}}},
        CONDREPAIRCASE{"SwitchRowsFrom209", 209, {{1, 5}, {6, 6}}, {{1, 5}, {6, 7}}},
        CONDREPAIRCASE{"SwitchRowsOfSubject2From209", 209, {{1, 5}, {5, 2}, {6, 6}}, {{1, 5}, {5, 5}, {6, 6}}},
        CONDREPAIRCASE{"DistanceFrom656", 656, {{1, 7}, {5, 3}, {7, 1}, {11, 0}, {12, 0}}, {{1, 7}, {11, 1}, {12, 1}}},
        CONDREPAIRCASE{"DistanceFrom745", 745, {{1, 7}, {5, 3}, {7, 1}}, {{1, 7}, {5, 3}, {7, 1}, {11, 1}, {12, 1}}},
        CONDREPAIRCASE{"DistanceFrom746", 746, {{1, 7}, {5, 3}, {7, 1}}, {{1, 7}, {5, 3}, {7, 1}}},
        CONDREPAIRCASE{"SubjectsFrom766", 766, {{1, 5}, {5, 2}, {12, 3}}, {{1, 5}, {5, 5}, {12, 6}}},
        CONDREPAIRCASE{"SubjectsOfTarget1From766", 766, {{1, 4}, {5, 1}, {12, 1}},
                   {{1, 4}, {5, 1}, {10, 1}, {12, 1}, {16, 1}}},
        CONDREPAIRCASE{"CoordinateRowsFrom882", 882, {{1, 4}, {6, 6}, {11, 2}, {13, 7}},
                   {{1, 4}, {6, 8}, {10, 1}, {11, 2}, {13, 9}, {16, 1}}},
        CONDREPAIRCASE{"SystemSubjectFrom882", 882, {{1, 4}, {5, 5}, {6, 6}}, {{1, 4}, {5, 5}, {6, 6}, {10, 1}, {16, 1}}},
        CONDREPAIRCASE{"FlowVariablesFrom983", 983, {{1, 4}, {7, 2}, {10, 1}, {11, 4}},
                   {{1, 4}, {7, 2}, {10, 2}, {11, 4}, {16, 1}}},
        CONDREPAIRCASE{"FlowVariablesFrom984", 984, {{1, 4}, {19, 3}, {21, 4}},
                   {{1, 4}, {10, 1}, {16, 1}, {19, 3}, {21, 4}}},
        CONDREPAIRCASE{"NothingFrom985", 985, {{1, 4}, {6, 20}}, {{1, 4}, {6, 20}}},
        CONDREPAIRCASE{"CurrentVersionUntouched", 991, {{1, 5}, {5, 4}, {6, 40}, {17, 7}},
                   {{1, 5}, {5, 4}, {6, 40}, {17, 7}}}),
    [](const auto& info) { return info.param.name; });

// Below 110 two 16-bit words stand where the operand fields go, and none of their bits show in the
// fields read back. From 43 one more byte is stored and lands in field 18, which is why the field
// count goes from 6 to 7.
TEST_F(ConditionTest, BeforeVersion110TwoWordsStandInForTheOperands) {
  for (const std::int32_t version : {42, 43, 109}) {
    cBytes bytes;
    bytes.I32(version >= 43 ? 7 : 6).I8(2).I32(-5).I16(0x1111).I16(0x2222).I8(3);
    if (version >= 43) bytes.I8(1);
    // Field 23 comes next, followed by a string count of 0.
    bytes.I8(6).I32(0);
    cCondition condition;
    ASSERT_TRUE(ReadBody(condition, bytes.Get(), version)) << version;
    EXPECT_EQ(ValuesOf(kConditionFields, BodyOf(condition)),
              Spread({{1, 2}, {2, -5}, {17, 3}, {18, version >= 43 ? 1 : 0}, {23, 6}}))
        << version;
  }
}

// m_nValue shows byte-reversed in the body, so fields are written little-endian. The body ends in
// a zero string count.
TEST_F(ConditionTest, AConditionWritesTwentyThreeFieldsAndNoStrings) {
  cCondition condition;
  condition.m_byKind = COND_DISTANCE;
  condition.m_nValue = 0x01020304;
  condition.m_byDistanceArea = 6;
  EXPECT_EQ(ToHex(BodyOf(condition)), ToHex(Hex("17 00 00 00 | 07 | 04 03 02 01 | 00 00 00 00 | 00 00 00 00 |"
                                                "00 00 00 00 | 00 00 | 00 | 00 00 00 00 | 00 00 | 00 | 00 | 00 |"
                                                "00 00 00 00 | 06 | 00 00 00 00")));
}

// Lists read at 764 and 765 hold no conditions. From 766 a count and that many condition bodies
// follow. Writing always adds the count, so the four bytes after the ten-byte header give 1 or 0.
TEST_F(ConditionTest, ConditionBlocksCarryTheirListFrom766) {
  struct CASE {
    std::int32_t nVersion;
    bool bList;
  };
  // Reference body: the same condition built at the current version, which reading at 766 or 991
  // must reproduce.
  const Bytes condition = BodyAt(kConditionFields, kFormatVersion, Spread({{1, 1}, {2, 9}}));
  for (const CASE& c : {CASE{764, false}, CASE{765, false}, CASE{766, true}, CASE{991, true}}) {
    cBytes bytes;
    bytes.I32(2).I8(1).I8(1).I32(0);
    if (c.bList) bytes.I32(1).Append(BodyAt(kConditionFields, c.nVersion, Spread({{1, 1}, {2, 9}})));
    cCondList list;
    ASSERT_TRUE(ReadBody(list, bytes.Get(), c.nVersion)) << c.nVersion;
    EXPECT_EQ(list.m_byEnabled, 1);
    EXPECT_EQ(list.m_byMode, 1);
    ASSERT_EQ(list.m_vCondition.size(), c.bList ? 1u : 0u) << c.nVersion;
    if (c.bList) {
      EXPECT_EQ(BodyOf(list.m_vCondition[0]), condition);
    }
    // Written always with its list.
    const Bytes written = BodyOf(list);
    EXPECT_EQ(ToHex(Bytes(written.begin(), written.begin() + 14)),
              std::string("02 00 00 00 01 01 00 00 00 00 ") + (c.bList ? "01" : "00") + " 00 00 00");
  }
}

// A fresh step holds 19 zero states. A file giving three states replaces the vector. A file giving
// none leaves all 19 in place, including a preset KEY_RELEASED. A count of -1, or a count of 4
// followed by three bytes, fails the read.
TEST_F(ConditionTest, KeyStepsKeepTheirStatesUnlessTheFileGivesSome) {
  cKeyCondition fresh;
  EXPECT_EQ(fresh.m_vState, cVector<std::uint8_t>(19, 0));
  EXPECT_EQ(ToHex(BodyOf(fresh)), ToHex(Hex("05 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | 13 00 00 00"
                                            "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")));

  cKeyCondition step;
  step.m_vState[0] = KEY_PRESSED;
  // The preset KEY_PRESSED is overwritten, since this file lists its own three states.
  ASSERT_TRUE(ReadBody(step, Hex("05 00 00 00 01 05 00 0A 00 01 02 00 00 00 00 | 03 00 00 00 02 01 02")));
  EXPECT_EQ(step.m_byFacingRelative, 1);
  EXPECT_EQ(step.m_nHoldMin, 5);
  EXPECT_EQ(step.m_nHoldMax, 10);
  EXPECT_EQ(step.m_byKeyMode, 2);
  EXPECT_EQ(step.m_vState, cVector<std::uint8_t>({2, 1, 2}));

  cKeyCondition empty;
  empty.m_vState[4] = KEY_RELEASED;
  ASSERT_TRUE(ReadBody(empty, Hex("05 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | 00 00 00 00")));
  EXPECT_EQ(empty.m_vState.size(), 19u);
  EXPECT_EQ(empty.m_vState[4], KEY_RELEASED);

  for (const char* bad : {"FF FF FF FF", "04 00 00 00 01 02 03"}) {
    cKeyCondition damaged;
    EXPECT_FALSE(ReadBody(damaged, Hex(std::string("05 00 00 00 00 00 00 00 00 00 00 00 00 00 00 ") + bad))) << bad;
  }
}

}  // namespace
