// Random code texts: whatever a stage holds, an evaluation ends with a value or an error; it
// never crashes, never closes the game and leaves nothing behind.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "FlowFixture.h"
#include "flow/Code.h"
#include "foundation/FatalError.h"
#include "foundation/Report.h"
#include "play/SceneGame.h"
#include "support/TestSupport.h"

using namespace flow_fixture;

namespace {

class CodeFuzzTest : public cFlowTest {
 protected:
  void SetUp() override {
    cFlowTest::SetUp();
    ReportInit((m_dir / "Report_Game.txt").string().c_str());
    m_pSubject = SubjectAndTarget(10, 0, 400).first;
    MakeHero(play_fixture::NpcParam(), 300, 300);
    Scene().m_pFlowVars = m_nVars;
  }
  void TearDown() override {
    Scene().m_pFlowVars = nullptr;
    cFlowTest::TearDown();
  }

  testing_support::cTempDir m_dir;
  cNpc* m_pSubject = nullptr;
  std::int32_t m_nVars[2] = {};
  testing_support::cBoxRecorder m_Boxes;
};

// Pieces that make texts the evaluator has to take apart: names of every vocabulary, numbers at
// the edges of int32, operators, prefixes, parentheses, commas and stray bytes.
const char* const kPieces[] = {
    "my.", "tg.", "tg2.", "pl.", "sys.", "foo.", ".", "hp", "mhp", "sp", "msp", "x_rel", "y_abs", "x_scr", "sight",
    "stop", "cid", "imp", "mark", "life", "time", "scrlx", "score", "fA", "rB", "C", "S", "C1000", "S999", "S1000",
    "C-1", "v1", "v8", "rand", "rand(", "abs(", "(", ")", "((", "))", ",", "=", "+", "-", "*", "/", "%", "0", "1",
    "-1", "7", "2147483647", "-2147483648", "99999999999", " ", " ", " ", "  ", "\t", "\n", "\x82\xa0", "\x81",
};

std::string RandomText(std::mt19937& random) {
  std::uniform_int_distribution<int> length(0, 24);
  std::uniform_int_distribution<int> piece(0, static_cast<int>(std::size(kPieces)) - 1);
  std::uniform_int_distribution<int> byte(1, 255);
  std::string text;
  const int n = length(random);
  for (int i = 0; i < n; ++i) {
    if (random() % 16 == 0) text += static_cast<char>(byte(random));
    else text += kPieces[piece(random)];
  }
  return text;
}

TEST_F(CodeFuzzTest, RandomTextsNeverEndTheGame) {
  constexpr int kTexts = 20000;
  std::mt19937 random(20240229);
  int errors = 0;
  for (int i = 0; i < kTexts; ++i) {
    const std::string text = RandomText(random);
    const int ran = RunCode(text, m_pSubject);
    ASSERT_EQ(ran, bCodeError ? 0 : 1) << text;
    errors += ran ? 0 : 1;
    ASSERT_EQ(bFatalError, 0) << text;
  }
  // The pieces make both kinds of texts.
  EXPECT_GT(errors, 100);
  EXPECT_LT(errors, kTexts);
  EXPECT_FALSE(m_Boxes.m_vTexts.empty());
}

TEST_F(CodeFuzzTest, LongAndDeepTexts) {
  std::mt19937 random(7);
  for (int i = 0; i < 20; ++i) {
    std::string text;
    while (text.size() < 20000) text += RandomText(random);
    RunCode(text, m_pSubject);
    ASSERT_EQ(bFatalError, 0);
  }
  for (const char* unit : {"(", "rand(", "abs(", "((1 + "})
    for (int depth : {100, 300, 5000}) {
      std::string text;
      for (int i = 0; i < depth; ++i) text += unit;
      RunCode(text, m_pSubject);
      RunCode(text + "1" + std::string(depth, ')'), m_pSubject);
      ASSERT_EQ(bFatalError, 0);
    }
}

}  // namespace
