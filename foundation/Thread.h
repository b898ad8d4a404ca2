#pragma once
// A worker thread beside the UI thread. Its procedure reads its messages with PeekMessage and
// ends on WM_QUIT. Stopping is cooperative: no thread is ever killed. Exit asks the thread to
// stop, so that its waits return at once and its message reads find WM_QUIT, and joins it;
// suspension parks the thread at its next message read or sleep. The thread that started a
// worker may wait for it while another thread ends it: the worker is joined once, by whichever
// comes first, and the other returns when it is gone.
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/WinTypes.h"

using THREADPROC = unsigned (*)(void* argument);

class cThread {
 public:
  // bQueueFirst: the new thread has its message queue before its procedure runs, so that a
  // WM_QUIT posted right after the start is never lost (the start handshake then succeeds at
  // once).
  explicit cThread(bool bQueueFirst = false) : m_bQueueFirst(bQueueFirst) {}
  // Exit.
  ~cThread();
  cThread(const cThread&) = delete;
  cThread& operator=(const cThread&) = delete;

  // Starts the procedure on a new thread (ending the one this object held, if any); 0 when the
  // thread could not be created.
  int Start(THREADPROC proc, void* argument);
  // The start handshake: the new thread has no message queue until it first reads a message, so
  // WM_APP is posted until a post succeeds, with Sleep(nPauseMs) between tries (none when
  // negative). 0 when the thread ended before it read a message.
  int PostStartMessage(int nPauseMs);
  // Blocks until the procedure has returned, then releases the thread. Messages sent meanwhile
  // to the waiting thread's windows are answered. When the waiting thread is itself asked to
  // stop, the worker is asked to stop too and the wait ends once it has.
  void WaitEnd();
  // 1 when no thread runs or the thread was suspended (resumed); it parks at its next message
  // read or sleep.
  int Suspend();
  int Resume();
  // Ends the thread: resume, stop request, WM_QUIT, join. Nothing when no thread is held.
  void Exit();

  DWORD GetThreadID() const { return m_dwThreadID; }
  bool IsRunning() const;

 private:
  struct STATE;

  // The state of the thread held now (null when none).
  std::shared_ptr<STATE> Held() const;
  // Joins the thread of that state unless it was joined already.
  void Join(const std::shared_ptr<STATE>& state);
  // Stop request and WM_QUIT to the thread of that state.
  static void AskToStop(const STATE& state);

  const bool m_bQueueFirst;
  std::atomic<DWORD> m_dwThreadID{0};
  mutable std::mutex m_mxHandle;  // guards the handle and the state
  std::thread m_hThread;
  std::shared_ptr<STATE> m_pState;
};
