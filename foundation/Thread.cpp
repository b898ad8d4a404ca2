#include "foundation/Thread.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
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
  try {
    m_hThread = std::thread([state, proc, argument] {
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

bool cThread::IsRunning() const { return m_hThread.joinable() && !m_pState->bEnded; }

int cThread::PostStartMessage(int nPauseMs) {
  if (!m_hThread.joinable()) return 0;
  while (!PostThreadMessage(m_dwThreadID, WM_APP, 0, 0)) {
    if (m_pState->bEnded) return 0;
    if (nPauseMs >= 0) Sleep(static_cast<DWORD>(nPauseMs));
  }
  return 1;
}

void cThread::WaitEnd() {
  if (!m_hThread.joinable()) return;
  m_hThread.join();
  m_pState.reset();
}

int cThread::Suspend() {
  if (!IsRunning()) return 1;
  return SuspendThreadById(m_dwThreadID) || m_pState->bEnded ? 1 : 0;
}

int cThread::Resume() {
  if (!IsRunning()) return 1;
  return ResumeThreadById(m_dwThreadID) || m_pState->bEnded ? 1 : 0;
}

void cThread::Exit() {
  if (!m_hThread.joinable()) return;
  // A thread cannot wait for its own end.
  if (m_hThread.get_id() == std::this_thread::get_id()) return;
  Resume();
  // A stopped thread's waits return at once and every read of its queue finds WM_QUIT, which
  // ends nested message loops too.
  RequestThreadStop(m_dwThreadID);
  PostThreadMessage(m_dwThreadID, WM_QUIT, 0, 0);
  m_hThread.join();
  m_pState.reset();
}
