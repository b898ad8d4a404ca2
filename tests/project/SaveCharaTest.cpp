/*
 * Tests cSaveChara, a record of a carried character's HP, SP, time left, lives and stage music
 * followed by a nested cCharaParam record. The tests check its byte layout, a write-read round
 * trip, refusal of a cut input without change to the record, and value copying through assignment
 * and cVector assignment. A test host is installed for the lifetime of each test.
 */
#include "project/SaveChara.h"

#include <gtest/gtest.h>

#include "../stagedata/StageDataFixture.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {

class SaveCharaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nFileVersion = kFormatVersion;
    bStripCR = 1;
  }
  stagedata_test::cTestHost m_host;
  // Declared after m_host, so the scoped host is built from an already constructed host and
  // destroyed before it.
  stagedata_test::cScopedHost m_installed{m_host};
};

Bytes CharaBody(cRecord& record) {
  cRecordFile file = cRecordFile::Writer();
  record.Write(file);
  return file.Bytes();
}

cSaveChara SampleChara(std::int32_t hp) {
  cSaveChara chara;
  chara.m_nHp = hp;
  chara.m_nSp = 20;
  chara.m_nTimeLeft = 30;
  chara.m_nLives = 4;
  chara.m_nStageBgm = 5;
  chara.m_prmChara.m_nMaxHP = hp * 2;
  return chara;
}

TEST_F(SaveCharaTest, BodyIsTheFiveValuesThenTheParameterRecord) {
  cSaveChara chara = SampleChara(10);
  // Int32s: 5, then hp 10, sp 20, time left 30, lives 4, music 5 and a 0, before the parameter
  // record's own bytes.
  Bytes expected = Hex("05 00 00 00 | 0A 00 00 00 | 14 00 00 00 | 1E 00 00 00 | 04 00 00 00 | 05 00 00 00 |"
                       "00 00 00 00");
  const Bytes param = CharaBody(chara.m_prmChara);
  expected.insert(expected.end(), param.begin(), param.end());
  EXPECT_EQ(ToHex(CharaBody(chara)), ToHex(expected));
}

TEST_F(SaveCharaTest, WrittenCharaReadsBackWhole) {
  cSaveChara source = SampleChara(10);
  const Bytes body = CharaBody(source);
  cRecordFile file = cRecordFile::Reader(body);
  cSaveChara read;
  read.Read(file);
  ASSERT_FALSE(file.Failed());
  EXPECT_EQ(file.Remaining(), 0u);
  EXPECT_EQ(read.m_nHp, 10);
  EXPECT_EQ(read.m_nStageBgm, 5);
  EXPECT_EQ(read.m_prmChara.m_nMaxHP, 20);
  EXPECT_EQ(CharaBody(read), body);

  // Cut inside the parameter record: the read fails and the record stays as it was.
  const Bytes cut(body.begin(), body.end() - 3);
  cRecordFile shortFile = cRecordFile::Reader(cut);
  cSaveChara kept = SampleChara(7);
  EXPECT_FALSE(kept.ReadChecked(shortFile));
  EXPECT_EQ(CharaBody(kept), CharaBody(*std::make_unique<cSaveChara>(SampleChara(7))));
}

// Three carried charas assigned over five leave three, each written from its own members.
TEST_F(SaveCharaTest, ListAssignmentOfThreeOverFiveLeavesThreeOwnRecords) {
  cVector<cSaveChara> list(5);
  for (int i = 0; i < 5; ++i) list[i] = SampleChara(100 + i);
  const cVector<cSaveChara> three = {SampleChara(1), SampleChara(2), SampleChara(3)};
  list = three;
  ASSERT_EQ(list.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    list[i].m_nLives = 50 + i;
    list[i].m_prmChara.m_nMaxHP = 70 + i;
    cSaveChara expected = SampleChara(i + 1);
    expected.m_nLives = 50 + i;
    expected.m_prmChara.m_nMaxHP = 70 + i;
    EXPECT_EQ(CharaBody(list[i]), CharaBody(expected)) << i;
    // Changing the assigned entries leaves the source list's lives at SampleChara's 4, so each
    // element was copied.
    EXPECT_EQ(three[i].m_nLives, 4);
  }
  // list[0]'s max HP was set to 70 in the loop; the copy keeps hp 1 after the source's hp changes.
  cSaveChara copy(list[0]);
  list[0].m_nHp = -1;
  EXPECT_EQ(copy.m_nHp, 1);
  EXPECT_EQ(copy.m_prmChara.m_nMaxHP, 70);
}

}  // namespace
