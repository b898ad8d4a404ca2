/*
 * Tests an emulated per-thread message queue. A thread's queue exists only from its first read.
 * Posting to a thread without a queue fails instead of waiting. A cross-thread SendMessage is
 * answered only while the window's owning thread reads its messages. RequestThreadStop makes
 * blocked sends and waits return with failure values. WM_QUIT is handed out only after every other
 * posted message. A waker callback set with SetQueueWaker is told of each message posted or sent
 * to the thread that set it.
 */
#include "platform/MessageQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace {

// The promises keep the two threads in step, so the main thread checks the worker before and after
// the worker's first read.
TEST(MessageQueueTest, ThreadMessagesNeedTheQueueToExist) {
  std::promise<DWORD> id;
  std::promise<void> reading;
  std::promise<void> posted;
  std::promise<UINT> received;
  std::thread worker([&] {
    id.set_value(GetCurrentThreadId());
    reading.get_future().wait();
    MSG msg;
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes the queue
    posted.set_value();
    GetMessage(&msg, nullptr, 0, 0);
    received.set_value(msg.message);
  });
  const DWORD tid = id.get_future().get();
  EXPECT_FALSE(ThreadHasQueue(tid));
  // The worker has not read yet, so it has no queue and the post is refused rather than held.
  EXPECT_EQ(PostThreadMessage(tid, WM_APP, 0, 0), FALSE);
  reading.set_value();
  // Once this resolves, the worker's PeekMessage has created its queue and later posts can land.
  posted.get_future().wait();
  // The handshake: post until it succeeds.
  while (!PostThreadMessage(tid, WM_APP, 0, 0)) {
  }
  EXPECT_EQ(received.get_future().get(), WM_APP);
  worker.join();
  EXPECT_EQ(PostThreadMessage(tid, WM_APP, 0, 0), FALSE);  // the thread is gone
}

TEST(MessageQueueTest, SendMessageWaitsForTheOwnerToAnswer) {
  std::atomic<DWORD> answeredOn{0};
  // The handler records which thread ran it, to prove that a cross-thread send runs on the
  // window's owner.
  HWND hWnd = CreateMessageWindow([&](HWND, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
    answeredOn = GetCurrentThreadId();
    return msg == WM_USER + 5 ? static_cast<LRESULT>(w + l) : 0;
  });
  std::atomic<LRESULT> result{-1};
  // SendMessage blocks this thread until the owner answers with 40 + 2 = 42.
  std::thread game([&] { result = SendMessage(hWnd, WM_USER + 5, 40, 2); });
  // The owner answers while it reads its messages.
  while (result == -1) {
    MSG msg;
    // The pending send is answered only while the owner reads its messages, so this loop spins
    // until the result arrives.
    PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    std::this_thread::yield();
  }
  game.join();
  EXPECT_EQ(result, 42);
  EXPECT_EQ(answeredOn, GetCurrentThreadId());
  EXPECT_EQ(SendMessage(hWnd, WM_USER + 5, 1, 1), 2);  // same thread: called directly
  DestroyMessageWindow(hWnd);
  // A destroyed window answers a send with 0 and refuses posts.
  EXPECT_EQ(SendMessage(hWnd, WM_USER + 5, 1, 1), 0);
  EXPECT_EQ(PostMessage(hWnd, WM_CLOSE, 0, 0), FALSE);
}

TEST(MessageQueueTest, AStoppedSenderReturnsWithoutAnAnswer) {
  HWND hWnd = CreateMessageWindow([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 7; });
  std::promise<DWORD> id;
  std::atomic<LRESULT> result{-1};
  std::thread game([&] {
    id.set_value(GetCurrentThreadId());
    result = SendMessage(hWnd, WM_USER + 6, 0, 0);
  });
  const DWORD tid = id.get_future().get();
  // The sender's target thread never reads its messages, so only the stop request can release
  // SendMessage, which then returns 0.
  RequestThreadStop(tid);
  game.join();  // never answered: this thread does not read its messages meanwhile
  EXPECT_EQ(result, 0);
  DestroyMessageWindow(hWnd);
}

TEST(MessageQueueTest, PostedMessagesComeInOrderAndQuitComesLast) {
  std::vector<UINT> seen;
  HWND hWnd = CreateMessageWindow([&](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT {
    seen.push_back(msg);
    return 0;
  });
  PostMessage(hWnd, WM_USER + 1, 0, 0);
  // WM_QUIT is posted between the two messages, yet it is held back until both have been
  // dispatched.
  PostQuitMessage(3);
  PostMessage(hWnd, WM_USER + 2, 0, 0);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0) > 0) DispatchMessage(&msg);
  EXPECT_EQ(msg.message, WM_QUIT);
  // GetMessage returns 0 on WM_QUIT, which ends the loop, and the exit code 3 arrives in wParam.
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
  DestroyMessageWindow(hWnd);
}

// On a thread of its own, whose queue exists only from its first read on.
TEST(MessageQueueTest, PeekFiltersByRange) {
  std::thread([] {
    // The thread has no queue yet, so this post is dropped and only the later WM_USER + 1 is ever
    // seen.
    PostThreadMessage(GetCurrentThreadId(), WM_USER + 1, 0, 0);
    PeekMessage(nullptr, nullptr, 0, 0, PM_NOREMOVE);
    PostThreadMessage(GetCurrentThreadId(), WM_USER + 1, 0, 0);
    PostThreadMessage(GetCurrentThreadId(), WM_QUIT, 0, 0);
    MSG msg;
    // Filtering on WM_QUIT alone takes it ahead of the WM_USER + 1 that was posted before it.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + 1);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  }).join();
}

TEST(MessageQueueTest, StopWakesWaits) {
  std::promise<DWORD> id;
  std::atomic<int> result{-2};
  std::thread worker([&] {
    id.set_value(GetCurrentThreadId());
    MSG msg;
    result = GetMessage(&msg, nullptr, 0, 0);
  });
  const DWORD tid = id.get_future().get();
  RequestThreadStop(tid);
  worker.join();
  // A GetMessage released by a stop request returns -1.
  EXPECT_EQ(result, -1);
}

std::atomic<int> wakes{0};
// Counts calls of the waker and is reset at the start of the test that uses it.
void CountWake() { ++wakes; }

// A thread that waits elsewhere than on its queue is woken for each message posted or sent to it.
TEST(MessageQueueTest, TheWakerHearsOfEveryMessageForItsThread) {
  wakes = 0;
  const HWND hWnd = CreateMessageWindow([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 5; });
  // The waker belongs to the thread that set it, which here is the window's owner.
  SetQueueWaker(CountWake);
  std::thread([&] { PostMessage(hWnd, WM_APP, 0, 0); }).join();
  EXPECT_EQ(wakes, 1);
  std::atomic<LRESULT> answer{0};
  std::thread sender([&] { answer = SendMessage(hWnd, WM_APP, 0, 0); });
  MSG msg;
  while (answer == 0) PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
  sender.join();
  EXPECT_EQ(answer, 5);
  // The post and the send each woke the owner once.
  EXPECT_EQ(wakes, 2);
  // Messages for another thread wake only that one.
  std::thread([] {
    const HWND other = CreateMessageWindow([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    PostMessage(other, WM_APP, 0, 0);
    DestroyMessageWindow(other);
  }).join();
  EXPECT_EQ(wakes, 2);
  // After the waker is cleared, posts wake nobody.
  SetQueueWaker(nullptr);
  std::thread([&] { PostMessage(hWnd, WM_APP, 0, 0); }).join();
  EXPECT_EQ(wakes, 2);
  // Drains the posted WM_APP messages before the window is destroyed.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  DestroyMessageWindow(hWnd);
}

}  // namespace
