#include "foundation/Thread.h"

#include <condition_variable>
#include <system_error>

#include "platform/MessageQueue.h"
#include "platform/ThreadCleanup.h"
#include "platform/Time.h"

struct cThread::STATE {
  std::mutex mutex;
  std::condition_variable cv;
  DWORD dwThreadID = 0;  // set by the new thread before its procedure runs
  std::atomic<bool> bEnded{false};
};

cThread::~cThread() { Exit(); }

int cThread::Start(THREADPROC proc, void* argument) {
  Exit();
  auto state = std::make_shared<STATE>();
  std::lock_guard handle(m_mxHandle);
  try {
    m_hThread = std::thread([state, proc, argument, queueFirst = m_bQueueFirst] {
      if (queueFirst) EnsureThreadQueue();
      {
        std::lock_guard lock(state->mutex);
        state->dwThreadID = GetCurrentThreadId();
      }
      state->cv.notify_all();
      proc(argument);
      ReleaseThreadPlatformData();
      state->bEnded = true;
    });
  } catch (const std::system_error&) {
    return 0;
  }
  std::unique_lock lock(state->mutex);
  state->cv.wait(lock, [&] { return state->dwThreadID != 0; });
  m_dwThreadID = state->dwThreadID;
  m_pState = std::move(state);
  return 1;
}

std::shared_ptr<cThread::STATE> cThread::Held() const {
  std::lock_guard handle(m_mxHandle);
  return m_hThread.joinable() ? m_pState : nullptr;
}

bool cThread::IsRunning() const {
  const auto state = Held();
  return state && !state->bEnded;
}

int cThread::PostStartMessage(int nPauseMs) {
  const auto state = Held();
  if (!state) return 0;
  while (!PostThreadMessage(state->dwThreadID, WM_APP, 0, 0)) {
    if (state->bEnded) return 0;
    if (nPauseMs >= 0) Sleep(static_cast<DWORD>(nPauseMs));
  }
  return 1;
}

void cThread::AskToStop(const STATE& state) {
  RequestThreadStop(state.dwThreadID);
  PostThreadMessage(state.dwThreadID, WM_QUIT, 0, 0);
}

void cThread::Join(const std::shared_ptr<STATE>& state) {
  std::lock_guard handle(m_mxHandle);
  if (!m_hThread.joinable() || m_pState != state) return;
  m_hThread.join();
  m_pState.reset();
}

void cThread::WaitEnd() {
  const auto state = Held();
  if (!state) return;
  while (!state->bEnded) {
    if (!WaitForSentMessage(1)) {
      // The waiting thread is being stopped: the worker must not outlive it.
      AskToStop(*state);
      break;
    }
  }
  Join(state);
}

int cThread::Suspend() {
  const auto state = Held();
  if (!state || state->bEnded) return 1;
  return SuspendThreadById(state->dwThreadID) || state->bEnded ? 1 : 0;
}

int cThread::Resume() {
  const auto state = Held();
  if (!state || state->bEnded) return 1;
  return ResumeThreadById(state->dwThreadID) || state->bEnded ? 1 : 0;
}

void cThread::Exit() {
  std::shared_ptr<STATE> state;
  {
    std::lock_guard handle(m_mxHandle);
    if (!m_hThread.joinable()) return;
    // A thread cannot wait for its own end.
    if (m_hThread.get_id() == std::this_thread::get_id()) return;
    state = m_pState;
  }
  Resume();
  // A stopped thread's waits return at once and every read of its queue finds WM_QUIT, which
  // ends nested message loops too.
  AskToStop(*state);
  Join(state);
}
