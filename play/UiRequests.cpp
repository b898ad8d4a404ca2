#include "play/UiRequests.h"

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
  bUiDone = 0;
  request = 1;
  while (!bUiDone)
    if (!SleepUnlessStopped(1)) return 0;
  return bUiResult;
}

int RequestStageFileDialog() { return RequestFileDialog(bReqStageDlg); }

int RequestReplayFileDialog() { return RequestFileDialog(bReqReplayDlg); }
