#pragma once
// Keyboard and joystick input, read once a frame into per-player input records, with the
// history and on/off runs that key conditions read and the repeat and one-shot filters of
// menus. Input records are used only by the thread that runs frames.
#include <cstdint>

#include "foundation/Vector.h"
#include "media/KeyConfig.h"
#include "platform/WinTypes.h"

// Bits of the direction word.
constexpr std::uint16_t INPUT_LEFT = 1;
constexpr std::uint16_t INPUT_RIGHT = 2;
constexpr std::uint16_t INPUT_UP = 4;
constexpr std::uint16_t INPUT_DOWN = 8;

// Input sources of cInput::Poll.
constexpr int INPUT_SOURCE_JOYSTICK = 1;
constexpr int INPUT_SOURCE_KEYBOARD = 2;

constexpr int kInputHistSize = 32;
constexpr int kInputRunCount = 32;
constexpr int kDirRunLists = 10;
constexpr int kButtonRunLists = 9;
constexpr std::int32_t kInputFramesMax = 2147483647;

// One entry of a raw ring: a word and the frames it was held (a fresh entry counts 1).
struct INPUTHIST {
  std::uint16_t wState;
  std::int32_t nFrames;
};

// One on/off run of a run list.
struct INPUTRUN {
  std::int32_t nState;
  std::int32_t nFrames;
};

using INPUTRUNLIST = cVector<INPUTRUN>;

class cInput {
 public:
  cInput();

  // One frame from the fixed mapping (arrow keys, Z X C V A S D F, the assigned joystick);
  // sourceBits: INPUT_SOURCE_JOYSTICK and/or INPUT_SOURCE_KEYBOARD. Returns 1.
  int Poll(int player, int sourceBits, int framesPerSecond);
  // A binding with a joystick source against this record's words.
  bool TestBinding(const KEYBIND& bind) const;

  // Appends this frame's words to the raw rings.
  void RecordHistory();
  // The direction (0) or button (1) word as it was framesAgo frames back; the current word
  // when the ring does not reach that far.
  std::uint16_t GetHistory(int word, int framesAgo) const;
  // Feeds this frame's words into the 19 run lists.
  void UpdateRuns();
  // mode 0: on when word equals pattern; mode 1: on when they share a bit.
  static void UpdateRun(INPUTRUNLIST& list, std::uint16_t word, std::uint16_t pattern, int mode);

  // Key repeat on the direction word, per pair (left/right, up/down).
  void RepeatDir();
  // One-shot filter on the button word; mask 0 means all eight buttons.
  void TriggerButton(int mask);
  // Keypad number 1-9 (5 neutral) from the record's direction word.
  static std::int32_t GetDirNum(const cInput& record);

  void SetRepeat(int delay, int interval);
  void InitJoyButton();
  void ClearDir();
  void ClearButton();
  void ClearHistory();
  void ClearRuns();
  void Reset();
  // Copy the per-frame state (words, keypad number, rings, runs, repeat counters, latch) to or
  // from another record; repeat parameters and joystick fields stay.
  void SaveTo(cInput& other) const;
  void LoadFrom(const cInput& other);

  std::uint16_t m_wDir = 0;
  std::uint16_t m_wButton = 0;
  std::uint16_t m_wDirHistory = 0;
  INPUTHIST m_aHist[2][kInputHistSize] = {};
  std::int32_t m_anHistIndex[2] = {};
  cVector<INPUTRUNLIST> m_vDirRun;
  cVector<INPUTRUNLIST> m_vButtonRun;
  std::int32_t m_nDirNum = 5;
  std::uint32_t m_dwRepeatX = 0;
  std::uint32_t m_dwRepeatY = 0;
  std::int32_t m_nRepeatDelay = 0;
  std::int32_t m_nRepeatInterval = 0;
  std::int32_t m_bTriggerLatch = 0;
  std::uint16_t m_awJoyMask[8] = {};
  std::int32_t m_bJoyAttached = 0;
  std::int32_t m_nJoyId = 0;
  std::int32_t m_bJoyHat = 0;
  std::uint32_t m_dwXLow = 0;
  std::uint32_t m_dwXHigh = 0;
  std::uint32_t m_dwYLow = 0;
  std::uint32_t m_dwYHigh = 0;
};

// Player 0's input record.
extern cVector<cInput> vInput;

// The joystick scan's own state: attached joysticks seen last time, and the frames left until
// an idle rescan.
struct JOYSCANSTATE {
  std::int32_t nLastCount = 0;
  std::int32_t nIdleCountdown = 0;
};
extern JOYSCANSTATE jsScan;

// One frame of every record through kcKeyConfig; 0 when the configuration is not enabled.
int PollKeyConfig(cVector<cInput>& records, int framesPerSecond);
// Finds a joystick for record 0 when one may have come or gone.
void ScanJoystick(HWND window, int framesPerSecond, cVector<cInput>& records);
// The keyboard for source 8, the joystick state of record [source] for 0-7; a source that
// names no record is off.
bool IsBindingOn(cVector<cInput>& records, const KEYBIND& bind);
