/*
 * Reads keyboard and joystick state each frame into cInput records and derives from it what key
 * conditions read. Poll or PollKeyConfig rebuilds m_wDir, m_wButton and m_nDirNum from nothing;
 * RecordHistory and UpdateRuns then log those words into 32-entry rings and 32-run on/off lists,
 * and RepeatDir and TriggerButton filter them in place. ScanJoystick attaches a joystick to record
 * 0 and sets the axis thresholds that Poll compares against. jsScan keeps the scan's counters from
 * one frame to the next.
 */
#include "media/Input.h"

#include "foundation/GlobalOrder.h"
#include "platform/Joystick.h"
#include "platform/KeyState.h"

cVector<cInput> vInput GLOBAL_ORDER(GLOBAL_INPUT)(1);
JOYSCANSTATE jsScan;

namespace {

// The high bit of GetAsyncKeyState is set while the key is down.
bool KeyHeld(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

JOYINFOEX QueryAll() {
  // joyGetPosEx requires dwSize; JOY_RETURNALL asks for the axes, buttons and hat angle together.
  JOYINFOEX info{};
  info.dwSize = sizeof info;
  info.dwFlags = JOY_RETURNALL;
  return info;
}

// Sets a direction bit and moves the keypad number that way (left -1, right +1, up -3, down +3).
void AddDirection(std::uint16_t& dir, std::int32_t& dirNum, std::uint16_t bit) {
  // Called with one bit at a time. Any bit other than left, right or up counts as down; for
  // example, left and then up take 5 to 4 and then to 1.
  dir |= bit;
  switch (bit) {
    case INPUT_LEFT: dirNum -= 1; break;
    case INPUT_RIGHT: dirNum += 1; break;
    case INPUT_UP: dirNum -= 3; break;
    default: dirNum += 3; break;
  }
}

void GrowFrames(std::int32_t& frames) {
  // Saturates at kInputFramesMax, so a word held for a very long time cannot overflow the count.
  if (frames < kInputFramesMax) ++frames;
}

// kInputRunCount runs of state 0 and 0 frames, which is the length every run list keeps.
INPUTRUNLIST FreshRuns() { return INPUTRUNLIST(kInputRunCount, INPUTRUN{0, 0}); }

void CopyFrameState(const cInput& from, cInput& to) {
  to.m_wDir = from.m_wDir;
  to.m_wButton = from.m_wButton;
  to.m_nDirNum = from.m_nDirNum;
  for (int w = 0; w < 2; ++w) {
    for (int i = 0; i < kInputHistSize; ++i) to.m_aHist[w][i] = from.m_aHist[w][i];
    to.m_anHistIndex[w] = from.m_anHistIndex[w];
  }
  // m_wDirHistory is copied, so the next RepeatDir compares against the restored previous word.
  to.m_wDirHistory = from.m_wDirHistory;
  to.m_vDirRun = from.m_vDirRun;
  to.m_vButtonRun = from.m_vButtonRun;
  to.m_dwRepeatX = from.m_dwRepeatX;
  to.m_dwRepeatY = from.m_dwRepeatY;
  to.m_bTriggerLatch = from.m_bTriggerLatch;
}

// Key repeat of one pair of the direction word.
std::uint16_t RepeatPair(std::uint16_t word, std::uint16_t previous, std::uint16_t mask, std::uint32_t& counter,
                         std::int32_t delay, std::int32_t interval) {
  // A change of the pair since the last frame, a release included, passes the word at once and
  // restarts the count.
  if ((word & mask) != (previous & mask)) {
    counter = 0;
    return word;
  }
  ++counter;
  // An interval of 0 would divide by zero: it repeats every frame after the delay.
  const std::uint32_t period = interval == 0 ? 1 : static_cast<std::uint32_t>(interval);
  // Example with delay 20 and interval 5: the press frame passes, frames 1-19 are masked, and
  // frames 20, 25 and 30 pass while the pair is held.
  if (counter >= static_cast<std::uint32_t>(delay) && counter % period == 0) return word;
  return static_cast<std::uint16_t>(word & ~mask);
}

}  // namespace

cInput::cInput() {
  // Ten direction lists and nine button lists, each starting with 32 empty runs; by default
  // joystick button i maps to bit i.
  m_vDirRun.assign(kDirRunLists, FreshRuns());
  m_vButtonRun.assign(kButtonRunLists, FreshRuns());
  InitJoyButton();
}

int cInput::Poll(int player, int sourceBits, int framesPerSecond) {
  // Every poll starts from neutral, so a source that is not read this frame contributes nothing.
  m_nDirNum = 5;
  m_wDir = 0;
  m_wButton = 0;
  bool joyDirection = false;
  bool joyButton = false;

  if ((sourceBits & INPUT_SOURCE_JOYSTICK) && m_bJoyAttached) {
    JOYINFOEX info = QueryAll();
    // A failed read detaches the joystick, and Poll skips it until ScanJoystick finds one again.
    if (joyGetPosEx(static_cast<UINT>(m_nJoyId), &info) != JOYERR_NOERROR) {
      m_bJoyAttached = 0;
    } else {
      // ScanJoystick sets these thresholds; left wins over right and up wins over down.
      if (info.dwXpos <= m_dwXLow) {
        AddDirection(m_wDir, m_nDirNum, INPUT_LEFT);
      } else if (info.dwXpos >= m_dwXHigh) {
        AddDirection(m_wDir, m_nDirNum, INPUT_RIGHT);
      }
      if (info.dwYpos <= m_dwYLow) {
        AddDirection(m_wDir, m_nDirNum, INPUT_UP);
      } else if (info.dwYpos >= m_dwYHigh) {
        AddDirection(m_wDir, m_nDirNum, INPUT_DOWN);
      }
      // The hat is read only when the axes are neutral. dwPOV is in hundredths of a degree, and an
      // angle not in the table, such as the centred value, leaves the direction neutral.
      if (m_bJoyHat && m_nDirNum == 5) {
        struct HATDIR {
          DWORD dwAngle;
          std::uint16_t wDir;
          std::int32_t nDirNum;
        };
        // The numbers follow AddDirection: up is 2, up-right is 3, down-left is 7.
        static const HATDIR kHat[] = {
            {0, INPUT_UP, 2},
            {4500, INPUT_RIGHT | INPUT_UP, 3},
            {9000, INPUT_RIGHT, 6},
            {13500, INPUT_RIGHT | INPUT_DOWN, 9},
            {18000, INPUT_DOWN, 8},
            {22500, INPUT_LEFT | INPUT_DOWN, 7},
            {27000, INPUT_LEFT, 4},
            {31500, INPUT_LEFT | INPUT_UP, 1},
        };
        for (const HATDIR& hat : kHat) {
          if (info.dwPOV == hat.dwAngle) {
            m_wDir = hat.wDir;
            m_nDirNum = hat.nDirNum;
          }
        }
      }
      // A joystick direction or button holds back the keyboard for that word only, so a held stick
      // still lets the keys supply buttons.
      joyDirection = m_nDirNum != 5;
      for (int i = 0; i < 8; ++i)
        if (info.dwButtons & m_awJoyMask[i]) m_wButton |= static_cast<std::uint16_t>(1 << i);
      joyButton = m_wButton != 0;
    }
  }

  if (sourceBits & INPUT_SOURCE_KEYBOARD) {
    if (!joyDirection) {
      // Tested one by one: left and right held together give both bits and keypad 5.
      if (KeyHeld(VK_LEFT)) AddDirection(m_wDir, m_nDirNum, INPUT_LEFT);
      if (KeyHeld(VK_RIGHT)) AddDirection(m_wDir, m_nDirNum, INPUT_RIGHT);
      if (KeyHeld(VK_UP)) AddDirection(m_wDir, m_nDirNum, INPUT_UP);
      if (KeyHeld(VK_DOWN)) AddDirection(m_wDir, m_nDirNum, INPUT_DOWN);
    }
    if (!joyButton) {
      // Key i sets button bit i.
      static const int kButtonKeys[8] = {'Z', 'X', 'C', 'V', 'A', 'S', 'D', 'F'};
      for (int i = 0; i < 8; ++i)
        if (KeyHeld(kButtonKeys[i])) m_wButton |= static_cast<std::uint16_t>(1 << i);
    }
  }
  return 1;
}

bool cInput::TestBinding(const KEYBIND& bind) const {
  // The four direction codes test the direction word. Any other code is a mask, so 0x03 is on
  // while button 1 or button 2 is held.
  switch (bind.wCode) {
    case 0x100:
      return (m_wDir & INPUT_LEFT) != 0;
    case 0x200:
      return (m_wDir & INPUT_RIGHT) != 0;
    case 0x400:
      return (m_wDir & INPUT_UP) != 0;
    case 0x800:
      return (m_wDir & INPUT_DOWN) != 0;
    default:
      return (m_wButton & bind.wCode) != 0;
  }
}

void cInput::RecordHistory() {
  const std::uint16_t words[2] = {m_wDir, m_wButton};
  for (int w = 0; w < 2; ++w) {
    // While the word is unchanged, the newest entry grows. A new value advances the index and
    // overwrites the oldest entry. On a fresh ring, a zero word grows the zeroed entry to 1, the
    // same count a fresh entry gets.
    INPUTHIST& newest = m_aHist[w][m_anHistIndex[w]];
    if (newest.wState == words[w]) {
      GrowFrames(newest.nFrames);
    } else {
      m_anHistIndex[w] = (m_anHistIndex[w] + 1) % kInputHistSize;
      m_aHist[w][m_anHistIndex[w]] = INPUTHIST{words[w], 1};
    }
  }
}

std::uint16_t cInput::GetHistory(int word, int framesAgo) const {
  const int w = word == 0 ? 0 : 1;
  // n counts frames back from the newest entry, with 1 meaning this frame. It is 64-bit so that
  // framesAgo at the int maximum cannot overflow.
  std::int64_t n = static_cast<std::int64_t>(framesAgo) + 1;
  int i = m_anHistIndex[w];
  // Example: with the newest entry {A, 3} and {B, 5} before it, framesAgo 0-2 give A, 3-7 give B,
  // and 8 moves to the entry before B. If the loop never breaks, 32 steps bring i back to the
  // newest entry.
  for (int step = 0; step < kInputHistSize; ++step) {
    if (n <= m_aHist[w][i].nFrames) break;
    n -= m_aHist[w][i].nFrames;
    i = (i + kInputHistSize - 1) % kInputHistSize;
  }
  return m_aHist[w][i].wState;
}

void cInput::UpdateRun(INPUTRUNLIST& list, std::uint16_t word, std::uint16_t pattern, int mode) {
  // In mode 0, pattern 5 is on only for exactly left and up; in mode 1 it is on for either bit.
  const bool on = mode == 0 ? word == pattern : (word & pattern) != 0;
  if (list.empty()) return;
  // list[0] is the current run. A change pushes a new one-frame run to the front and drops the
  // oldest, so the length stays fixed.
  if (on != (list[0].nState != 0)) {
    list.insert(list.begin(), INPUTRUN{on ? 1 : 0, 1});
    list.pop_back();
  } else {
    GrowFrames(list[0].nFrames);
  }
}

void cInput::UpdateRuns() {
  // The patterns are neutral, the four single directions, the diagonals left-up, left-down,
  // right-up and right-down, and 15 in mode 1 for any direction.
  static const std::uint16_t kDirPatterns[kDirRunLists] = {0, 1, 2, 4, 8, 5, 9, 6, 10, 15};
  for (int i = 0; i < kDirRunLists; ++i) UpdateRun(m_vDirRun[i], m_wDir, kDirPatterns[i], i == 9 ? 1 : 0);
  // Button list 0 is on when no button is held; list n is on for button bit n-1.
  UpdateRun(m_vButtonRun[0], m_wButton, 0, 0);
  for (int n = 1; n < kButtonRunLists; ++n)
    UpdateRun(m_vButtonRun[n], m_wButton, static_cast<std::uint16_t>(1 << (n - 1)), 1);
}

void cInput::RepeatDir() {
  // Holds the raw direction words of the last four calls, newest in the low nibble. previous is
  // the word of the prior call, taken before any filtering.
  m_wDirHistory = static_cast<std::uint16_t>((m_wDirHistory << 4) | m_wDir);
  const auto previous = static_cast<std::uint16_t>((m_wDirHistory >> 4) & 0xF);
  m_wDir = RepeatPair(m_wDir, previous, INPUT_LEFT | INPUT_RIGHT, m_dwRepeatX, m_nRepeatDelay, m_nRepeatInterval);
  m_wDir = RepeatPair(m_wDir, previous, INPUT_UP | INPUT_DOWN, m_dwRepeatY, m_nRepeatDelay, m_nRepeatInterval);
}

void cInput::TriggerButton(int mask) {
  // When unlatched, the buttons pass unchanged and a masked press sets the latch. When latched,
  // the masked buttons are cleared until a frame in which none of them is held. A press held for
  // six frames and then released therefore shows only on its first frame.
  if (mask == 0) mask = 255;
  const std::uint16_t held = m_wButton;
  if (!m_bTriggerLatch) {
    for (int i = 0; i < 8; ++i) {
      if ((mask & held) & (1 << i)) {
        m_bTriggerLatch = 1;
        break;
      }
    }
    return;
  }
  m_wButton = static_cast<std::uint16_t>(m_wButton & ~mask);
  if ((held & mask) == 0) m_bTriggerLatch = 0;
}

std::int32_t cInput::GetDirNum(const cInput& record) {
  // Left wins over right and up wins over down. In Poll's keyboard path, by contrast, left and
  // right together give 5.
  std::int32_t num = 5;
  if (record.m_wDir & INPUT_LEFT) {
    num = 4;
  } else if (record.m_wDir & INPUT_RIGHT) {
    num = 6;
  }
  if (record.m_wDir & INPUT_UP) {
    num -= 3;
  } else if (record.m_wDir & INPUT_DOWN) {
    num += 3;
  }
  return num;
}

void cInput::SetRepeat(int delay, int interval) {
  // The counters are not reset; the new values apply from the next RepeatDir.
  m_nRepeatDelay = delay;
  m_nRepeatInterval = interval;
}

void cInput::InitJoyButton() {
  for (int i = 0; i < 8; ++i) m_awJoyMask[i] = static_cast<std::uint16_t>(1 << i);
}

void cInput::ClearDir() {
  m_wDir = 0;
  m_nDirNum = 5;
}

void cInput::ClearButton() { m_wButton = 0; }

void cInput::ClearHistory() {
  for (int w = 0; w < 2; ++w) {
    for (INPUTHIST& entry : m_aHist[w]) entry = INPUTHIST{0, 0};
    m_anHistIndex[w] = 0;
  }
}

void cInput::ClearRuns() {
  for (INPUTRUNLIST& list : m_vDirRun) list = FreshRuns();
  for (INPUTRUNLIST& list : m_vButtonRun) list = FreshRuns();
}

void cInput::Reset() {
  // The repeat counters, m_wDirHistory, the latch and the joystick fields keep their values.
  ClearHistory();
  ClearRuns();
  ClearDir();
  ClearButton();
}

void cInput::SaveTo(cInput& other) const { CopyFrameState(*this, other); }

void cInput::LoadFrom(const cInput& other) { CopyFrameState(other, *this); }

bool IsBindingOn(cVector<cInput>& records, const KEYBIND& bind) {
  // A keyboard binding reads the key live rather than the polled words.
  if (bind.nSource == kKeySourceKeyboard) return KeyHeld(bind.wCode);
  if (bind.nSource < 0 || bind.nSource >= records.Count()) return false;
  return records[bind.nSource].TestBinding(bind);
}

int PollKeyConfig(cVector<cInput>& records, int framesPerSecond) {
  // When disabled, the records are left as they were.
  if (!kcKeyConfig.bEnabled) return 0;
  // Joystick only: the keyboard is read through the bindings below, and each poll refreshes the
  // words that record n's joystick bindings test.
  for (int n = 0; n < records.Count(); ++n) records[n].Poll(n, INPUT_SOURCE_JOYSTICK, 60);

  struct BLOCKRESULT {
    std::uint16_t wDir = 0;
    std::uint16_t wButton = 0;
    std::int32_t nDirNum = 5;
  };
  BLOCKRESULT results[kKeyPlayerCount];
  const int players = kcKeyConfig.nPlayerCount < kKeyPlayerCount ? kcKeyConfig.nPlayerCount : kKeyPlayerCount;
  const KEYBIND* binds = kcKeyConfig.aBind;
  for (int p = 0; p < players; ++p) {
    BLOCKRESULT& result = results[p];
    // Left wins over right and up wins over down, as in the axis path of Poll.
    if (IsBindingOn(records, binds[0])) {
      AddDirection(result.wDir, result.nDirNum, INPUT_LEFT);
    } else if (IsBindingOn(records, binds[1])) {
      AddDirection(result.wDir, result.nDirNum, INPUT_RIGHT);
    }
    if (IsBindingOn(records, binds[2])) {
      AddDirection(result.wDir, result.nDirNum, INPUT_UP);
    } else if (IsBindingOn(records, binds[3])) {
      AddDirection(result.wDir, result.nDirNum, INPUT_DOWN);
    }
    // Binding n from 4 upward sets button bit n-4, so nBindCount 6 gives only buttons 1 and 2.
    for (int n = 4; n < kcKeyConfig.nBindCount && n < kKeyBindCount; ++n)
      if (IsBindingOn(records, binds[n])) result.wButton |= static_cast<std::uint16_t>(1 << (n - 4));
  }
  // Only now do the records change, so that joystick bindings all saw the joystick-only state.
  for (int p = 0; p < players; ++p) {
    records[p].m_wDir = results[p].wDir;
    records[p].m_wButton = results[p].wButton;
    records[p].m_nDirNum = results[p].nDirNum;
  }
  return 1;
}

void ScanJoystick(HWND window, int framesPerSecond, cVector<cInput>& records) {
  int attached = 0;
  for (const cInput& record : records)
    if (record.m_bJoyAttached) ++attached;
  // A drop in the number of attached joysticks since the last call forces a rescan.
  bool rescan = attached < jsScan.nLastCount;
  jsScan.nLastCount = attached;

  if (attached == 0) {
    // With none attached, any held direction or button restarts a four-second countdown, and idle
    // frames run it down. At 60 frames per second, a rescan comes after 240 idle frames. A
    // countdown of 0, as at start, scans at once.
    if (jsScan.nIdleCountdown > 0) {
      bool anyInput = false;
      for (const cInput& record : records)
        if (record.m_wDir != 0 || record.m_wButton != 0) anyInput = true;
      if (anyInput) {
        jsScan.nIdleCountdown = 4 * framesPerSecond;
      } else {
        --jsScan.nIdleCountdown;
      }
    }
    if (jsScan.nIdleCountdown <= 0) {
      rescan = true;
      jsScan.nIdleCountdown = 4 * framesPerSecond;
    }
  }
  if (!rescan) return;

  const UINT count = joyGetNumDevs();
  for (UINT id = 0; id < count; ++id) {
    JOYINFOEX info = QueryAll();
    if (joyGetPosEx(id, &info) != JOYERR_NOERROR) {
      // A device that does not answer marks record 0 detached, and the scan tries the next id.
      records[0].m_bJoyAttached = 0;
      continue;
    }
    JOYCAPSA caps{};
    if (joyGetDevCapsA(id, &caps, sizeof caps) != JOYERR_NOERROR) continue;
    // The first device that answers both queries goes to record 0, and the scan stops.
    cInput& record = records[0];
    record.m_bJoyAttached = 1;
    record.m_nJoyId = static_cast<std::int32_t>(id);
    // Each threshold sits a third of the range from its end: a 0-65535 axis gives 21845 and 43690,
    // so the middle third is neutral.
    record.m_dwXLow = caps.wXmin + (caps.wXmax - caps.wXmin) / 3;
    record.m_dwXHigh = caps.wXmax - (caps.wXmax - caps.wXmin) / 3;
    record.m_dwYLow = caps.wYmin + (caps.wYmax - caps.wYmin) / 3;
    record.m_dwYHigh = caps.wYmax - (caps.wYmax - caps.wYmin) / 3;
    // Either hat capability bit enables the hat table in Poll.
    record.m_bJoyHat = (caps.wCaps & (JOYCAPS_HASPOV | JOYCAPS_POV4DIR)) != 0;
    return;
  }
}
