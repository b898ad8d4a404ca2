/*
 * Tests RequestFileDialog, which raises a request flag, waits for bUiDone and returns bUiResult.
 * It returns 0 when its thread is stopped, and it wakes the UI thread with a message to hWndMain.
 */
#include "play/UiRequests.h"

#include <gtest/gtest.h>

#include <thread>

#include "foundation/FatalError.h"
#include "foundation/Thread.h"
#include "platform/MessageQueue.h"

namespace {

TEST(UiRequestsTest, TheFileDialogHandshakeWaitsForTheUiThreadsAnswer) {
  // The expected 1 holds only if the request does not take this stale done flag as the answer.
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
  // Static, so the captureless thread function can store the answer.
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

// The UI thread sleeps until a message comes: a request wakes it with one.
TEST(UiRequestsTest, ARequestWakesTheUiThread) {
  const HWND window = CreateMessageWindow([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
  hWndMain = window;
  bUiResult = 0;
  int result = -1;
  std::thread game([&] { result = RequestFileDialog(bReqStageDlg); });
  MSG msg;
  ASSERT_EQ(GetMessage(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, WM_NULL);
  EXPECT_EQ(msg.hwnd, window);
  // exchange clears the flag, as the UI thread would, and checks that it was raised.
  EXPECT_EQ(bReqStageDlg.exchange(0), 1);
  bUiResult = 1;
  bUiDone = 1;
  game.join();
  EXPECT_EQ(result, 1);
  hWndMain = nullptr;
  DestroyMessageWindow(window);
}

}  // namespace
