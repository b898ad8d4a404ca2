#include "foundation/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <thread>
#include <vector>

#include "foundation/FatalError.h"
#include "foundation/WorkerThreads.h"
#include "support/TestSupport.h"
#include "platform/MessageQueue.h"
#include "platform/Time.h"

namespace {

constexpr UINT kReply = WM_USER + 100;

struct WORKER {
  DWORD dwReplyTo = 0;  // gets kReply with the message number of every message handled
  HWND hWndTarget = nullptr;
  std::atomic<int> nHandled{0};
  std::atomic<bool> bWaiting{false};
  std::atomic<bool> bEnded{false};
  std::vector<UINT> seen;  // read after the thread has been joined
};

// Reads one message loop to its WM_QUIT, answering every other message.
void RunLoop(WORKER& w) {
  MSG msg;
  for (;;) {
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return;
      w.seen.push_back(msg.message);
      ++w.nHandled;
      if (w.dwReplyTo) PostThreadMessage(w.dwReplyTo, kReply, msg.message, 0);
    } else {
      w.bWaiting = true;
      WaitMessage();
    }
  }
}

unsigned MessageLoop(void* argument) {
  auto& w = *static_cast<WORKER*>(argument);
  RunLoop(w);
  w.bEnded = true;
  return 1;
}

// A message window's loop inside the frame loop: each takes a WM_QUIT of its own.
unsigned NestedLoops(void* argument) {
  auto& w = *static_cast<WORKER*>(argument);
  RunLoop(w);
  RunLoop(w);
  w.bEnded = true;
  return 1;
}

unsigned SleepLoop(void* argument) {
  auto& w = *static_cast<WORKER*>(argument);
  MSG msg;
  for (;;) {
    w.bWaiting = true;
    Sleep(3600 * 1000);
    if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message == WM_QUIT) break;
  }
  w.bEnded = true;
  return 1;
}

// Asks the UI thread for something that it never answers.
unsigned SendLoop(void* argument) {
  auto& w = *static_cast<WORKER*>(argument);
  w.bWaiting = true;
  SendMessage(w.hWndTarget, WM_USER + 7, 0, 0);
  RunLoop(w);
  w.bEnded = true;
  return 1;
}

// A stage read: busy until released, deaf to messages and stop requests meanwhile.
struct BUSYWORKER {
  std::atomic<bool> bStopSeen{false};
  std::atomic<bool> bRelease{false};
  std::atomic<bool> bEnded{false};
};

unsigned BusyUntilReleased(void* argument) {
  auto& w = *static_cast<BUSYWORKER*>(argument);
  while (!w.bRelease) {
    if (IsThreadStopRequested()) w.bStopSeen = true;
    std::this_thread::yield();
  }
  w.bEnded = true;
  return 0;
}

unsigned EndAtOnce(void* argument) {
  static_cast<WORKER*>(argument)->bEnded = true;
  return 0;
}

// This thread's queue, emptied of what earlier tests of the process left.
DWORD OwnQueue() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  return GetCurrentThreadId();
}

UINT NextReply() {
  MSG msg;
  EXPECT_EQ(GetMessage(&msg, nullptr, kReply, kReply), TRUE);
  return static_cast<UINT>(msg.wParam);
}

// Starts an answering message loop and waits for its answer to the start message.
void StartAnswering(cThread& thread, WORKER& w) {
  w.dwReplyTo = OwnQueue();
  ASSERT_EQ(thread.Start(MessageLoop, &w), 1);
  ASSERT_EQ(thread.PostStartMessage(-1), 1);
  EXPECT_EQ(NextReply(), WM_APP);
}

void WaitUntil(const std::atomic<bool>& flag) {
  while (!flag) std::this_thread::yield();
}

void WaitUntilParked(DWORD threadId) {
  while (!IsThreadParked(threadId)) std::this_thread::yield();
}

TEST(ThreadTest, AnIdleObjectDoesNothing) {
  cThread thread;
  thread.Exit();
  thread.WaitEnd();
  EXPECT_EQ(thread.Suspend(), 1);
  EXPECT_EQ(thread.Resume(), 1);
  EXPECT_EQ(thread.PostStartMessage(-1), 0);
  EXPECT_EQ(thread.GetThreadID(), 0u);
  EXPECT_FALSE(thread.IsRunning());
}

// An exception that leaves a worker closes the program in order, with the message in a box.
TEST(ThreadTest, AnExceptionLeavingAWorkerTakesTheFatalErrorPath) {
  testing_support::cBoxRecorder boxes;
  bFatalError = 0;
  cThread thread;
  ASSERT_EQ(thread.Start([](void*) -> unsigned { throw std::bad_alloc(); }, nullptr), 1);
  thread.WaitEnd();
  EXPECT_EQ(bFatalError, 1);
  EXPECT_EQ(boxes.m_vTexts, std::vector<std::string>{testing_support::Sjis(u8"メモリが不足しています！")});
  bFatalError = 0;
}

TEST(ThreadTest, StartHandshakeAndWaitEnd) {
  WORKER w;
  w.dwReplyTo = OwnQueue();
  cThread thread;
  ASSERT_EQ(thread.Start(MessageLoop, &w), 1);
  const DWORD first = thread.GetThreadID();
  EXPECT_NE(first, 0u);
  EXPECT_TRUE(thread.IsRunning());
  ASSERT_EQ(thread.PostStartMessage(-1), 1);
  EXPECT_EQ(NextReply(), WM_APP);
  PostThreadMessage(first, WM_USER + 1, 0, 0);
  EXPECT_EQ(NextReply(), WM_USER + 1u);
  PostThreadMessage(first, WM_QUIT, 0, 0);
  thread.WaitEnd();
  EXPECT_TRUE(w.bEnded);
  EXPECT_FALSE(thread.IsRunning());
  EXPECT_EQ(w.seen, (std::vector<UINT>{WM_APP, WM_USER + 1}));

  // The same object starts again, as a pause loop does for every message window.
  WORKER again;
  again.dwReplyTo = w.dwReplyTo;
  ASSERT_EQ(thread.Start(MessageLoop, &again), 1);
  EXPECT_NE(thread.GetThreadID(), first);
  ASSERT_EQ(thread.PostStartMessage(0), 1);
  EXPECT_EQ(NextReply(), WM_APP);
  thread.Exit();
  EXPECT_TRUE(again.bEnded);
}

TEST(ThreadTest, TheHandshakeGivesUpWhenTheThreadHasEnded) {
  WORKER w;
  cThread thread;
  ASSERT_EQ(thread.Start(EndAtOnce, &w), 1);
  EXPECT_EQ(thread.PostStartMessage(1), 0);
  thread.WaitEnd();
  EXPECT_TRUE(w.bEnded);
}

TEST(ThreadTest, ExitEndsAWorkerWhereverItWaits) {
  const DWORD self = OwnQueue();
  HWND unanswered = CreateMessageWindow([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 1; });
  const THREADPROC procs[] = {MessageLoop, NestedLoops, SleepLoop, SendLoop};
  for (THREADPROC proc : procs) {
    WORKER w;
    w.dwReplyTo = self;
    w.hWndTarget = unanswered;
    cThread thread;
    ASSERT_EQ(thread.Start(proc, &w), 1);
    WaitUntil(w.bWaiting);
    thread.Exit();
    EXPECT_TRUE(w.bEnded);
    EXPECT_FALSE(thread.IsRunning());
  }
  DestroyMessageWindow(unanswered);
}

TEST(ThreadTest, ASuspendedWorkerParksAtItsNextRead) {
  WORKER w;
  cThread thread;
  ASSERT_NO_FATAL_FAILURE(StartAnswering(thread, w));
  const DWORD id = thread.GetThreadID();

  ASSERT_EQ(thread.Suspend(), 1);
  PostThreadMessage(id, WM_USER + 1, 0, 0);
  WaitUntilParked(id);
  EXPECT_EQ(w.nHandled, 1);
  ASSERT_EQ(thread.Resume(), 1);
  EXPECT_EQ(NextReply(), WM_USER + 1u);
  EXPECT_FALSE(IsThreadParked(id));

  // Suspensions count; a stop ends the parking whatever the count.
  thread.Suspend();
  thread.Suspend();
  thread.Suspend();
  PostThreadMessage(id, WM_USER + 2, 0, 0);
  WaitUntilParked(id);
  thread.Resume();
  EXPECT_TRUE(IsThreadParked(id));
  EXPECT_EQ(w.nHandled, 2);
  thread.Exit();
  EXPECT_TRUE(w.bEnded);
  EXPECT_EQ(w.seen, (std::vector<UINT>{WM_APP, WM_USER + 1, WM_USER + 2}));
}

TEST(ThreadTest, WorkerThreadsAreSuspendedTogether) {
  WORKER w;
  ASSERT_NO_FATAL_FAILURE(StartAnswering(thGame, w));
  SuspendWorkerThreads();  // the three idle ones are skipped
  PostThreadMessage(thGame.GetThreadID(), WM_USER + 3, 0, 0);
  WaitUntilParked(thGame.GetThreadID());
  EXPECT_EQ(w.nHandled, 1);
  ResumeWorkerThreads();
  EXPECT_EQ(NextReply(), WM_USER + 3u);
  thGame.Exit();
  EXPECT_TRUE(w.bEnded);
}

TEST(ThreadTest, AThreadIsEndedBeforeItsObjectGoesOrStartsAnother) {
  WORKER first, second;
  {
    cThread thread;
    ASSERT_EQ(thread.Start(MessageLoop, &first), 1);
    ASSERT_EQ(thread.Start(MessageLoop, &second), 1);
    EXPECT_TRUE(first.bEnded);
    EXPECT_FALSE(second.bEnded);
  }
  EXPECT_TRUE(second.bEnded);
}

// The loading thread ends the loader it started while the UI thread ends it on close: the loader
// counts as running until it has ended, and neither caller returns before that.
TEST(ThreadTest, TwoThreadsEndingOneWorkerBothWaitForItsEnd) {
  BUSYWORKER w;
  cThread thread;
  ASSERT_EQ(thread.Start(BusyUntilReleased, &w), 1);
  std::atomic<int> endedAtReturn{0};
  auto end = [&] {
    thread.Exit();
    if (w.bEnded) ++endedAtReturn;
  };
  std::thread loading(end), closing(end);
  WaitUntil(w.bStopSeen);
  EXPECT_TRUE(thread.IsRunning());
  EXPECT_NE(thread.GetThreadID(), 0u);
  w.bRelease = true;
  loading.join();
  closing.join();
  EXPECT_EQ(endedAtReturn, 2);
  EXPECT_FALSE(thread.IsRunning());
}

// Asks a window of the starting thread for an answer, then runs its loop.
unsigned AskThenLoop(void* argument) {
  auto& w = *static_cast<WORKER*>(argument);
  w.nHandled = static_cast<int>(SendMessage(w.hWndTarget, WM_USER + 8, 0, 0));
  RunLoop(w);
  w.bEnded = true;
  return 1;
}

TEST(ThreadTest, AQueueFirstWorkerHearsAQuitPostedRightAfterItsStart) {
  WORKER w;
  cThread thread(true);
  ASSERT_EQ(thread.Start(MessageLoop, &w), 1);
  EXPECT_TRUE(ThreadHasQueue(thread.GetThreadID()));
  ASSERT_EQ(PostThreadMessage(thread.GetThreadID(), WM_QUIT, 0, 0), TRUE);
  thread.WaitEnd();
  EXPECT_TRUE(w.bEnded);
  EXPECT_TRUE(w.seen.empty());
  // The handshake stays in the code path and succeeds at its first post.
  WORKER again;
  ASSERT_EQ(thread.Start(MessageLoop, &again), 1);
  EXPECT_EQ(thread.PostStartMessage(-1), 1);
  thread.Exit();
  EXPECT_EQ(again.seen, std::vector<UINT>{WM_APP});
}

TEST(ThreadTest, TheWaitAnswersWhatTheWorkerSendsToTheWaitingThread) {
  OwnQueue();
  HWND window = CreateMessageWindow([](HWND, UINT msg, WPARAM, LPARAM) -> LRESULT { return msg == WM_USER + 8 ? 42 : 0; });
  WORKER w;
  w.hWndTarget = window;
  cThread thread(true);
  ASSERT_EQ(thread.Start(AskThenLoop, &w), 1);
  PostThreadMessage(thread.GetThreadID(), WM_QUIT, 0, 0);
  // The worker gets its answer while this thread waits, then its loop ends on the quit.
  thread.WaitEnd();
  EXPECT_TRUE(w.bEnded);
  EXPECT_EQ(w.nHandled, 42);
  DestroyMessageWindow(window);
}

TEST(ThreadTest, AWaitAndAnExitOfTheSameWorkerJoinItOnce) {
  for (int round = 0; round < 20; ++round) {
    WORKER w;
    cThread worker;
    ASSERT_EQ(worker.Start(MessageLoop, &w), 1);
    WaitUntil(w.bWaiting);
    std::atomic<bool> waited{false};
    std::thread waiter([&] {
      worker.WaitEnd();
      waited = true;
    });
    worker.Exit();
    waiter.join();
    EXPECT_TRUE(waited);
    EXPECT_TRUE(w.bEnded);
    EXPECT_FALSE(worker.IsRunning());
  }
}

TEST(ThreadTest, AWaiterAskedToStopEndsItsWorkerFirst) {
  WORKER inner;
  cThread worker;
  cThread waiter;
  struct PAIR {
    cThread* pWorker;
    WORKER* pInner;
    std::atomic<bool> bWaitEnded{false};
  } pair{&worker, &inner};
  ASSERT_EQ(waiter.Start([](void* argument) -> unsigned {
    auto& p = *static_cast<PAIR*>(argument);
    p.pWorker->Start(MessageLoop, p.pInner);
    p.pWorker->WaitEnd();
    p.bWaitEnded = true;
    return 0;
  }, &pair), 1);
  WaitUntil(inner.bWaiting);
  waiter.Exit();
  EXPECT_TRUE(pair.bWaitEnded);
  EXPECT_TRUE(inner.bEnded);
  EXPECT_FALSE(worker.IsRunning());
}

}  // namespace
