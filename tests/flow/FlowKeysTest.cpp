// Key conditions over input histories fed frame by frame through the run lists: sequences with
// and without leniency, facing, hold times, released keys, the three modes, and the tests on the
// newest runs only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowFixture.h"

using namespace flow_fixture;

namespace {

// Run lists of a key condition.
constexpr int kNone = 0, kLeft = 1, kRight = 2, kDown = 4, kDownRight = 8, kButton1 = 11, kButton2 = 12;

cKeyCondition Key(std::initializer_list<int> pressed, int mode = 0) {
  cKeyCondition key;
  key.m_byAnyHold = 1;
  key.m_byKeyMode = static_cast<std::uint8_t>(mode);
  for (int list : pressed) key.m_vState[list] = KEY_PRESSED;
  return key;
}

class FlowKeysTest : public cFlowTest {
 protected:
  void SetUp() override {
    cFlowTest::SetUp();
    m_pHero = &HeroWith({});
  }
  // Frames from a text, one token a frame: letters l r d (directions, combinable) and 1 2
  // (buttons), "-" for nothing held.
  void Feed(const std::string& frames) {
    std::size_t pos = 0;
    while (pos < frames.size()) {
      std::size_t end = frames.find(' ', pos);
      if (end == std::string::npos) end = frames.size();
      std::uint16_t dir = 0, button = 0;
      for (std::size_t i = pos; i < end; ++i) {
        switch (frames[i]) {
          case 'l': dir |= INPUT_LEFT; break;
          case 'r': dir |= INPUT_RIGHT; break;
          case 'd': dir |= INPUT_DOWN; break;
          case '1': button |= 1; break;
          case '2': button |= 2; break;
          default: break;
        }
      }
      Press(dir, button);
      pos = end + 1;
    }
  }
  int Match(std::vector<cKeyCondition> keys, int leniency) {
    m_Keys = std::move(keys);
    cVector<cKeyCondition*> pointers;
    for (cKeyCondition& key : m_Keys) pointers.push_back(&key);
    cFlow flow;
    cFlowRun run;
    run.m_pFlow = &flow;
    return m_pHero->MatchKeySequence(run, pointers, leniency);
  }

  cHero* m_pHero = nullptr;
  std::vector<cKeyCondition> m_Keys;
};

TEST_F(FlowKeysTest, SequencesWithLeniency) {
  struct CASE {
    const char* frames;
    int leniency;
    int match;
  };
  const CASE cases[] = {
      {"d d d r1", 0, 1},          // down released exactly when right began
      {"d d - r1", 0, 0},
      {"d d - r1", 3, 1},
      {"d d - - - r1", 3, 1},      // a gap of 3 frames
      {"d d - - - - r1", 3, 0},
      {"d d r", 0, 0},             // the last key needs both
      {"r1", 0, 0},
      {"- r1 d", 3, 0},            // in the wrong order
  };
  for (const CASE& c : cases) {
    m_Input = cInput();
    Feed(c.frames);
    EXPECT_EQ(Match({Key({kDown}), Key({kRight, kButton1})}, c.leniency), c.match) << c.frames << " " << c.leniency;
  }
}

TEST_F(FlowKeysTest, TheCommandInputDownDownForwardForwardButton) {
  struct CASE {
    const char* frames;
    int match;
  };
  const CASE cases[] = {{"d dr r1", 1}, {"d d dr dr r r1", 1}, {"d r1", 0}, {"dr r1", 0}, {"d - dr - r1", 1}};
  for (const CASE& c : cases) {
    m_Input = cInput();
    Feed(c.frames);
    EXPECT_EQ(Match({Key({kDown}), Key({kDownRight}), Key({kRight, kButton1})}, 1), c.match) << c.frames;
  }
}

TEST_F(FlowKeysTest, FacingRelativeKeysMirrorForACharaFacingLeft) {
  cKeyCondition forward = Key({kRight});
  forward.m_byFacingRelative = 1;
  struct CASE {
    int facing;
    const char* frames;
    int match;
  };
  const CASE cases[] = {{1, "r", 1}, {1, "l", 0}, {0, "l", 1}, {0, "r", 0}};
  for (const CASE& c : cases) {
    m_pHero->m_nFacing = c.facing;
    m_Input = cInput();
    Feed(c.frames);
    EXPECT_EQ(Match({forward}, 0), c.match) << c.facing << " " << c.frames;
  }
  // A key that is not facing-relative never mirrors.
  m_pHero->m_nFacing = 0;
  m_Input = cInput();
  Feed("l");
  EXPECT_EQ(Match({Key({kRight})}, 0), 0);
}

TEST_F(FlowKeysTest, HoldTimesAndReleasedKeys) {
  cKeyCondition held = Key({kRight});
  held.m_byAnyHold = 0;
  held.m_nHoldMin = 2;
  held.m_nHoldMax = 3;
  const char* const frames[] = {"r", "r r", "r r r", "r r r r"};
  const int matches[] = {0, 1, 1, 0};
  for (int i = 0; i < 4; ++i) {
    m_Input = cInput();
    Feed(frames[i]);
    EXPECT_EQ(Match({held}, 0), matches[i]) << frames[i];
  }
  cKeyCondition released;
  released.m_vState[kButton1] = KEY_RELEASED;
  m_Input = cInput();
  EXPECT_EQ(Match({released}, 0), 0);  // a list that never ran has no released frame
  Feed("-");
  EXPECT_EQ(Match({released}, 0), 1);
  Feed("1");
  EXPECT_EQ(Match({released}, 0), 0);
  // A press after a release.
  Feed("-");
  EXPECT_EQ(Match({released, Key({kButton1})}, 0), 0);
  Feed("1");
  EXPECT_EQ(Match({released, Key({kButton1})}, 0), 1);
}

TEST_F(FlowKeysTest, TheThreeModesAndTheNewestRunsOnly) {
  struct CASE {
    const char* frames;
    int mode;
    int match;
  };
  const CASE cases[] = {
      {"r", 0, 0}, {"r", 1, 1}, {"r", 2, 1}, {"r1", 0, 1}, {"r1", 1, 1}, {"r1", 2, 0}, {"-", 1, 0}, {"-", 2, 0},
  };
  for (const CASE& c : cases) {
    m_Input = cInput();
    Feed(c.frames);
    const cKeyCondition key = Key({kRight, kButton1}, c.mode);
    EXPECT_EQ(Match({key}, 0), c.match) << c.frames << " " << c.mode;
    EXPECT_EQ(cChara::CheckKeyCondition(&m_Input, key), c.match) << c.frames << " " << c.mode;
  }
  // Without history: a hold time outside the limits still passes on the newest runs.
  cKeyCondition held = Key({kRight});
  held.m_byAnyHold = 0;
  held.m_nHoldMin = held.m_nHoldMax = 5;
  m_Input = cInput();
  Feed("r");
  EXPECT_EQ(Match({held}, 0), 0);
  EXPECT_EQ(cChara::CheckKeyCondition(&m_Input, held), 1);
  cKeyCondition released;
  released.m_vState[kButton2] = KEY_RELEASED;
  EXPECT_EQ(cChara::CheckKeyCondition(&m_Input, released), 1);
}

TEST_F(FlowKeysTest, TheHeldDirection) {
  struct CASE {
    const char* frames;
    int dir;
  };
  const CASE cases[] = {{"-", kNone}, {"r", kRight}, {"l", kLeft}, {"dr", kDownRight}, {"r1", kRight}, {"d -", kNone}};
  for (const CASE& c : cases) {
    m_Input = cInput();
    Feed(c.frames);
    EXPECT_EQ(cChara::GetHeldDir(&m_Input), c.dir) << c.frames;
  }
}

TEST_F(FlowKeysTest, NoHeroNoKeys) {
  Feed("r");
  m_pHero->m_pInput = nullptr;
  EXPECT_EQ(Match({Key({kRight})}, 0), 0);
}

}  // namespace
