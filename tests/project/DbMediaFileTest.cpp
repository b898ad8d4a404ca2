/*
 * Checks picture, sound and music entries. The value is held from version 151 but kept only from
 * 153, and music volume is read from 814 with a default of 100. Media builds each body for its
 * version, and First picks entry 0 of the list under test.
 */
#include "project/DbMediaFile.h"

#include <gtest/gtest.h>

#include "DbFixture.h"

using namespace db_fixture;
using namespace testing_support;

namespace {

// A picture, sound or music entry; files before 151 hold no value, music before 814 no volume.
cBody Media(int database, std::int32_t version, std::int32_t value, std::int32_t volume) {
  const bool hasValue = version >= 151;
  const bool hasVolume = database == DB_BGM && version >= 814;
  cBody body;
  // The field count is one per held field, for example 2 for music at 814 or later and 0 before
  // 151.
  body.I32((hasValue ? 1 : 0) + (hasVolume ? 1 : 0));
  if (hasValue) body.I32(value);
  if (hasVolume) body.I32(volume);
  return body.I32(2).Str("name").Str("wave\\a.wav");
}

const cDbMediaFile& First(cDatabase& db, int database) {
  if (database == DB_PICTURE) return db.m_vPicture[0];
  if (database == DB_SOUND) return db.m_vSound[0];
  return db.m_vBgm[0];
}

class MediaFileTest : public cDbTest, public ::testing::WithParamInterface<int> {};

TEST_P(MediaFileTest, ValueIsHeldFrom151AndKeptFrom153) {
  const int database = GetParam();
  // The bodies at 151 and 152 carry 31 yet read as 0.
  for (auto [version, expected] : {std::pair{150, 0}, std::pair{151, 0}, std::pair{152, 0}, std::pair{153, 31}}) {
    ASSERT_TRUE(Load(database, DbFile(version, {Media(database, version, 31, 50)}))) << version;
    EXPECT_EQ(First(m_db, database).m_nValue, expected) << version;
    EXPECT_EQ(First(m_db, database).m_strName, "name");
    EXPECT_EQ(First(m_db, database).m_strFile, "wave\\a.wav");
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, MediaFileTest, ::testing::Values(DB_PICTURE, DB_SOUND, DB_BGM));

using BgmTest = cDbTest;

TEST_F(BgmTest, VolumeIsHeldFrom814AndDefaultsTo100) {
  EXPECT_EQ(cDbBgm().m_nVolume, 100);
  // An explicit count of 2 with two bodies; both keep the default volume of 100, since version-813
  // bodies hold none.
  ASSERT_TRUE(Load(DB_BGM, DbFile(813, 2, {Media(DB_BGM, 813, 0, 50), Media(DB_BGM, 813, 0, 50)})));
  EXPECT_EQ(m_db.m_vBgm[0].m_nVolume, 100);
  EXPECT_EQ(m_db.m_vBgm[1].m_nVolume, 100);
  ASSERT_TRUE(Load(DB_BGM, DbFile(814, {Media(DB_BGM, 814, 0, 50)})));
  EXPECT_EQ(m_db.m_vBgm[0].m_nVolume, 50);
  // The list takes the file's count of one.
  EXPECT_EQ(m_db.m_vBgm.size(), 1u);

  cDbBgm bgm;
  bgm.m_nValue = 3;
  // Count 2, value 3, volume 100 (64 hex), then two empty strings of length 1.
  EXPECT_EQ(ToHex(Body(bgm)), ToHex(Hex("02 00 00 00 03 00 00 00 64 00 00 00 | 02 00 00 00 01 00 00 00 01 00 00 00")));
}

}  // namespace
