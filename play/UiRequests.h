#pragma once
// How the game side asks the UI thread for what only it may do: messages sent to the main
// window (sound, music, the ranking name, the replay save, the device restore), and request
// flags for the file dialogs, which the UI thread's idle step turns into messages. Each flag has
// one writer per change; all are atomics.
#include <atomic>
#include <cstdint>

#include "platform/WinTypes.h"

constexpr UINT WM_REQ_RANKING_NAME = WM_USER + 1;
constexpr UINT WM_REQ_STAGE_FILE = WM_USER + 2;
constexpr UINT WM_REQ_REPLAY_FILE = WM_USER + 3;
constexpr UINT WM_REQ_REPLAY_SAVE_AS = WM_USER + 4;
constexpr UINT WM_REQ_SOUND = WM_USER + 5;
constexpr UINT WM_REQ_MUSIC = WM_USER + 6;
// wParam 1: the music system running, 0: released; answers 1 when that changed it.
constexpr UINT WM_REQ_MUSIC_SYSTEM = WM_USER + 7;
constexpr UINT WM_REQ_REPLAY_SAVE = WM_USER + 9;
constexpr UINT WM_REQ_RESTORE_DEVICE = WM_USER + 100;

// Music slot 6 is the stage's own music.
constexpr int kStageBgmSlot = 6;

extern std::atomic<std::int32_t> bReqStageDlg;       // open the stage-file dialog
extern std::atomic<std::int32_t> bReqReplayDlg;      // open the replay-file dialog
extern std::atomic<std::int32_t> bReqReplaySaveDlg;  // open the replay save-as dialog
extern std::atomic<std::int32_t> nReplaySaveWhich;   // 0 the play just made, 1 the previous play
extern std::atomic<std::int32_t> bUiDone;            // the file-dialog request has been handled
extern std::atomic<std::int32_t> bUiResult;          // 1 when it chose a file and handled it
extern std::atomic<std::int32_t> bNameDlgDone;       // the ranking-name dialog has closed
extern std::atomic<std::int32_t> bReplaySaveDone;    // the replay-save dialog has closed
extern std::atomic<std::int32_t> nStageBgm;          // the stage music number (UI thread)
extern std::atomic<std::int32_t> bStageBgmLoop;      // its loop flag (game scene)

// The game side of the file-dialog handshake: sets the flag, waits until the UI thread has
// handled it and answers bUiResult; 0 when the thread is asked to stop while it waits.
int RequestFileDialog(std::atomic<std::int32_t>& request);
// The stage-file dialog; 1 when the UI thread has started the chosen stage (StartStageFile).
int RequestStageFileDialog();
// The replay-file dialog; 1 when the UI thread has loaded the chosen replay into rpNow.
int RequestReplayFileDialog();
