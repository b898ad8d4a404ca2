/*
 * Tests the move and shot edit blocks: their defaults and sizes, reads at many format versions
 * with each version's repairs, and validation of shot size and effect on both reading and writing.
 * It also covers the failure of cut or overlong bodies and the replacing behaviour of MakeEdMove
 * and MakeEdShot. Expected models each versioned read, and the fixture installs m_host with a
 * large effect database.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "StageDataFixture.h"
#include "stagedata/EdMove.h"
#include "stagedata/EdShot.h"

using namespace stagedata_test;
using testing_support::ToHex;

namespace {

// What a block read from a file of the version holds: stored fields as stored, the others at
// their defaults, then the repairs of that version.
std::vector<double> Expected(const std::vector<FIELDLAYOUT>& layout, std::int32_t version,
                             const std::vector<double>& stored,
                             const std::function<void(std::vector<double>&)>& repair) {
  std::vector<double> values;
  // Example: a field whose nFrom is 158, read at version 157, gets its layout default instead of
  // the stored value.
  for (size_t i = 0; i < layout.size(); ++i) values.push_back(version >= layout[i].nFrom ? stored[i] : layout[i].dDefault);
  repair(values);
  return values;
}

class EdBlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobals();
    // Sized so effect references in the read tests stay in range and are not repaired;
    // ShotValidationRepairsSizeAndEffect lowers it to 5.
    m_host.m_anCount[DB_EFFECT] = 100;
  }
  cTestHost m_host;
  cScopedHost m_scoped{m_host};
};

TEST_F(EdBlockTest, NewBlocksHoldTheirDefaultsInTheCurrentLayout) {
  cEdMove move;
  EXPECT_EQ(ValuesOf(kEdMoveFields, BodyOf(move)), Defaults(kEdMoveFields));
  EXPECT_EQ(BodyOf(move).size(), 4u + 55u + 4u);
  cEdShot shot;
  EXPECT_EQ(ValuesOf(kEdShotFields, BodyOf(shot)), Defaults(kEdShotFields));
  EXPECT_EQ(move.RegisteredFieldCount(), 35);
  EXPECT_EQ(shot.RegisteredFieldCount(), 64);
}

TEST_F(EdBlockTest, MovementBlocksOfEveryVersionReadTheirFieldsAndRepairs) {
  for (std::int32_t version : {100, 157, 158, 159, 161, 162, 766, 767, 829, 830, 890, 891, 892, 990, 991}) {
    const std::vector<double> stored = Distinct(kEdMoveFields);
    cEdMove move;
    ASSERT_TRUE(ReadBody(move, BodyAt(kEdMoveFields, version, stored), version)) << version;
    // Index 4 reads 0 below 158, index 27 reads 0 below 159, and indexes 21 and 33 read 0 below
    // 162.
    const auto expected = Expected(kEdMoveFields, version, stored, [version](std::vector<double>& v) {
      if (version < 158) v[4] = 0;
      if (version < 159) v[27] = 0;
      if (version < 162) v[21] = v[33] = 0;
    });
    EXPECT_EQ(ValuesOf(kEdMoveFields, BodyOf(move)), expected) << version;
    EXPECT_EQ(move.RegisteredFieldCount(), 35) << version;
  }
}

// Below 830 a stored move anime of 1 reads as 2, while 0, 2 and 5 are kept; at 830 a 1 stays 1.
TEST_F(EdBlockTest, MoveAnimeOneBecomesTwoBelow830Only) {
  struct CASE {
    std::int32_t nVersion;
    int nStored;
    int nRead;
  };
  for (const CASE& c : {CASE{829, 1, 2}, CASE{829, 0, 0}, CASE{829, 2, 2}, CASE{829, 5, 5}, CASE{830, 1, 1}}) {
    std::vector<double> stored = Defaults(kEdMoveFields);
    stored[33] = c.nStored;
    cEdMove move;
    ASSERT_TRUE(ReadBody(move, BodyAt(kEdMoveFields, c.nVersion, stored), c.nVersion));
    EXPECT_EQ(move.m_byMoveAnime, c.nRead) << c.nVersion << " " << c.nStored;
  }
}

TEST_F(EdBlockTest, ShotBlocksOfEveryVersionReadTheirFieldsAndRepairs) {
  for (std::int32_t version : {100, 157, 158, 196, 197, 210, 211, 212, 213, 635, 636, 670, 671, 761, 762, 767, 991}) {
    // Move types 5 and 38 fall on the two sides of the pre-212 rule, under which field 30 becomes
    // 1 only for move types 4 to 7.
    for (int moveType : {5, 38}) {
      std::vector<double> stored = Distinct(kEdShotFields);
      stored[27] = moveType;
      cEdShot shot;
      ASSERT_TRUE(ReadBody(shot, BodyAt(kEdShotFields, version, stored), version)) << version;
      // Below 197 field 56 copies field 55, and below 636 field 45 copies field 44; other late
      // fields read 0.
      const auto expected = Expected(kEdShotFields, version, stored, [version, moveType](std::vector<double>& v) {
        if (version < 158) v[9] = 0;
        if (version < 197) v[56] = v[55];
        if (version < 212) v[30] = (moveType >= 4 && moveType <= 7) ? 1 : 0;
        if (version < 213) v[33] = v[34] = v[35] = 0;
        if (version < 636) v[45] = v[44];
        if (version < 671) v[3] = 0;
      });
      EXPECT_EQ(ValuesOf(kEdShotFields, BodyOf(shot)), expected) << version << " move type " << moveType;
    }
  }
}

// A size of -3 (253 as a byte), 0 or 200 becomes 1, while 127 stays. With 5 effects, -1 and 5
// become 0. Writing a fresh block with these values gives the same repairs.
TEST_F(EdBlockTest, ShotValidationRepairsSizeAndEffect) {
  struct CASE {
    int nSize;
    int nEffect;
    int nSizeRead;
    int nEffectRead;
  };
  m_host.m_anCount[DB_EFFECT] = 5;
  for (const CASE& c :
       {CASE{-3, 4, 1, 4}, CASE{0, -1, 1, 0}, CASE{1, 5, 1, 0}, CASE{200, 0, 1, 0}, CASE{127, 1, 127, 1}}) {
    std::vector<double> stored = Defaults(kEdShotFields);
    stored[25] = c.nSize & 0xFF;
    stored[51] = c.nEffect;
    cEdShot shot;
    ASSERT_TRUE(ReadBody(shot, BodyAt(kEdShotFields, kFormatVersion, stored)));
    EXPECT_EQ(shot.m_bySize, c.nSizeRead) << c.nSize;
    EXPECT_EQ(shot.m_nEffect, c.nEffectRead) << c.nEffect;

    // Writing validates too.
    cEdShot written;
    written.m_bySize = static_cast<std::uint8_t>(c.nSize);
    written.m_nEffect = static_cast<std::int16_t>(c.nEffect);
    const std::vector<double> values = ValuesOf(kEdShotFields, BodyOf(written));
    EXPECT_EQ(values[25], c.nSizeRead);
    EXPECT_EQ(values[51], c.nEffectRead);
  }
}

// Every truncation of a valid shot body fails, the empty one included. A current move body read as
// 157 fails because it holds more fields than 157 registers.
TEST_F(EdBlockTest, ShortOrOverlongBodiesFail) {
  const Bytes body = BodyAt(kEdShotFields, kFormatVersion, Defaults(kEdShotFields));
  for (size_t cut = 0; cut < body.size(); ++cut) {
    cEdShot shot;
    EXPECT_FALSE(ReadBody(shot, Bytes(body.begin(), body.begin() + static_cast<long>(cut)))) << cut;
  }
  // More fields than version 157 registers.
  const Bytes newer = BodyAt(kEdMoveFields, kFormatVersion, Defaults(kEdMoveFields));
  cEdMove move;
  EXPECT_FALSE(ReadBody(move, newer, 157));
}

// MakeEdMove points the held pointer at a new default block (speed 10) and leaves the old one, so
// another holder still sees 99. On an empty pointer MakeEdShot creates a block.
TEST_F(EdBlockTest, MakeReplacesTheHeldBlockWithANewOne) {
  std::shared_ptr<cEdMove> move = std::make_shared<cEdMove>();
  move->m_nSpeed = 99;
  const std::shared_ptr<cEdMove> shared = move;
  MakeEdMove(move);
  EXPECT_EQ(move->m_nSpeed, 10);
  EXPECT_EQ(shared->m_nSpeed, 99);

  std::shared_ptr<cEdShot> shot;
  MakeEdShot(shot);
  ASSERT_TRUE(shot);
  EXPECT_EQ(ValuesOf(kEdShotFields, BodyOf(*shot)), Defaults(kEdShotFields));
}

}  // namespace
