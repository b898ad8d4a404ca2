/*
 * Checks how RemapDirection turns a direction code, a flag and a facing side into a move
 * direction: codes 1 to 8 are fixed, 0 follows the facing side, and 9 depends on the flag and on
 * the replay version set through SetReplayPlaybackVersion. The fixture restores that version after
 * every test, so a version set in one test never reaches the next.
 */
#include "stagedata/RemapDirection.h"

#include <gtest/gtest.h>

#include "foundation/Record.h"

namespace {

class RemapDirectionTest : public ::testing::Test {
 protected:
  // The playback version is shared state; restoring it here keeps the parameterised cases and the
  // last test independent of run order.
  void TearDown() override { SetReplayPlaybackVersion(kFormatVersion); }
};

TEST_F(RemapDirectionTest, RunListsMapToTheirDirections) {
  // Indexed by code - 1, so code 5 expects MOVEDIR_UP_LEFT whatever the flag and facing side.
  const std::int32_t expected[] = {MOVEDIR_LEFT,    MOVEDIR_RIGHT,      MOVEDIR_UP,       MOVEDIR_DOWN,
                                   MOVEDIR_UP_LEFT, MOVEDIR_DOWN_LEFT, MOVEDIR_UP_RIGHT, MOVEDIR_DOWN_RIGHT};
  for (std::int32_t flag : {0, 1})
    for (std::int32_t right : {0, 1})
      for (std::int32_t code = 1; code <= 8; ++code)
        EXPECT_EQ(RemapDirection(code, flag, right), expected[code - 1]) << code << " " << flag << " " << right;
}

TEST_F(RemapDirectionTest, NoInputFacesTheCharasWay) {
  for (std::int32_t flag : {0, 1}) {
    EXPECT_EQ(RemapDirection(0, flag, 1), MOVEDIR_RIGHT);
    EXPECT_EQ(RemapDirection(0, flag, 0), MOVEDIR_LEFT);
  }
}

TEST_F(RemapDirectionTest, AnyDirectionFollowsTheFlagOutsidePlayback) {
  EXPECT_EQ(RemapDirection(9, 0, 1), MOVEDIR_RIGHT);
  EXPECT_EQ(RemapDirection(9, 0, 0), MOVEDIR_LEFT);
  EXPECT_EQ(RemapDirection(9, 1, 1), MOVEDIR_FRONT);
  EXPECT_EQ(RemapDirection(9, 1, 0), MOVEDIR_FRONT);
}

struct PLAYBACKCASE {
  std::int32_t nVersion;
  std::int32_t nFlag0;  // code 9 facing left with flag 0 and with flag 1
  std::int32_t nFlag1;
};

// Derives from the fixture so its TearDown still restores the version after each parameter.
class RemapDirectionPlaybackTest : public RemapDirectionTest, public ::testing::WithParamInterface<PLAYBACKCASE> {};

// A replay keeps the rule of the version that recorded it: 777 and older always "前", 778 and
// 779 always the facing side, later versions the flag's rule.
TEST_P(RemapDirectionPlaybackTest, AnyDirectionKeepsTheRuleOfTheReplaysVersion) {
  const PLAYBACKCASE& c = GetParam();
  SetReplayPlaybackVersion(c.nVersion);
  EXPECT_EQ(RemapDirection(9, 0, 0), c.nFlag0);
  EXPECT_EQ(RemapDirection(9, 1, 0), c.nFlag1);
  // Codes other than 9 keep their mapping under every listed version.
  EXPECT_EQ(RemapDirection(0, 1, 1), MOVEDIR_RIGHT);
  EXPECT_EQ(RemapDirection(3, 0, 0), MOVEDIR_UP);
}

INSTANTIATE_TEST_SUITE_P(Versions, RemapDirectionPlaybackTest,
                         ::testing::Values(PLAYBACKCASE{100, MOVEDIR_FRONT, MOVEDIR_FRONT},
                                           PLAYBACKCASE{777, MOVEDIR_FRONT, MOVEDIR_FRONT},
                                           PLAYBACKCASE{778, MOVEDIR_LEFT, MOVEDIR_LEFT},
                                           PLAYBACKCASE{779, MOVEDIR_LEFT, MOVEDIR_LEFT},
                                           PLAYBACKCASE{780, MOVEDIR_LEFT, MOVEDIR_FRONT},
                                           PLAYBACKCASE{991, MOVEDIR_LEFT, MOVEDIR_FRONT}));

TEST_F(RemapDirectionTest, PlaybackEndsWithTheCurrentVersion) {
  // This holds only because TearDown puts the version back; the 777 set below is undone by this
  // test's own TearDown.
  EXPECT_EQ(ReplayPlaybackVersion(), kFormatVersion);
  SetReplayPlaybackVersion(777);
  EXPECT_EQ(ReplayPlaybackVersion(), 777);
}

}  // namespace
