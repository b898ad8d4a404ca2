/*
 * Atomic flags shared between the game thread and the UI thread: the game thread raises a dialog
 * request and polls bUiDone, and the answer comes back in bUiResult.
 */
#include "play/UiRequests.h"

#include "foundation/FatalError.h"
#include "platform/MessageQueue.h"

std::atomic<std::int32_t> bReqStageDlg{0};
std::atomic<std::int32_t> bReqReplayDlg{0};
std::atomic<std::int32_t> bReqReplaySaveDlg{0};
std::atomic<std::int32_t> nReplaySaveWhich{0};
std::atomic<std::int32_t> bUiDone{0};
std::atomic<std::int32_t> bUiResult{0};
std::atomic<std::int32_t> bNameDlgDone{0};
std::atomic<std::int32_t> bReplaySaveDone{0};
std::atomic<std::int32_t> nStageBgm{0};
std::atomic<std::int32_t> bStageBgmLoop{0};

int RequestFileDialog(std::atomic<std::int32_t>& request) {
  // bUiDone is cleared before the request is raised, so an earlier answer is not taken for this
  // one; 0 comes back if sleeping is stopped first.
  bUiDone = 0;
  request = 1;
  // The UI thread sleeps until a message comes: this one wakes it for its idle step.
  PostMessage(hWndMain.load(), WM_NULL, 0, 0);
  while (!bUiDone)
    if (!SleepUnlessStopped(1)) return 0;
  return bUiResult;
}

int RequestStageFileDialog() { return RequestFileDialog(bReqStageDlg); }

int RequestReplayFileDialog() { return RequestFileDialog(bReqReplayDlg); }
