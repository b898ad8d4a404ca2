#pragma once
// The single-instance rule in place of a named mutex: an exclusive lock (flock) on a file named
// after the mutex, "<name>.lock" in $XDG_RUNTIME_DIR (else /tmp), that holds the process id of
// the copy that has it. The lock goes with the process, however it ends.
#include <string>

class cInstanceLock {
 public:
  cInstanceLock() = default;
  ~cInstanceLock();
  cInstanceLock(const cInstanceLock&) = delete;
  cInstanceLock& operator=(const cInstanceLock&) = delete;

  enum eAcquireResult { LOCK_TAKEN, LOCK_HELD_ELSEWHERE, LOCK_UNAVAILABLE };
  // Opens the lock file for the name (UTF-8) and tries to take the lock at once: LOCK_TAKEN
  // when this process holds it now (and the file holds its process id), LOCK_HELD_ELSEWHERE
  // when another copy holds it, LOCK_UNAVAILABLE when the file cannot be opened.
  eAcquireResult Acquire(const std::string& utf8Name);
  // The process id written by the copy that holds the lock; 0 when none can be read.
  int HolderPid() const;

  enum eEndResult { END_DONE, END_DENIED };
  // Asks the holder to close (SIGTERM) and waits at most nWaitMs for its lock, taking it when it
  // comes free; a holder that has not let go of it by then is killed (SIGKILL), and its lock
  // waited for as long again. END_DENIED when this process may not end it; END_DONE otherwise,
  // also when no holder could be found or its lock did not come free in time.
  eEndResult EndHolder(int nWaitMs);
  bool Holds() const { return m_bHeld; }
  // Gives the lock up.
  void Release();

  // The folder of the lock files.
  static std::string LockFolder();

 private:
  bool TryLock();
  // Tries the lock until it is taken (true) or nWaitMs have passed.
  bool WaitForLock(int nWaitMs);

  int m_fd = -1;
  bool m_bHeld = false;
};
