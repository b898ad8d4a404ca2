#include "project/Cmd.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

using namespace testing_support;

namespace {

TEST(CmdTest, BodyIsTheEnabledFlagThenTheCaption) {
  cCmd entry;
  EXPECT_EQ(entry.m_bEnabled, 1);
  EXPECT_EQ(entry.m_strCaption, "");
  entry.m_bEnabled = 0;
  entry.m_strCaption = "ab";
  cRecordFile file = cRecordFile::Writer();
  entry.Write(file);
  EXPECT_EQ(ToHex(file.Bytes()), "01 00 00 00 00 00 00 00 01 00 00 00 03 00 00 00 61 62 00");

  cCmd copy;
  copy = entry;
  cRecordFile again = cRecordFile::Writer();
  copy.Write(again);
  EXPECT_EQ(again.Bytes(), file.Bytes());
}

}  // namespace
