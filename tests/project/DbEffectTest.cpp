/*
 * Checks effect entries and the per-kind chara and screen effect entries: their defaults and
 * written bytes, the version from which value F is held, and how frame counts are read. It also
 * checks how files before version 511 rewrite one parameter from a per-kind table. The helpers
 * here build the bodies, and the fixture's Load reads them.
 */
#include "project/DbEffect.h"

#include <gtest/gtest.h>

#include <array>

#include "DbFixture.h"
#include "project/DbKindEffect.h"

using namespace db_fixture;
using namespace testing_support;

namespace {

// An effect; files before version 151 hold no value F.
cBody Effect(std::int32_t version, std::int32_t valueF, std::int32_t frameCount) {
  cBody body;
  // From version 151 the field count is 4 with F first; older bodies start at count 3 with the
  // cell width.
  if (version >= 151) body.I32(4).I32(valueF);
  else body.I32(3);
  // Width 48, height 16 and the scalable flag 1 come first, then two strings, then the frame
  // count; each frame is count 2, cell i, duration i+1 and a zero string count.
  body.I32(48).I32(16).I32(1).I32(2).Str("spark").Str("bmp\\effect\\Spark.bmp").I32(frameCount);
  for (int i = 0; i < frameCount; ++i) body.I32(2).I32(i).I32(i + 1).I32(0);
  return body;
}

// Count 2 covers the kind and the five-element parameter array taken as one field; the name "fx"
// follows as the single string.
cBody KindEffect(std::int32_t kind, std::initializer_list<std::int32_t> params) {
  cBody body;
  body.I32(2).I32(kind);
  for (std::int32_t p : params) body.I32(p);
  body.I32(1).Str("fx");
  return body;
}

using EffectTest = cDbTest;

TEST_F(EffectTest, DefaultsAndBodyAtTheCurrentVersion) {
  cDbEffect effect;
  EXPECT_EQ(effect.m_nCellWidth, 32);
  EXPECT_EQ(effect.m_nCellHeight, 32);
  EXPECT_EQ(effect.m_bScalable, 0);
  ASSERT_EQ(effect.m_vFrame.size(), 1u);
  EXPECT_EQ(effect.m_vFrame[0], cDbEffectFrame(0, 1));
  // Count 4, F 0, width and height 32, not scalable, then two empty strings written as a length of
  // 1 alone, then one frame of cell 0 and duration 1.
  EXPECT_EQ(ToHex(Body(effect)), ToHex(Hex("04 00 00 00 | 00 00 00 00 20 00 00 00 20 00 00 00 00 00 00 00 | 02 00 00 00"
                                            "01 00 00 00 01 00 00 00 | 01 00 00 00 | 02 00 00 00 00 00 00 00 01 00 00 00"
                                            "00 00 00 00")));

  cDbCharaEffect chara;
  EXPECT_EQ(chara.m_nKind, 1);
  // Registered as one field of five elements: field count 2.
  EXPECT_EQ(ToHex(Body(chara)), ToHex(Hex("02 00 00 00 | 01 00 00 00 | 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                                           "00 00 00 00 | 01 00 00 00 01 00 00 00")));
  cDbScrEffect screen;
  // A default screen effect writes the same bytes as a default chara effect.
  EXPECT_EQ(Body(screen), Body(chara));
}

TEST_F(EffectTest, ValueFIsHeldFrom151AndKeptFrom153) {
  for (auto [version, expected] : {std::pair{150, 0}, std::pair{152, 0}, std::pair{153, 9}}) {
    // Version 152 still gives 0 although its body carries 9; F is kept only from 153.
    ASSERT_TRUE(Load(DB_EFFECT, DbFile(version, {Effect(version, 9, 3)}))) << version;
    const cDbEffect& effect = m_db.m_vEffect[0];
    EXPECT_EQ(effect.m_nValueF, expected) << version;
    EXPECT_EQ(effect.m_nCellWidth, 48);
    EXPECT_EQ(effect.m_nCellHeight, 16);
    EXPECT_EQ(effect.m_bScalable, 1);
    EXPECT_EQ(effect.m_strFile, "bmp\\effect\\Spark.bmp");
    ASSERT_EQ(effect.m_vFrame.size(), 3u);
    EXPECT_EQ(effect.m_vFrame[2], cDbEffectFrame(2, 3));
  }
}

TEST_F(EffectTest, FrameCountZeroLeavesNoFramesAndANegativeOneFailsTheFile) {
  ASSERT_TRUE(Load(DB_EFFECT, DbFile(991, {Effect(991, 0, 0)})));
  EXPECT_TRUE(m_db.m_vEffect[0].m_vFrame.empty());
  cBody bad;
  // -1 stands where the frame count goes.
  bad.I32(4).I32(0).I32(32).I32(32).I32(0).I32(2).Str("").Str("").I32(-1);
  EXPECT_FALSE(Load(DB_EFFECT, DbFile(991, {bad})));
  // The empty frame list from the earlier load stays, so the refusal leaves the entry as it was
  // before the call.
  EXPECT_TRUE(m_db.m_vEffect[0].m_vFrame.empty());
}

struct UPGRADE {
  int database;
  std::int32_t kind;
  int param;             // the parameter the upgrade sets
  std::int32_t expected;  // its value after reading a file of version 510
};

class EffectUpgradeTest : public EffectTest, public ::testing::WithParamInterface<UPGRADE> {};

TEST_P(EffectUpgradeTest, Before511TheRoughnessTakesTheKindsDefault) {
  const UPGRADE& c = GetParam();
  // Parameters 3 and 4 are both stored as 7, so a case expecting 7 means the value read from the
  // file stands, or that the kind's default is 7.
  const std::array<std::int32_t, 5> stored = {10, 20, 30, 7, 7};
  const cBody entry = KindEffect(c.kind, {stored[0], stored[1], stored[2], stored[3], stored[4]});
  auto params = [&]() -> const std::int32_t* {
    return c.database == DB_CHARA_EFFECT ? m_db.m_vCharaEffect[0].m_anParam : m_db.m_vScrEffect[0].m_anParam;
  };
  ASSERT_TRUE(Load(c.database, DbFile(510, {entry})));
  // At version 510 only the parameter named by the case changes; for example, chara kind 10 sets
  // parameter 3 from 7 to 2, and screen kind 7 sets parameter 4 to 10. The rest keep 10, 20, 30, 7
  // and 7.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(params()[i], i == c.param ? c.expected : stored[i]) << i;
  ASSERT_TRUE(Load(c.database, DbFile(511, {entry})));
  // From version 511 the stored 7 is kept.
  EXPECT_EQ(params()[c.param], 7);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EffectUpgradeTest,
    ::testing::Values(UPGRADE{DB_CHARA_EFFECT, 4, 4, 2}, UPGRADE{DB_CHARA_EFFECT, 5, 4, 2},
                      UPGRADE{DB_CHARA_EFFECT, 10, 3, 2}, UPGRADE{DB_CHARA_EFFECT, 6, 4, 7},
                      UPGRADE{DB_CHARA_EFFECT, 0, 4, 7}, UPGRADE{DB_SCR_EFFECT, 6, 4, 8}, UPGRADE{DB_SCR_EFFECT, 7, 4, 10},
                      UPGRADE{DB_SCR_EFFECT, 10, 3, 8}, UPGRADE{DB_SCR_EFFECT, 4, 4, 7}, UPGRADE{DB_SCR_EFFECT, 13, 3, 7}));

TEST_F(EffectTest, UpgradeLeavesKindsOutsideTheTablesAlone) {
  // A kind number beyond the descriptor tables must not be looked up.
  ASSERT_TRUE(Load(DB_CHARA_EFFECT, DbFile(510, {KindEffect(99, {1, 2, 3, 4, 5}), KindEffect(-1, {1, 2, 3, 4, 5})})));
  // Kind 99 keeps its stored 5 in parameter 4, and kind -1 is read and kept as it is.
  EXPECT_EQ(m_db.m_vCharaEffect[0].m_anParam[4], 5);
  EXPECT_EQ(m_db.m_vCharaEffect[1].m_nKind, -1);
}

}  // namespace
