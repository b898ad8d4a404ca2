/*
 * Checks the label tables behind the stage and flow vocabulary: each list ends in an empty string
 * and holds the expected number of entries, and chosen indexes name their stored values with fixed
 * labels compared through Sjis. The status tables must hold their rows and point at the shared
 * label lists.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "stagedata/FlowVocabulary.h"
#include "stagedata/RemapDirection.h"
#include "stagedata/StageVocabulary.h"
#include "support/TestSupport.h"

using testing_support::Sjis;

namespace {

// Entries of a list: the closing empty string is not one.
template <std::size_t N>
int Entries(const char* const (&list)[N]) {
  // The last element must be the empty closing string; the count returned leaves it out, so a list
  // of N elements has N - 1 entries.
  EXPECT_STREQ(list[N - 1], "");
  return static_cast<int>(N) - 1;
}

TEST(VocabularyTest, ListsHaveTheirEntriesBeforeTheClosingEmptyString) {
  EXPECT_EQ(Entries(tblTrigger), 27);
  EXPECT_EQ(Entries(tblMoveDirection), kMoveDirectionCount);
  EXPECT_EQ(Entries(tblFlowId), 27);
  EXPECT_EQ(Entries(tblFlowIdDeleteAll), 27);
  EXPECT_EQ(Entries(tblCondKind), 8);
  EXPECT_EQ(Entries(tblCharaEffectKind), 16);
  EXPECT_EQ(Entries(tblScrEffectKind), 13);
  EXPECT_EQ(Entries(tblFacingChange), 12);
  EXPECT_EQ(Entries(tblMessagePos), 11);
  EXPECT_EQ(Entries(tblHitLevel), 19);
  EXPECT_EQ(Entries(tblPassGroup), 9);
  EXPECT_EQ(Entries(tblScale), 10);
  EXPECT_EQ(Entries(tblScaleNoNone), 9);
  EXPECT_EQ(Entries(tblAreaMarkColor), 8);
  // These two lists hold a single entry before the closing string.
  EXPECT_EQ(Entries(tblInheritSourceNone), 1);
  EXPECT_EQ(Entries(tblSummonPaletteCommon), 1);
}

TEST(VocabularyTest, EntriesNameTheirStoredValues) {
  // Flow ids run from A at index 1 to Z at index 26.
  EXPECT_EQ(tblFlowId[1], std::string("A"));
  EXPECT_EQ(tblFlowId[26], std::string("Z"));
  EXPECT_EQ(tblFlagGroup[26], std::string("z"));
  EXPECT_EQ(tblFlowIdAll[0], Sjis(u8"全て"));
  EXPECT_EQ(tblTrigger[25], Sjis(u8"ステージ開始前"));
  EXPECT_EQ(tblTrigger[26], Sjis(u8"なし（フローの操作コマンドで実行）"));
  // Condition kind 0 is no condition: an empty entry inside the list.
  EXPECT_EQ(tblCondKind[0], std::string());
  EXPECT_EQ(tblCondKind[7], Sjis(u8"距離条件"));
  EXPECT_EQ(tblMoveDirection[MOVEDIR_FRONT], Sjis(u8"前"));
  EXPECT_EQ(tblMoveDirection[MOVEDIR_RIGHT], Sjis(u8"右"));
  EXPECT_EQ(tblMoveDirection[MOVEDIR_DOWN_RIGHT], Sjis(u8"右下"));
  EXPECT_EQ(tblMoveDirection[MOVEDIR_INPUT], Sjis(u8"入力方向"));
  EXPECT_EQ(tblShotMove[9], Sjis(u8"落下"));
  EXPECT_EQ(tblStatusOp[6], Sjis(u8"X ％"));
  // Indexes 9 and 10 show the hit-level labels: the level number restarts at 1 at index 10, while
  // the speed limit in the label stays the same.
  EXPECT_EQ(tblHitLevel[9], Sjis(u8"レベル10 (速度制限=600)"));
  EXPECT_EQ(tblHitLevel[10], Sjis(u8"レベル1 (速度制限=600)"));
  EXPECT_EQ(tblScale[9], Sjis(u8"×100"));
  EXPECT_EQ(tblPassGroup[1], std::string("0"));
}

TEST(VocabularyTest, StatusTablesHoldTheirRows) {
  ASSERT_EQ(std::size(tblCharaStatus), 17u);
  ASSERT_EQ(std::size(tblSystemStatus), 5u);
  ASSERT_EQ(std::size(tblSwitchStatus), 7u);
  const STATUSROW& hp = tblCharaStatus[1];
  EXPECT_EQ(hp.pName, std::string("HP"));
  EXPECT_EQ((std::vector<int>{hp.nMin, hp.nMax, hp.nMin2, hp.nMax2, hp.anFlag[0], hp.anFlag[1], hp.anFlag[2]}),
            (std::vector<int>{0, 999999, -999999, 999999, 0, 1, 1}));
  const STATUSROW& mark = tblCharaStatus[9];
  EXPECT_EQ(mark.pName, Sjis(u8"マーク番号"));
  // The mark number's second range reaches below its first: -121 against 0.
  EXPECT_EQ((std::vector<int>{mark.nMin, mark.nMax, mark.nMin2, mark.nMax2}), (std::vector<int>{0, 119, -121, 119}));
  EXPECT_EQ(tblCharaStatus[16].pName, Sjis(u8"倒したら獲得するスコア"));
  EXPECT_EQ(tblSystemStatus[4].pName, Sjis(u8"残り人数"));
  EXPECT_EQ(tblSystemStatus[4].nMax2, 99);
  // Switch statuses name their values with the label lists of the stage vocabulary.
  EXPECT_EQ(tblSwitchStatus[1].ppValueNames, tblSwitchB);
  EXPECT_EQ(tblSwitchStatus[3].ppValueNames, tblFlying);
  EXPECT_EQ(tblSwitchStatus[5].ppValueNames, tblScale);
  EXPECT_EQ(tblSwitchStatus[5].nMin, 1);
  EXPECT_EQ(tblSwitchStatus[5].nThird, 1);
  // Switch 0's labels are "ON" followed by an empty string.
  EXPECT_EQ(tblSwitchStatus[0].ppValueNames[0], std::string("ON"));
  EXPECT_EQ(tblSwitchStatus[0].ppValueNames[1], std::string());
}

}  // namespace
