// Loop expansion: repeat counts, blocks cut at the end of the list, nested loops from the
// outside in, both command sets, and the limits that keep a list finite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "flow/LoopExpand.h"
#include "foundation/Report.h"
#include "stagedata/CharaParam.h"
#include "stagedata/CmdTable.h"
#include "support/TestSupport.h"

namespace {

// A list from a text: a lower-case letter is a command (its parameter 0 the letter), "L(m,n)"
// a loop; the item set's loop when item is set.
cVector<cFlowCommand> Parse(const std::string& text, bool item = false) {
  cVector<cFlowCommand> list;
  for (std::size_t i = 0; i < text.size(); ++i) {
    cFlowCommand& cmd = list.emplace_back();
    cmd.m_byCmdSet = item ? CMDSET_ITEM : CMDSET_CHARA;
    if (text[i] == 'L') {
      int m = 0, n = 0;
      std::sscanf(text.c_str() + i, "L(%d,%d)", &m, &n);
      cmd.m_byType = static_cast<std::int8_t>(item ? CMD_LOOP - kItemCmdOffset : CMD_LOOP);
      cmd.m_vParam = {m, n};
      i = text.find(')', i);
    } else {
      cmd.m_byType = CMD_WAIT;
      cmd.m_vParam = {text[i]};
    }
  }
  return list;
}

std::string Print(const cVector<cFlowCommand>& list) {
  std::string text;
  for (const cFlowCommand& cmd : list) text += cmd.m_byType == CMD_WAIT ? static_cast<char>(cmd.m_vParam[0]) : '?';
  return text;
}

TEST(LoopExpandTest, Expansions) {
  struct CASE {
    const char* in;
    const char* out;
  };
  const CASE cases[] = {
      {"L(3,2)abc", "abababc"},
      {"aL(2,5)bc", "abcbc"},            // the block stops at the end of the list
      {"abL(4,1)", "ab"},                // a trailing loop goes
      {"L(2,3)L(2,1)xy", "xxyxxy"},      // nested, outside in
      {"L(1,2)ab", "ab"},                // once
      {"L(0,2)ab", "ab"},
      {"L(-5,2)ab", "ab"},
      {"L(3,0)ab", "ab"},                // no block: only the loop goes
      {"L(3,-2)ab", "ab"},
      {"L(2,1)aL(3,1)b", "aabbb"},
      {"abc", "abc"},
  };
  const cCharaParam owner;
  for (const CASE& c : cases) {
    for (bool item : {false, true}) {
      cVector<cFlowCommand> list = Parse(c.in, item);
      const int expanded = ExpandLoops(list, "キャラ", owner);
      EXPECT_EQ(Print(list), c.out) << c.in;
      EXPECT_EQ(expanded, std::string(c.in).find('L') != std::string::npos) << c.in;
    }
  }
  // A loop of the other set is an ordinary command.
  cVector<cFlowCommand> list = Parse("L(3,1)a");
  list[0].m_byCmdSet = CMDSET_ITEM;
  EXPECT_EQ(ExpandLoops(list, "キャラ", owner), 0);
  EXPECT_EQ(list.Count(), 2);
}

class LoopLimitTest : public ::testing::Test {
 protected:
  void SetUp() override { ReportInit((m_dir / "report.txt").string().c_str()); }
  std::string Report() { return testing_support::ReadText(m_dir / "report.txt"); }
  int ReportLines() {
    const std::string text = Report();
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }
  testing_support::cTempDir m_dir;
};

TEST_F(LoopLimitTest, AListNeverGrowsPastItsLimit) {
  cCharaParam owner;
  owner.m_strName = "ボス";
  owner.m_nX = 3;
  owner.m_nY = 4;
  // 1000 x 1000 x 3: the inner loops repeat until the list is full, the later ones keep their
  // block once.
  cVector<cFlowCommand> list = Parse("L(1000,4)L(1000,3)abcz");
  ExpandLoops(list, "キャラ", owner);
  const std::string text = Print(list);
  EXPECT_LE(list.Count(), kMaxExpandedCommands);
  EXPECT_GT(list.Count(), kMaxExpandedCommands - 1000);
  EXPECT_EQ(text.find('?'), std::string::npos);
  EXPECT_EQ(text.back(), 'z');
  EXPECT_EQ(text.substr(0, 6), "abcabc");
  EXPECT_EQ(text.substr(text.size() - 7), "abcabcz");
  EXPECT_EQ(ReportLines(), 1);
  EXPECT_NE(Report().find(testing_support::Utf8(u8"ボス")), std::string::npos);
  EXPECT_NE(Report().find("(3,4)"), std::string::npos);
}

TEST_F(LoopLimitTest, LoopsThatOnlyRepeatLoopsEnd) {
  // Each pass rebuilds the same list; the repeating stops and the loops that are left go.
  cVector<cFlowCommand> list = Parse("L(2,1)L(2,1)x");
  ExpandLoops(list, "アイテム", cCharaParam());
  EXPECT_EQ(Print(list), "x");
  EXPECT_EQ(ReportLines(), 1);
}

}  // namespace
