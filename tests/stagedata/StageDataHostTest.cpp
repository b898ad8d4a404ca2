/*
 * Checks that stage-data queries need an installed host: with none, the index check, the host
 * accessor and stage normalisation all throw std::logic_error, and a scoped host answers range
 * queries from its per-database counts.
 */
#include "stagedata/StageDataHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "StageDataFixture.h"

using namespace stagedata_test;

namespace {

TEST(StageDataHostTest, ChecksWithoutAnInstalledHostSaySo) {
  SetStageDataHost(nullptr);
  EXPECT_THROW(DatabaseIndexValid(DB_BGM, 0), std::logic_error);
  EXPECT_THROW(StageDataHost(), std::logic_error);
  cStage stage;
  EXPECT_THROW(stage.Normalize(), std::logic_error);
}

TEST(StageDataHostTest, TheInstalledHostAnswersUntilItIsRemoved) {
  cTestHost host;
  host.m_anCount[DB_BGM] = 5;
  {
    cScopedHost installed(host);
    EXPECT_TRUE(DatabaseIndexValid(DB_BGM, 4));
    // A count of 5 makes 0 to 4 valid, so 5 and -1 both fall outside.
    EXPECT_FALSE(DatabaseIndexValid(DB_BGM, 5));
    EXPECT_FALSE(DatabaseIndexValid(DB_BGM, -1));
  }
  EXPECT_THROW(DatabaseIndexValid(DB_BGM, 0), std::logic_error);
}

}  // namespace
