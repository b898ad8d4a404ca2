/*
 * Holds one file descriptor and whether its flock is taken. Acquire opens the file and tries the
 * lock once, and TryLock writes this process id on success. EndHolder reads that id to signal the
 * other copy, then polls TryLock until the lock frees. Release drops both lock and descriptor, so
 * each Acquire starts afresh.
 */
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/Time.h"

cInstanceLock::~cInstanceLock() { Release(); }

std::string cInstanceLock::LockFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // An unset or empty variable both fall back to /tmp.
  return runtime && *runtime ? runtime : "/tmp";
}

cInstanceLock::eAcquireResult cInstanceLock::Acquire(const std::string& utf8Name) {
  Release();
  const std::string path = LockFolder() + "/" + utf8Name + ".lock";
  m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (m_fd < 0) return LOCK_UNAVAILABLE;
  return TryLock() ? LOCK_TAKEN : LOCK_HELD_ELSEWHERE;
}

bool cInstanceLock::TryLock() {
  if (m_fd < 0) return false;
  if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) return false;
  m_bHeld = true;
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Truncating first leaves only this process id in the file; a failed write is ignored and the
  // lock stays held.
  if (::ftruncate(m_fd, 0) == 0) {
    ssize_t written = ::pwrite(m_fd, pid.data(), pid.size(), 0);
    (void)written;
  }
  return true;
}

int cInstanceLock::HolderPid() const {
  if (m_fd < 0) return 0;
  char text[32] = {};
  const ssize_t n = ::pread(m_fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  const long pid = std::strtol(text, nullptr, 10);
  // Its own id counts as no holder, so EndHolder never signals this process.
  return pid > 0 && pid != ::getpid() ? static_cast<int>(pid) : 0;
}

bool cInstanceLock::WaitForLock(int nWaitMs) {
  const DWORD start = timeGetTime();
  while (!TryLock()) {
    // Unsigned subtraction of the two readings keeps the elapsed time right across a wrap of the
    // counter.
    if (static_cast<int>(timeGetTime() - start) >= nWaitMs) return false;
    Sleep(1);
  }
  return true;
}

cInstanceLock::eEndResult cInstanceLock::EndHolder(int nWaitMs) {
  const int pid = HolderPid();
  if (pid == 0) return END_DONE;
  // The holder closes as on a termination signal, writing what a close writes; only one that
  // has not let go of the lock in time is killed.
  if (::kill(pid, SIGTERM) != 0) return errno == EPERM ? END_DENIED : END_DONE;
  if (WaitForLock(nWaitMs)) return END_DONE;
  if (::kill(pid, SIGKILL) == 0) WaitForLock(nWaitMs);
  return END_DONE;
}

void cInstanceLock::Release() {
  if (m_fd < 0) return;
  if (m_bHeld) ::flock(m_fd, LOCK_UN);
  ::close(m_fd);
  m_fd = -1;
  m_bHeld = false;
}
