/*
 * Tests cInput against a fake joystick driver and a simulated key state. It covers polling,
 * joystick scanning, direction repeat, the trigger latch, the history ring, run lists, save and
 * load, and key configuration bindings. Each test starts from one fresh global record in vInput,
 * cleared scan and key configuration state, no fatal error and no held keys, so nothing leaks from
 * an earlier test. Joystick tests call AttachStick first so that record 0 owns the stick, then
 * change the stick's fields between Poll calls. Frame tables list, per frame, the held input and
 * the expected direction word, button word and keypad number.
 */
#include "media/Input.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "FakeJoystick.h"
#include "foundation/FatalError.h"
#include "platform/KeyState.h"

namespace {

void HoldKeys(std::initializer_list<int> keys) {
  // Released first, so each frame holds exactly the listed keys and nothing from the frame before.
  ReleaseAllKeys();
  for (int vk : keys) SetKeyHeld(vk, true);
}

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_joy = std::make_shared<cFakeJoysticks>();
    // Installed before any scan, so ScanJoystick sees only the fake sticks.
    SetJoystickDriver(m_joy);
    vInput = cVector<cInput>(1);
    jsScan = JOYSCANSTATE{};
    kcKeyConfig = KEYCONFIG{};
    bFatalError = 0;
    ReleaseAllKeys();
  }
  void TearDown() override {
    // Unhooks the fake driver so no later test reaches this test's sticks.
    SetJoystickDriver(nullptr);
    ReleaseAllKeys();
  }
  // One stick on the full 0-65535 range with a hat, assigned to record 0.
  void AttachStick() {
    m_joy->m_vSticks.assign(1, cFakeJoysticks::STICK{});
    ScanJoystick(nullptr, 60, vInput);
    ASSERT_EQ(vInput[0].m_bJoyAttached, 1);
  }
  cFakeJoysticks::STICK& Stick() { return m_joy->m_vSticks[0]; }

  std::shared_ptr<cFakeJoysticks> m_joy;
};

TEST_F(InputTest, FixedMappingFrameByFrame) {
  AttachStick();
  struct FRAME {
    std::initializer_list<int> keys;
    DWORD x, y, pov, buttons;
    std::uint16_t dir, button;
    std::int32_t dirNum;
  };
  // C is the centre of the 0-65535 axis; 21845 and 43690 are a third and two thirds of 65535, and
  // both limits count as off centre.
  const DWORD C = 32767;
  const DWORD N = JOY_POVCENTERED;
  // Bits seen here: 1 left, 2 right, 4 from the up key or stick y = 0, 8 from the down key or y =
  // 65535. The keypad number is 5 at rest, 4 left, 6 right, 2 for bit 4, 8 for bit 8, and the
  // corners between.
  const FRAME frames[] = {
      {{}, C, C, N, 0, 0, 0, 5},
      {{VK_LEFT, VK_RIGHT}, C, C, N, 0, 3, 0, 5},  // both bits, keypad neutral
      {{VK_LEFT, VK_UP}, C, C, N, 0, 5, 0, 1},
      {{VK_RIGHT, VK_DOWN}, C, C, N, 0, 10, 0, 9},
      {{}, 21845, C, N, 0, 1, 0, 4},  // at the low threshold
      {{}, 21846, C, N, 0, 0, 0, 5},
      {{}, 43690, C, N, 0, 2, 0, 6},  // at the high threshold
      {{}, C, 0, N, 0, 4, 0, 2},
      {{}, 0, 65535, N, 0, 9, 0, 7},
      {{}, 0, C, 18000, 0, 1, 0, 4},  // the hat is not read while the stick is off centre
      {{}, C, C, 4500, 0, 6, 0, 3},
      {{}, C, C, 13500, 0, 10, 0, 9},
      {{}, C, C, 27000, 0, 1, 0, 4},
      {{}, C, C, 31500, 0, 5, 0, 1},
      {{}, C, C, 100, 0, 0, 0, 5},           // not one of the eight angles
      {{VK_RIGHT}, 0, C, N, 0, 1, 0, 4},      // a joystick direction hides the arrow keys
      {{VK_DOWN}, C, C, 0, 0, 4, 0, 2},       // so does the hat
      {{'X'}, C, C, N, 1, 0, 1, 5},           // joystick buttons hide the letter keys
      {{'Z'}, 0, C, N, 0, 1, 1, 4},           // a joystick direction does not
      {{'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'}, C, C, N, 0, 0, 255, 5},
      {{}, C, C, N, 0x81, 0, 0x81, 5},
      {{}, C, C, N, 0x100, 0, 0, 5},  // button 9 is not read
  };
  int n = 0;
  for (const FRAME& f : frames) {
    HoldKeys(f.keys);
    Stick().dwX = f.x;
    Stick().dwY = f.y;
    Stick().dwPOV = f.pov;
    Stick().dwButtons = f.buttons;
    // Both sources are read in one Poll, which returns 1 on every frame here.
    EXPECT_EQ(vInput[0].Poll(0, INPUT_SOURCE_JOYSTICK | INPUT_SOURCE_KEYBOARD, 60), 1);
    EXPECT_EQ(vInput[0].m_wDir, f.dir) << "frame " << n;
    EXPECT_EQ(vInput[0].m_wButton, f.button) << "frame " << n;
    EXPECT_EQ(vInput[0].m_nDirNum, f.dirNum) << "frame " << n;
    ++n;
  }
}

TEST_F(InputTest, KeypadNumberFromTheDirectionWord) {
  cInput record;
  // When both bits of a pair are set, bit 1 and bit 4 win: 3 gives 4, 12 gives 2 and 15 gives 1.
  const std::pair<std::uint16_t, int> cases[] = {{0, 5}, {1, 4}, {2, 6}, {3, 4}, {4, 2},  {8, 8},
                                                 {12, 2}, {5, 1}, {6, 3}, {9, 7}, {10, 9}, {15, 1}};
  for (auto [dir, num] : cases) {
    record.m_wDir = dir;
    EXPECT_EQ(cInput::GetDirNum(record), num) << dir;
  }
}

TEST_F(InputTest, SourcesAndJoystickButtonMasks) {
  AttachStick();
  HoldKeys({VK_LEFT, 'Z'});
  Stick().dwX = 65535;
  Stick().dwButtons = 0x4;
  // Joystick only: the stick's right and joystick button 3 (0x4); the held left arrow and Z are
  // not seen.
  vInput[0].Poll(0, INPUT_SOURCE_JOYSTICK, 60);
  EXPECT_EQ(vInput[0].m_wDir, INPUT_RIGHT);
  EXPECT_EQ(vInput[0].m_wButton, 0x4);
  // Keyboard only: the left arrow and Z's button 1.
  vInput[0].Poll(0, INPUT_SOURCE_KEYBOARD, 60);
  EXPECT_EQ(vInput[0].m_wDir, INPUT_LEFT);
  EXPECT_EQ(vInput[0].m_wButton, 0x1);
  // Button 1 answers to joystick buttons 2 and 3.
  vInput[0].m_awJoyMask[0] = 0x6;
  vInput[0].Poll(0, INPUT_SOURCE_JOYSTICK, 60);
  // Joystick button 3 still gives 0x4 and now also sets button 1 through the new mask, making 0x5.
  EXPECT_EQ(vInput[0].m_wButton, 0x5);
  // Restores the default masks, so button 1 stops answering to joystick button 3.
  vInput[0].InitJoyButton();
  vInput[0].Poll(0, INPUT_SOURCE_JOYSTICK, 60);
  EXPECT_EQ(vInput[0].m_wButton, 0x4);
}

TEST_F(InputTest, AJoystickThatStopsAnsweringIsDroppedAndRescanned) {
  AttachStick();
  ScanJoystick(nullptr, 60, vInput);  // the count before the first scan's assignment was 0
  Stick().bAnswers = false;
  HoldKeys({VK_UP});
  // The stick is detached during this poll, yet the keyboard still gives up.
  vInput[0].Poll(0, INPUT_SOURCE_JOYSTICK | INPUT_SOURCE_KEYBOARD, 60);
  EXPECT_EQ(vInput[0].m_bJoyAttached, 0);
  EXPECT_EQ(vInput[0].m_wDir, INPUT_UP) << "the keyboard is read in the same frame";
  Stick().bAnswers = true;
  const int scans = m_joy->m_nScans;
  ScanJoystick(nullptr, 60, vInput);  // fewer attached than last time: rescan at once
  EXPECT_EQ(m_joy->m_nScans, scans + 1);
  EXPECT_EQ(vInput[0].m_bJoyAttached, 1);
}

TEST_F(InputTest, ScanTakesTheFirstJoystickThatAnswersBothCalls) {
  cFakeJoysticks::STICK silent;
  silent.bAnswers = false;
  cFakeJoysticks::STICK noCaps;
  noCaps.bHasCaps = false;
  cFakeJoysticks::STICK small;
  small.wMin = 100;
  small.wMax = 400;
  small.wCaps = JOYCAPS_POV4DIR;
  // The first two sticks each fail one of the two calls, so index 2 is taken. Its 100-400 range
  // gives thresholds 100 + 300 / 3 = 200 and 100 + 2 * 300 / 3 = 300 on both axes.
  m_joy->m_vSticks = {silent, noCaps, small, cFakeJoysticks::STICK{}};
  vInput.resize(2);
  ScanJoystick(nullptr, 60, vInput);
  const cInput& record = vInput[0];
  EXPECT_EQ(record.m_bJoyAttached, 1);
  EXPECT_EQ(record.m_nJoyId, 2);
  EXPECT_EQ(record.m_dwXLow, 200u);
  EXPECT_EQ(record.m_dwXHigh, 300u);
  EXPECT_EQ(record.m_dwYLow, 200u);
  EXPECT_EQ(record.m_dwYHigh, 300u);
  // The four-direction hat capability alone is enough to set the hat flag.
  EXPECT_EQ(record.m_bJoyHat, 1);
  EXPECT_EQ(vInput[1].m_bJoyAttached, 0) << "only record 0 is ever assigned";
  // While the joystick stays, nothing is scanned again.
  const int scans = m_joy->m_nScans;
  for (int i = 0; i < 500; ++i) ScanJoystick(nullptr, 60, vInput);
  EXPECT_EQ(m_joy->m_nScans, scans);
}

TEST_F(InputTest, WithoutAJoystickAnIdleStretchOfFourSecondsRescans) {
  // Frame by frame: the input on that frame, and whether the frame rescanned.
  ScanJoystick(nullptr, 60, vInput);
  EXPECT_EQ(m_joy->m_nScans, 1) << "the first call scans";
  // At 60 frames a second, 240 frames without input is four seconds; the 239 calls after the first
  // scan do not rescan.
  for (int frame = 1; frame < 240; ++frame) ScanJoystick(nullptr, 60, vInput);
  EXPECT_EQ(m_joy->m_nScans, 1);
  ScanJoystick(nullptr, 60, vInput);
  EXPECT_EQ(m_joy->m_nScans, 2) << "240 frames after the last scan";
  for (int frame = 0; frame < 100; ++frame) ScanJoystick(nullptr, 60, vInput);
  // A non-zero button word counts as input and restarts the 240-frame count.
  vInput[0].m_wButton = 1;  // any input starts the count again
  ScanJoystick(nullptr, 60, vInput);
  vInput[0].m_wButton = 0;
  // After the input frame another 240 calls are needed, so 239 leave the count at two.
  for (int frame = 0; frame < 239; ++frame) ScanJoystick(nullptr, 60, vInput);
  EXPECT_EQ(m_joy->m_nScans, 2);
  ScanJoystick(nullptr, 60, vInput);
  EXPECT_EQ(m_joy->m_nScans, 3);
}

TEST_F(InputTest, HatIsIgnoredWithoutTheHatFlag) {
  m_joy->m_vSticks.assign(1, cFakeJoysticks::STICK{});
  // Without the hat flag in the caps, m_bJoyHat stays 0 and a 9000 angle gives no direction.
  Stick().wCaps = 0;
  ScanJoystick(nullptr, 60, vInput);
  EXPECT_EQ(vInput[0].m_bJoyHat, 0);
  Stick().dwPOV = 9000;
  vInput[0].Poll(0, INPUT_SOURCE_JOYSTICK, 60);
  EXPECT_EQ(vInput[0].m_wDir, 0);
}

TEST_F(InputTest, RepeatPassesAHeldDirectionOnItsFirstFrameThenAfterTheDelay) {
  cInput& record = vInput[0];
  // A held direction passes on its first frame, again after 18 frames, then every 6 frames.
  record.SetRepeat(18, 6);
  // Right is held from frame 0 to 39, up joins at frame 5 and leaves at frame 31.
  std::vector<int> rightPasses;
  std::vector<int> upPasses;
  for (int frame = 0; frame < 40; ++frame) {
    record.m_wDir = INPUT_RIGHT;
    if (frame >= 5 && frame < 31) record.m_wDir |= INPUT_UP;
    const std::uint16_t raw = record.m_wDir;
    record.RepeatDir();
    EXPECT_EQ(record.m_wDirHistory & 0xF, raw) << "the history keeps the raw word";
    if (record.m_wDir & INPUT_RIGHT) rightPasses.push_back(frame);
    if (record.m_wDir & INPUT_UP) upPasses.push_back(frame);
  }
  // Up keeps its own timing from frame 5 (5, 23, 29) while right keeps its timing from frame 0; up
  // is released before 35.
  EXPECT_EQ(rightPasses, (std::vector<int>{0, 18, 24, 30, 36}));
  EXPECT_EQ(upPasses, (std::vector<int>{5, 23, 29}));
  // A change of the pair passes at once: right to left.
  record.m_wDir = INPUT_LEFT;
  record.RepeatDir();
  EXPECT_EQ(record.m_wDir, INPUT_LEFT);
  // Each call shifts the history left by four bits and puts the raw word in the low nibble: left 1
  // above three frames of right 2.
  EXPECT_EQ(record.m_wDirHistory, 0x2221) << "the last four raw words";
}

TEST_F(InputTest, TriggerButtonPassesAPressOnOneFrame) {
  struct FRAME {
    int mask;
    std::uint16_t held, seen;
    std::int32_t latch;
  };
  // Mask 0 latches every held bit in these rows; a non-zero mask latches only its own bits and
  // lets the others through on every frame.
  const FRAME frames[] = {
      {0, 1, 1, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1},  // held five frames
      {0, 0, 0, 0},                                                          // released
      {0, 3, 3, 1},                                                          // a press passes whole
      {0, 2, 0, 1},
      {3, 4, 4, 0},  // button 3 is outside mask 3: it passes, nothing latches
      {3, 5, 5, 1},
      {3, 5, 4, 1},  // masked bits cleared, the others stay
      {3, 4, 4, 0},  // no masked button held: the latch opens
      {3, 1, 1, 1},
  };
  cInput& record = vInput[0];
  int n = 0;
  for (const FRAME& f : frames) {
    record.m_wButton = f.held;
    record.TriggerButton(f.mask);
    EXPECT_EQ(record.m_wButton, f.seen) << "frame " << n;
    EXPECT_EQ(record.m_bTriggerLatch, f.latch) << "frame " << n;
    ++n;
  }
}

TEST_F(InputTest, HistoryLooksBackThroughTheRunLengthRing) {
  cInput& record = vInput[0];
  // Channel 0 stores direction words as runs: the starting 0, then 1 for three frames, 2 for two
  // frames, then 0 for one frame.
  for (std::uint16_t dir : {1, 1, 1, 2, 2, 0}) {
    record.m_wDir = dir;
    record.RecordHistory();
  }
  // Frames ago count back from the current frame: 3 to 5 ago fall in the run of 1, and 6 or more
  // reach the 0 the ring started with.
  const std::pair<int, std::uint16_t> lookups[] = {{0, 0}, {1, 2}, {2, 2}, {3, 1}, {5, 1}, {6, 0}, {1000, 0}};
  for (auto [ago, word] : lookups) EXPECT_EQ(record.GetHistory(0, ago), word) << ago;
  EXPECT_EQ(record.m_anHistIndex[0], 3);
  // Index 3 is the run of the current 0; entry 1 holds the three frames of 1.
  EXPECT_EQ(record.m_aHist[0][1].nFrames, 3);

  // More changes than the ring holds: older frames give the current word.
  cInput busy;
  for (int frame = 0; frame < 40; ++frame) {
    // The button word changes on every frame, so each frame takes a ring entry and the oldest
    // entries are overwritten.
    busy.m_wButton = static_cast<std::uint16_t>(frame % 2 + 1);
    busy.RecordHistory();
  }
  // Frame 39 is current; 31 frames ago is frame 8, whose word was 8 % 2 + 1 = 1.
  EXPECT_EQ(busy.GetHistory(1, 31), 1);
  EXPECT_EQ(busy.GetHistory(1, 32), 2) << "the walk ends where it began";

  // The pause loop's test of a fresh press right after a reset.
  record.Reset();
  record.m_wButton = 1;
  record.RecordHistory();
  EXPECT_EQ(record.GetHistory(1, 1), 1);

  // A run already at kInputFramesMax stays there when the same word is recorded again.
  record.m_aHist[1][record.m_anHistIndex[1]].nFrames = kInputFramesMax;
  record.RecordHistory();
  EXPECT_EQ(record.m_aHist[1][record.m_anHistIndex[1]].nFrames, kInputFramesMax);
}

std::vector<std::pair<int, int>> Runs(const INPUTRUNLIST& list, int count) {
  std::vector<std::pair<int, int>> runs;
  // Collects the first count entries as (state, frames) pairs, newest first.
  for (int i = 0; i < count; ++i) runs.emplace_back(list[i].nState, list[i].nFrames);
  return runs;
}

TEST_F(InputTest, RunListsCountOnAndOffRuns) {
  cInput& record = vInput[0];
  const std::uint16_t dirs[] = {0, 1, 1, 5, 5, 5, 1};
  const std::uint16_t buttons[] = {0, 3, 2, 2, 2, 2, 2};
  for (int frame = 0; frame < 7; ++frame) {
    record.m_wDir = dirs[frame];
    record.m_wButton = buttons[frame];
    record.UpdateRuns();
  }
  using R = std::vector<std::pair<int, int>>;
  // Each list starts with the current run. List 0 is on only at frame 0, so its newest run is six
  // frames off, then one frame on, then an unused entry.
  EXPECT_EQ(Runs(record.m_vDirRun[0], 3), (R{{0, 6}, {1, 1}, {0, 0}})) << "no direction";
  EXPECT_EQ(Runs(record.m_vDirRun[1], 5), (R{{1, 1}, {0, 3}, {1, 2}, {0, 1}, {0, 0}})) << "left alone, exactly";
  EXPECT_EQ(Runs(record.m_vDirRun[5], 4), (R{{0, 1}, {1, 3}, {0, 3}, {0, 0}})) << "up-left";
  EXPECT_EQ(Runs(record.m_vDirRun[9], 3), (R{{1, 6}, {0, 1}, {0, 0}})) << "any direction";
  EXPECT_EQ(Runs(record.m_vDirRun[2], 2), (R{{0, 7}, {0, 0}})) << "right never";
  EXPECT_EQ(Runs(record.m_vButtonRun[0], 3), (R{{0, 6}, {1, 1}, {0, 0}})) << "no button";
  EXPECT_EQ(Runs(record.m_vButtonRun[1], 4), (R{{0, 5}, {1, 1}, {0, 1}, {0, 0}})) << "button 1";
  EXPECT_EQ(Runs(record.m_vButtonRun[2], 3), (R{{1, 6}, {0, 1}, {0, 0}})) << "button 2";
  // Every list keeps exactly kInputRunCount entries, however many runs happened.
  for (const INPUTRUNLIST& list : record.m_vDirRun) EXPECT_EQ(list.Count(), kInputRunCount);

  INPUTRUNLIST list(kInputRunCount, INPUTRUN{0, 0});
  // One hundred alternating frames make one run per frame. The list stays at kInputRunCount
  // entries by dropping the oldest, so entry 31 is frame 68, whose state is 0.
  for (int frame = 0; frame < 100; ++frame) cInput::UpdateRun(list, static_cast<std::uint16_t>(frame % 2), 1, 0);
  EXPECT_EQ(list.Count(), kInputRunCount);
  EXPECT_EQ(list[31].nState, 0);
  EXPECT_EQ(list[31].nFrames, 1);
  // A run at kInputFramesMax stays there when the same state comes again.
  list[0].nFrames = kInputFramesMax;
  cInput::UpdateRun(list, 1, 1, 0);
  EXPECT_EQ(list[0].nFrames, kInputFramesMax);
}

TEST_F(InputTest, SaveAndLoadCopyTheFrameStateOnly) {
  AttachStick();
  cInput& record = vInput[0];
  record.SetRepeat(18, 6);
  record.m_wDir = 6;
  record.m_wButton = 9;
  record.m_nDirNum = 3;
  record.RecordHistory();
  record.UpdateRuns();
  record.RepeatDir();
  record.m_bTriggerLatch = 1;
  cInput saved;
  // SaveTo copies the frame state: words, keypad number, history, runs and trigger latch. The
  // target's repeat and joystick fields keep their fresh values.
  record.SaveTo(saved);
  EXPECT_EQ(saved.m_wDir, 6);
  EXPECT_EQ(saved.m_wButton, 9);
  EXPECT_EQ(saved.m_nDirNum, 3);
  EXPECT_EQ(saved.GetHistory(1, 0), 9);
  EXPECT_EQ(saved.m_wDirHistory, 6);
  EXPECT_EQ(saved.m_vDirRun[7][0].nState, 1);
  EXPECT_EQ(saved.m_bTriggerLatch, 1);
  EXPECT_EQ(saved.m_nRepeatDelay, 0) << "repeat parameters stay";
  EXPECT_EQ(saved.m_bJoyAttached, 0) << "joystick fields stay";

  // Reset returns the frame state to idle, with keypad number 5.
  record.Reset();
  EXPECT_EQ(record.m_wDir, 0);
  EXPECT_EQ(record.m_nDirNum, 5);
  EXPECT_EQ(record.GetHistory(1, 0), 0);
  EXPECT_EQ(record.m_vDirRun[7][0].nState, 0);
  // LoadFrom restores the frame state, while this record keeps its own repeat delay and attached
  // joystick.
  record.LoadFrom(saved);
  EXPECT_EQ(record.m_wButton, 9);
  EXPECT_EQ(record.m_vDirRun[7][0].nState, 1);
  EXPECT_EQ(record.m_nRepeatDelay, 18);
  EXPECT_EQ(record.m_bJoyAttached, 1);
}

TEST_F(InputTest, KeyConfigurationBindingsFrameByFrame) {
  // Without bEnabled, PollKeyConfig returns 0.
  EXPECT_EQ(PollKeyConfig(vInput, 60), 0) << "not enabled";
  DefaultKeyConfig(kcKeyConfig);
  kcKeyConfig.bEnabled = 1;
  struct FRAME {
    std::initializer_list<int> keys;
    std::uint16_t dir, button;
    std::int32_t dirNum;
  };
  const FRAME frames[] = {
      {{VK_LEFT, VK_RIGHT}, 1, 0, 4},  // left wins here
      {{VK_UP, VK_DOWN}, 4, 0, 2},
      {{VK_RIGHT, VK_DOWN, 'X', 'F'}, 10, 0x82, 9},
      {{}, 0, 0, 5},
  };
  for (const FRAME& f : frames) {
    HoldKeys(f.keys);
    EXPECT_EQ(PollKeyConfig(vInput, 60), 1);
    EXPECT_EQ(vInput[0].m_wDir, f.dir);
    EXPECT_EQ(vInput[0].m_wButton, f.button);
    EXPECT_EQ(vInput[0].m_nDirNum, f.dirNum);
  }
}

TEST_F(InputTest, JoystickBindingsSeeTheJoystickOnlyState) {
  AttachStick();
  DefaultKeyConfig(kcKeyConfig);
  kcKeyConfig.bEnabled = 1;
  // The button 3 binding reads only joystick mask 1. Joystick button 2 is held, so button 2 is set
  // and button 3 is not.
  kcKeyConfig.aBind[0] = KEYBIND{0, 0x100, 0};  // left: the stick
  kcKeyConfig.aBind[5] = KEYBIND{0, 0x2, 0};    // button 2: joystick button mask 2
  kcKeyConfig.aBind[6] = KEYBIND{0, 0x1, 0};    // button 3: joystick button mask 1
  HoldKeys({'Z', VK_LEFT});                      // button 1 from the keyboard sets bit 0 of the result
  Stick().dwX = 0;
  Stick().dwButtons = 0x2;
  PollKeyConfig(vInput, 60);
  EXPECT_EQ(vInput[0].m_wDir, INPUT_LEFT);
  EXPECT_EQ(vInput[0].m_nDirNum, 4);
  EXPECT_EQ(vInput[0].m_wButton, 0x3) << "button 3 did not see the keyboard's bit 0";
  Stick().dwX = 32767;
  PollKeyConfig(vInput, 60);
  EXPECT_EQ(vInput[0].m_wDir, 0) << "the arrow key is not bound any more";
}

TEST_F(InputTest, BindingsBeyondTheCountOrWithoutASourceAreOff) {
  DefaultKeyConfig(kcKeyConfig);
  kcKeyConfig.bEnabled = 1;
  // Only the first six bindings count, so C's button 3 binding is off. Left's record does not
  // exist and right's is -1, so neither arrow gives a direction, and no fatal error is raised.
  kcKeyConfig.nBindCount = 6;
  kcKeyConfig.aBind[0] = KEYBIND{3, 0x100, 0};  // record 3 does not exist
  kcKeyConfig.aBind[1] = KEYBIND{-1, 0x200, 0};
  HoldKeys({'Z', 'X', 'C', VK_LEFT, VK_RIGHT});
  EXPECT_EQ(PollKeyConfig(vInput, 60), 1);
  EXPECT_EQ(vInput[0].m_wDir, 0);
  EXPECT_EQ(vInput[0].m_wButton, 0x3);
  EXPECT_EQ(bFatalError.load(), 0);
  // IsBindingOn accepts record 8 but not 9, although vInput holds one record.
  EXPECT_FALSE(IsBindingOn(vInput, KEYBIND{9, 'Z', 0}));
  EXPECT_TRUE(IsBindingOn(vInput, KEYBIND{8, 'Z', 0}));
}

TEST_F(InputTest, NoPlayerBlockLeavesTheJoystickState) {
  AttachStick();
  DefaultKeyConfig(kcKeyConfig);
  kcKeyConfig.bEnabled = 1;
  // With no player block the poll leaves the joystick's result: the stick's right stays and the up
  // key is not applied.
  kcKeyConfig.nPlayerCount = 0;
  HoldKeys({VK_UP});
  Stick().dwX = 65535;
  PollKeyConfig(vInput, 60);
  EXPECT_EQ(vInput[0].m_wDir, INPUT_RIGHT);
}

}  // namespace
