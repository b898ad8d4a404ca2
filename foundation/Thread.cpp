/*
 * Implements cThread over std::thread, with a shared STATE that the worker and every caller hold.
 * Start launches the thread, waits until the thread has published its id, and then stores the
 * state. The other calls take a snapshot of the state under m_stateMutex, so a concurrent restart
 * or join cannot free it under them. Joining happens only under m_joinMutex, and only while the
 * held state is still the one the caller saw. That way exactly one caller joins and resets the
 * state.
 */
#include "foundation/Thread.h"

#include <atomic>
#include <condition_variable>
#include <system_error>

#include "foundation/ErrorBox.h"
#include "platform/MessageQueue.h"
#include "platform/ThreadCleanup.h"
#include "platform/Time.h"

struct cThread::STATE {
  std::mutex mutex;
  std::condition_variable cv;
  DWORD dwThreadID = 0;  // set by the new thread before its procedure runs
  // Atomic because callers poll it without the mutex, while the worker sets it as its last step.
  std::atomic<bool> bEnded{false};
};

cThread::~cThread() { Exit(); }

std::shared_ptr<cThread::STATE> cThread::CurrentState() const {
  std::lock_guard lock(m_stateMutex);
  return m_pState;
}

DWORD cThread::GetThreadID() const {
  const std::shared_ptr<STATE> state = CurrentState();
  return state ? state->dwThreadID : 0;
}

int cThread::Start(THREADPROC proc, void* argument) {
  // The earlier thread is ended before m_joinMutex is taken, because Exit takes that mutex itself.
  Exit();
  std::lock_guard join(m_joinMutex);
  auto state = std::make_shared<STATE>();
  try {
    // The lambda captures the shared state by value, so the state lives until the worker ends,
    // even after the object has dropped it.
    m_hThread = std::thread([state, proc, argument, queueFirst = m_bQueueFirst] {
      if (queueFirst) EnsureThreadQueue();
      {
        std::lock_guard lock(state->mutex);
        state->dwThreadID = GetCurrentThreadId();
      }
      state->cv.notify_all();
      // An exception that leaves a worker would end the program at once.
      try {
        proc(argument);
      } catch (...) {
        ExceptionFatal();
      }
      ReleaseThreadPlatformData();
      state->bEnded = true;
    });
  } catch (const std::system_error&) {
    return 0;
  }
  {
    std::unique_lock lock(state->mutex);
    // Start returns only once the id is known, so PostStartMessage, AskToStop and the suspend
    // calls always address the new thread.
    state->cv.wait(lock, [&] { return state->dwThreadID != 0; });
  }
  std::lock_guard lock(m_stateMutex);
  m_pState = std::move(state);
  return 1;
}

bool cThread::IsRunning() const {
  const std::shared_ptr<STATE> state = CurrentState();
  return state && !state->bEnded;
}

int cThread::PostStartMessage(int nPauseMs) {
  const std::shared_ptr<STATE> state = CurrentState();
  if (!state) return 0;
  while (!PostThreadMessage(state->dwThreadID, WM_APP, 0, 0)) {
    if (state->bEnded) return 0;
    // A nonnegative pause sleeps between tries; a negative one retries at once.
    if (nPauseMs >= 0) Sleep(static_cast<DWORD>(nPauseMs));
  }
  return 1;
}

void cThread::Join() {
  if (!m_hThread.joinable()) return;
  m_hThread.join();
  std::lock_guard lock(m_stateMutex);
  m_pState.reset();
}

void cThread::AskToStop(const STATE& state) {
  RequestThreadStop(state.dwThreadID);
  PostThreadMessage(state.dwThreadID, WM_QUIT, 0, 0);
}

void cThread::WaitEnd() {
  const std::shared_ptr<STATE> state = CurrentState();
  if (!state) return;
  while (!state->bEnded) {
    if (!WaitForSentMessage(1)) {
      // The waiting thread is being stopped: the worker must not outlive it.
      AskToStop(*state);
      break;
    }
  }
  std::lock_guard join(m_joinMutex);
  // Another caller may have joined or restarted meanwhile, so only the thread this call waited for
  // is joined.
  if (CurrentState() == state) Join();
}

int cThread::Suspend() {
  const std::shared_ptr<STATE> state = CurrentState();
  if (!state || state->bEnded) return 1;
  return SuspendThreadById(state->dwThreadID) || state->bEnded ? 1 : 0;
}

int cThread::Resume() {
  const std::shared_ptr<STATE> state = CurrentState();
  if (!state || state->bEnded) return 1;
  return ResumeThreadById(state->dwThreadID) || state->bEnded ? 1 : 0;
}

void cThread::Exit() {
  const std::shared_ptr<STATE> state = CurrentState();
  if (!state) return;
  // A thread cannot wait for its own end.
  if (state->dwThreadID == GetCurrentThreadId()) return;
  // A suspended thread would not see the stop request, so it is resumed first.
  Resume();
  // A stopped thread's waits return at once and every read of its queue finds WM_QUIT, which
  // ends nested message loops too.
  AskToStop(*state);
  std::lock_guard join(m_joinMutex);
  if (CurrentState() == state) Join();
}
