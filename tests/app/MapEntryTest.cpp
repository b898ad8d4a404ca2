// The active entry of a world-map point: the required stage, the variable test with each
// operator, the best total, and the cleared and passive entries.
#include "app/MapEntry.h"

#include <gtest/gtest.h>

namespace {

// Only the clear flag is set; the other fields keep their defaults, which ask for nothing.
cMapStage Entry(int nStage) {
  cMapStage entry;
  entry.m_nClearFlag = nStage;
  return entry;
}

struct VARIABLECASE {
  int nOperator;
  int nValue;    // the common variable
  int nCompare;  // d
  bool bActive;
};

TEST(MapEntryTest, AnEntryWhoseRequiredStageIsNotClearedGivesWayToTheNextOfThePoint) {
  cSaveData save;
  cMapPoint point;
  point.m_vStage = {Entry(1), Entry(2), Entry(3)};
  point.m_vStage[0].m_nRequiredFlag = 7;
  point.m_vStage[1].m_nMinTotal = 500;
  // Entries are tried in order and the first whose conditions hold is active: entry 0 needs stage
  // 7 cleared and entry 1 a best total of 500, so an empty save gives entry 2.
  EXPECT_EQ(FindActiveEntry(&point, save), &point.m_vStage[2]);
  save.m_nBestTotal = 500;
  // A best total equal to the minimum is enough.
  EXPECT_EQ(FindActiveEntry(&point, save), &point.m_vStage[1]);
  save.m_vCleared[7] = 1;
  EXPECT_EQ(FindActiveEntry(&point, save), &point.m_vStage[0]);
  // Required stage 0 asks for nothing, however the flags stand.
  point.m_vStage[0].m_nRequiredFlag = 0;
  save.m_vCleared[0] = 0;
  EXPECT_EQ(FindActiveEntry(&point, save), &point.m_vStage[0]);
  // A point with no entries, or no point at all, gives null.
  point.m_vStage = {};
  EXPECT_EQ(FindActiveEntry(&point, save), nullptr);
  EXPECT_EQ(FindActiveEntry(nullptr, save), nullptr);
}

TEST(MapEntryTest, TheVariableTestTakesEveryOperator) {
  // e is common variable 12 and d the compare value. Operators 0 to 5 are ==, !=, >=, <=, > and <;
  // 6 holds when d divides e (-9 by 3) and 7 when it does not, with d = 0 counting as divisible; 8
  // and -1 never hold.
  const VARIABLECASE cases[] = {
      {0, 5, 5, true},   {0, 4, 5, false},  {1, 4, 5, true},   {1, 5, 5, false}, {2, 5, 5, true},
      {2, 4, 5, false},  {3, 5, 5, true},   {3, 6, 5, false},  {4, 6, 5, true},  {4, 5, 5, false},
      {5, 4, 5, true},   {5, 5, 5, false},  {6, -9, 3, true},  {6, 10, 3, false}, {6, 7, 0, true},
      {7, 10, 3, true},  {7, -9, 3, false}, {7, 7, 0, false},  {8, 5, 5, false}, {-1, 5, 5, false},
  };
  for (const VARIABLECASE& c : cases) {
    cSaveData save;
    cMapPoint point;
    point.m_vStage = {Entry(1), Entry(2)};
    point.m_vStage[0].m_nVariable = 12;
    point.m_vStage[0].m_nCompareType = c.nOperator;
    point.m_vStage[0].m_nCompareValue = c.nCompare;
    save.m_vCommonVar[12] = c.nValue;
    EXPECT_EQ(FindActiveEntry(&point, save), &point.m_vStage[c.bActive ? 0 : 1])
        << "operator " << c.nOperator << " e " << c.nValue << " d " << c.nCompare;
  }
}

// Variable 0 means no test: the entry is active though the compare value 99 is not the variable's
// value.
TEST(MapEntryTest, VariableZeroIsNoTest) {
  cSaveData save;
  cMapPoint point;
  point.m_vStage = {Entry(1)};
  point.m_vStage[0].m_nCompareType = 0;
  point.m_vStage[0].m_nCompareValue = 99;
  EXPECT_EQ(FindActiveEntry(&point, save), &point.m_vStage[0]);
}

// An entry is passive when it is set to pass through or when its stage, read from m_vCleared at
// its clear flag, has been cleared.
TEST(MapEntryTest, ClearedAndPassiveEntries) {
  cSaveData save;
  cMapStage entry = Entry(4);
  EXPECT_FALSE(IsEntryCleared(entry, save));
  EXPECT_FALSE(IsEntryPassive(entry, save));
  entry.m_bPassThrough = 1;
  EXPECT_TRUE(IsEntryPassive(entry, save));
  entry.m_bPassThrough = 0;
  save.m_vCleared[4] = 1;
  EXPECT_TRUE(IsEntryCleared(entry, save));
  EXPECT_TRUE(IsEntryPassive(entry, save));
}

}  // namespace
