/*
 * Checks sword type entries: the swing frame layout before and after version 138, and value E,
 * held from 151 and kept from 153. It also checks the cap of 128 types for files before 828, the
 * per-type list of frame durations, and the refusal of a negative frame count. Sword and
 * SwordFrame write bodies in each version's layout for the fixture's Load.
 */
#include "project/DbSwordType.h"

#include <gtest/gtest.h>

#include "DbFixture.h"

using namespace db_fixture;
using namespace testing_support;

namespace {

// The fields in the order SwordFrame writes them, with the reversal flags third and fourth.
struct SWORDFRAME {
  std::int32_t x, y, reverseX, reverseY, placement, srcX, srcY, width, height, duration;
};

// A swing frame; files before version 138 hold no reversal flags.
cBody SwordFrame(std::int32_t version, const SWORDFRAME& f) {
  cBody body;
  // Ten fields from version 138 and eight before, as the two flags are left out.
  body.I32(version >= 138 ? 10 : 8).I32(f.x).I32(f.y);
  if (version >= 138) body.I32(f.reverseX).I32(f.reverseY);
  // After the duration comes a zero word, just as the default frame's written bytes end.
  body.I32(f.placement).I32(f.srcX).I32(f.srcY).I32(f.width).I32(f.height).I32(f.duration).I32(0);
  return body;
}

// A sword type; files before version 151 hold no value E.
cBody Sword(std::int32_t version, std::int32_t valueE, std::initializer_list<cBody> frames) {
  cBody body;
  // From version 151 one number, E, leads the body; before it the count is 0.
  if (version >= 151) body.I32(1).I32(valueE);
  else body.I32(0);
  // Three strings (the name, then the right and left sheet files) come before the frame list.
  body.I32(3).Str("blade").Str("bmp\\sword\\R.bmp").Str("bmp\\sword\\L.bmp");
  body.I32(static_cast<std::int32_t>(frames.size()));
  for (const cBody& frame : frames) body.Add(frame);
  return body;
}

using SwordTypeTest = cDbTest;

TEST_F(SwordTypeTest, DefaultIsOneFrameOfOneTenthReversedInX) {
  cDbSwordType sword;
  ASSERT_EQ(sword.m_vFrame.size(), 1u);
  // The default frame has X reversal on, and frames from files before 138 get this value.
  EXPECT_EQ(sword.m_vFrame[0].m_bReverseX, 1);
  EXPECT_EQ(sword.m_vFrame[0].m_bReverseY, 0);
  EXPECT_EQ(sword.m_vFrame[0].m_nDuration, 1);
  EXPECT_EQ(sword.m_vFrame[0].m_nWidth, 0);
  // The body at the current version: value E, then the three strings, then the frame list.
  EXPECT_EQ(ToHex(Body(sword)),
            ToHex(Hex("01 00 00 00 00 00 00 00 | 03 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 | 01 00 00 00"
                      "| 0A 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
                      "  00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 | 00 00 00 00")));
}

TEST_F(SwordTypeTest, FramesBefore138HoldEightFieldsAndGetTheAppendedFlags) {
  const SWORDFRAME f{-3, 4, 0, 1, 2, 32, 0, 16, 24, 5};
  // f's own flags 0 and 1 are not written at 137, so both frames read X reversed as 1 and Y as 0
  // from the defaults.
  ASSERT_TRUE(Load(DB_SWORD_TYPE, DbFile(137, {Sword(137, 0, {SwordFrame(137, f), SwordFrame(137, f)})})));
  const cDbSwordType& sword = m_db.m_vSwordType[0];
  ASSERT_EQ(sword.m_vFrame.size(), 2u);
  for (const cDbSwordTypeEntry& frame : sword.m_vFrame) {
    EXPECT_EQ(frame.m_nOffsetX, -3);
    EXPECT_EQ(frame.m_nOffsetY, 4);
    EXPECT_EQ(frame.m_bReverseX, 1);
    EXPECT_EQ(frame.m_bReverseY, 0);
    EXPECT_EQ(frame.m_nPlacement, 2);
    EXPECT_EQ(frame.m_nSrcX, 32);
    EXPECT_EQ(frame.m_nWidth, 16);
    EXPECT_EQ(frame.m_nHeight, 24);
    EXPECT_EQ(frame.m_nDuration, 5);
  }
  EXPECT_EQ(sword.m_strFileRight, "bmp\\sword\\R.bmp");
  EXPECT_EQ(sword.m_strFileLeft, "bmp\\sword\\L.bmp");

  // At 138 the flags in f are read, so X becomes 0 and Y 1.
  ASSERT_TRUE(Load(DB_SWORD_TYPE, DbFile(138, {Sword(138, 0, {SwordFrame(138, f)})})));
  EXPECT_EQ(m_db.m_vSwordType[0].m_vFrame[0].m_bReverseX, 0);
  EXPECT_EQ(m_db.m_vSwordType[0].m_vFrame[0].m_bReverseY, 1);
}

TEST_F(SwordTypeTest, ValueEIsHeldFrom151AndKeptFrom153) {
  for (auto [version, expected] : {std::pair{150, 0}, std::pair{151, 0}, std::pair{152, 0}, std::pair{153, 77}}) {
    // The bodies at 151 and 152 carry 77 but read as 0.
    ASSERT_TRUE(Load(DB_SWORD_TYPE, DbFile(version, {Sword(version, 77, {})}))) << version;
    EXPECT_EQ(m_db.m_vSwordType[0].m_nValueE, expected) << version;
    EXPECT_TRUE(m_db.m_vSwordType[0].m_vFrame.empty());  // a count of 0 removes the default frame
  }
}

TEST_F(SwordTypeTest, FilesBefore828KeepAtMost128Types) {
  // Each of the 200 types carries its index as E, so the last kept E shows which types stay: 127
  // at version 827, meaning the first 128 in order, and 199 at 828.
  for (auto [version, expected] : {std::pair{827, 128u}, std::pair{828, 200u}}) {
    cBody file;
    file.I32(version).I32(200);
    for (int i = 0; i < 200; ++i) file.Add(Sword(version, i, {}));
    ASSERT_TRUE(Load(DB_SWORD_TYPE, file.Data())) << version;
    EXPECT_EQ(m_db.m_vSwordType.size(), expected) << version;
    EXPECT_EQ(m_db.m_vSwordType.back().m_nValueE, static_cast<std::int32_t>(expected) - 1);
  }
  // Few types are never cut.
  ASSERT_TRUE(Load(DB_SWORD_TYPE, DbFile(827, {Sword(827, 0, {}), Sword(827, 0, {})})));
  EXPECT_EQ(m_db.m_vSwordType.size(), 2u);
}

TEST_F(SwordTypeTest, FrameDurationsAreOfferedPerType) {
  const SWORDFRAME a{0, 0, 1, 0, 0, 0, 0, 32, 32, 5000};
  const SWORDFRAME b{0, 0, 1, 0, 0, 0, 0, 32, 32, 6000};
  // Type 0 has no frames, and type 1 has two, with durations 5000 and 6000.
  ASSERT_TRUE(Load(DB_SWORD_TYPE, DbFile(991, {Sword(991, 0, {}), Sword(991, 0, {SwordFrame(991, a), SwordFrame(991, b)})})));
  EXPECT_EQ(m_db.SwordFrameDurations(1), (cVector<std::int32_t>{5000, 6000}));
  EXPECT_TRUE(m_db.SwordFrameDurations(0).empty());
  // Indices past the end, or negative, give an empty list rather than failing.
  EXPECT_TRUE(m_db.SwordFrameDurations(2).empty());
  EXPECT_TRUE(m_db.SwordFrameDurations(-1).empty());
}

TEST_F(SwordTypeTest, NegativeFrameCountFailsTheFile) {
  cBody bad;
  // Value E 0, three empty strings, then a frame count of -1.
  bad.I32(1).I32(0).I32(3).Str("").Str("").Str("").I32(-1);
  EXPECT_FALSE(Load(DB_SWORD_TYPE, DbFile(991, {bad})));
  // The refused file leaves the default list: one type with its one default frame.
  ASSERT_EQ(m_db.m_vSwordType.size(), 1u);
  EXPECT_EQ(m_db.m_vSwordType[0].m_vFrame.size(), 1u);
}

}  // namespace
