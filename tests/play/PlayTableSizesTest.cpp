// The stage loader refuses numbers that play would index its tables past: it must know the
// sizes that play gives those tables.
#include <gtest/gtest.h>

#include "flow/StatusVocabulary.h"
#include "play/Chara.h"
#include "play/ObjLinks.h"
#include "play/SceneGame.h"
#include "project/SaveData.h"
#include "stagedata/PlayIndexRanges.h"

namespace {

TEST(PlayTableSizesTest, TheLoaderKnowsTheSizesOfPlaysTables) {
  EXPECT_EQ(kPlayGroups, kGroupLists);
  EXPECT_EQ(kPlayActivationGroups, kActivationGroups);
  EXPECT_EQ(kPlayTargetSlots, kTargetSlots);
  EXPECT_EQ(kPlayCharaVariables, kCharaVariables);
  EXPECT_EQ(kPlayCommonVariables, kCommonVariables);
  // Status objects: the charas first, then the system.
  EXPECT_EQ(kPlayStatusCharas, kObjectSystem);
}

}  // namespace
