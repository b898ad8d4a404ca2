#pragma once
// A worker thread beside the UI thread. Its procedure reads its messages with PeekMessage and
// ends on WM_QUIT. Stopping is cooperative: no thread is ever killed. Exit asks the thread to
// stop, so that its waits return at once and its message reads find WM_QUIT, and joins it;
// suspension parks the thread at its next message read or sleep.
//
// One object may be used from several threads at once: the stage loader is started and ended
// by the thread that loads, while the UI thread may end it on close. Each join happens once; a
// second caller waits for it, so that on return the thread has ended whoever joined it. The
// game thread waits in the same way for a sub-loop that the UI thread may end on close.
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

  DWORD GetThreadID() const;
  bool IsRunning() const;

 private:
  struct STATE;

  std::shared_ptr<STATE> CurrentState() const;
  // Joins the held thread (the caller holds m_joinMutex).
  void Join();
  // Stop request and WM_QUIT to the thread of that state.
  static void AskToStop(const STATE& state);

  const bool m_bQueueFirst;

  // Held while a thread is started or joined: the handle is only touched under it.
  std::mutex m_joinMutex;
  std::thread m_hThread;
  // Guards the state of the thread held, which every other operation reads.
  mutable std::mutex m_stateMutex;
  std::shared_ptr<STATE> m_pState;
};
