#pragma once
// The front end in this process on a copy of the sample project: start-up as the program runs
// it, with this thread as the UI thread, and the scene manager's frames on the game thread with
// input record 0 scripted frame by frame. This thread answers the game's requests meanwhile
// (sounds, music, file dialogs through the installed request dialogs) and records them; each
// frame leaves a record of the scenes, the play mode, the entry item, the cursor and a hash of
// the frame (the frame-rate display is off, so that a frame depends on the code alone).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SampleProjectTest.h"
#include "platform/WinTypes.h"
#include "play/MenuCursor.h"

namespace app_test {

// Direction bits and buttons of input record 0.
enum : std::uint16_t { DIR_LEFT = 1, DIR_RIGHT = 2, DIR_UP = 4, DIR_DOWN = 8 };
enum : std::uint16_t { BUTTON_DECIDE = 1, BUTTON_CANCEL = 2 };

struct FRAMEINPUT {
  std::uint16_t wDir = 0;
  std::uint16_t wButton = 0;
  // The game thread is asked to stop before the frame, as the program's close asks it; it stays
  // asked until the frames run out.
  bool bStop = false;
};

struct FRAMERECORD {
  int nScene = 0;  // the current scene type after the frame
  int nState = -1;  // its state, -1 while it has none
  int nPlayMode = 0;
  int nEntryItem = 0;
  MENUCURSOR cursor;  // the top record of the cursor stack
  int nCursorDepth = 0;
  std::uint64_t qwHash = 0;  // the back buffer as presented
};

struct MUSICREQUEST {
  int nSlot = 0;
  int nNumber = 0;  // the stage's music number (slot 6)
};

class cFrontEndHarness {
 public:
  // Start-up on the project in the current folder.
  cFrontEndHarness();
  // Shutdown (when not done yet) and the windows closed.
  ~cFrontEndHarness();
  cFrontEndHarness(const cFrontEndHarness&) = delete;
  cFrontEndHarness& operator=(const cFrontEndHarness&) = delete;

  bool Started() const { return m_bStarted; }
  // Shutdown as the program's end runs it (the user files are written).
  void Shutdown();

  // One frame per input.
  void Run(const std::vector<FRAMEINPUT>& inputs);
  void Idle(int nFrames);
  // Held for one frame, then nothing for one frame.
  void Press(std::uint16_t wDir, std::uint16_t wButton = 0);
  void Decide() { Press(0, BUTTON_DECIDE); }
  void Cancel() { Press(0, BUTTON_CANCEL); }
  // Frames without input until done (asked on the game thread after each frame) holds; false
  // when nMaxFrames went by first.
  bool RunUntil(const std::function<bool()>& done, int nMaxFrames = 300);
  // Until the scene of that type is current and past its fade-in, then one frame of its own.
  bool Reach(int nScene, int nMaxFrames = 300);

  const FRAMERECORD& Last() const { return m_vFrame.back(); }

  std::vector<FRAMERECORD> m_vFrame;
  std::vector<int> m_vSounds;  // PlaySE numbers in order
  std::vector<MUSICREQUEST> m_vMusic;
  bool m_bPlayMusic = false;  // the main window also answers the music requests it notes
  std::atomic<int> m_nCloses = 0;  // close requests posted to the main window (read by the game thread too)

 private:
  static unsigned GameThread(void* argument);
  // Runs frames on the game thread while this thread answers; next gives each frame's input
  // and false to stop.
  void RunFrames(const std::function<bool(FRAMEINPUT&)>& next);
  void Record();
  LRESULT Answer(UINT msg, WPARAM wParam, LPARAM lParam);

  HWND m_hMain = nullptr;
  HWND m_hRecorder = nullptr;
  bool m_bStarted = false;
  bool m_bShutDown = false;
  std::function<bool(FRAMEINPUT&)> m_next;
};

// A test on a fresh copy of the sample with the data of its first start; Start brings the front
// end up after the test has changed what it needs.
class cFrontEndTest : public cSampleProjectTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The harness on the project; the title is the current scene.
  cFrontEndHarness& Start();
  std::filesystem::path UserFile(const char* name) const { return Project() / "user_data" / name; }
  // From the title: the cursor down to the row, decided, and on until the scene of that type runs.
  static void EnterFromTitle(cFrontEndHarness& h, int nRow, int nScene);

  std::unique_ptr<testing_support::cScopedCurrentDir> m_cwd;
  std::unique_ptr<cFrontEndHarness> m_pHarness;
};

}  // namespace app_test
