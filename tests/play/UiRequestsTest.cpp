#include "play/UiRequests.h"

#include <gtest/gtest.h>

#include <thread>

#include "foundation/Thread.h"

namespace {

TEST(UiRequestsTest, TheFileDialogHandshakeWaitsForTheUiThreadsAnswer) {
  bUiDone = 1;  // left over from an earlier request
  bUiResult = 0;
  std::thread ui([] {
    while (!bReqReplayDlg) std::this_thread::yield();
    bReqReplayDlg = 0;
    bUiResult = 1;
    bUiDone = 1;
  });
  EXPECT_EQ(RequestFileDialog(bReqReplayDlg), 1);
  ui.join();
  EXPECT_EQ(bReqReplayDlg, 0);
}

TEST(UiRequestsTest, AStoppedThreadGivesUpWaiting) {
  static int result = -1;
  cThread worker;
  ASSERT_EQ(worker.Start([](void*) -> unsigned {
    result = RequestFileDialog(bReqStageDlg);
    return 0;
  }, nullptr), 1);
  while (!bReqStageDlg) std::this_thread::yield();
  worker.Exit();
  EXPECT_EQ(result, 0);
  bReqStageDlg = 0;
}

}  // namespace
