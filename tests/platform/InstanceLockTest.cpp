/*
 * Tests the single-copy lock kept as a file named after the game in the folder XDG_RUNTIME_DIR
 * names, which the fixture points at a fresh temporary folder. Acquire reports whether the lock
 * was taken, is held elsewhere or cannot be kept; the taker writes its process id into the file,
 * and a second caller reads it back through HolderPid. EndHolder signals that holder and takes the
 * lock; the tests play the other holder with a forked child, a pipe to learn it holds the lock,
 * and waitpid to see which signal ended it.
 */
#include "platform/InstanceLock.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "support/TestSupport.h"

namespace {

class InstanceLockTest : public ::testing::Test {
 protected:
  // Set before each test so that LockFolder and every lock file resolve inside the fresh folder.
  void SetUp() override { ::setenv("XDG_RUNTIME_DIR", m_dir.Path().c_str(), 1); }
  testing_support::cTempDir m_dir;
};

TEST_F(InstanceLockTest, TheFirstCopyHoldsTheLockWithItsProcessId) {
  cInstanceLock first;
  EXPECT_EQ(first.Acquire("game"), cInstanceLock::LOCK_TAKEN);
  EXPECT_EQ(testing_support::ReadText(m_dir / "game.lock"), std::to_string(::getpid()) + "\n");
  cInstanceLock second;
  EXPECT_EQ(second.Acquire("game"), cInstanceLock::LOCK_HELD_ELSEWHERE);
  EXPECT_EQ(second.HolderPid(), 0);  // the holder is this very process
  // Releasing frees the file, so the waiting instance can take it at once.
  first.Release();
  EXPECT_EQ(second.Acquire("game"), cInstanceLock::LOCK_TAKEN);
  EXPECT_EQ(cInstanceLock::LockFolder(), m_dir.Path().string());
}

TEST_F(InstanceLockTest, AFolderThatCannotHoldTheFileLeavesTheRuleOut) {
  ::setenv("XDG_RUNTIME_DIR", (m_dir / "missing").c_str(), 1);
  cInstanceLock lock;
  EXPECT_EQ(lock.Acquire("game"), cInstanceLock::LOCK_UNAVAILABLE);
  // With no lock to be had, there is no holder to end, and EndHolder reports END_DONE.
  EXPECT_EQ(lock.EndHolder(10), cInstanceLock::END_DONE);
}

// The holder is asked to close as a termination signal asks it; one that does not close within
// the wait is killed. Either way its lock is taken.
TEST_F(InstanceLockTest, EndingTheHolderTakesItsLock) {
  const struct {
    const char* pszHolder;
    bool bIgnoresTerm;
    int nEndedBy;
  } cases[] = {{"a holder that closes", false, SIGTERM}, {"a holder that does not close", true, SIGKILL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszHolder);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // In the second case the child ignores SIGTERM, so only a kill can end it.
      if (c.bIgnoresTerm) std::signal(SIGTERM, SIG_IGN);
      cInstanceLock held;
      const char answer = held.Acquire("game") == cInstanceLock::LOCK_TAKEN ? 'y' : 'n';
      // One byte tells the parent whether the child took the lock; a failed write ends the child
      // with status 2.
      if (::write(ready[1], &answer, 1) != 1) ::_exit(2);
      // The child keeps the lock until a signal ends it.
      for (;;) ::pause();
    }
    char answer = 0;
    // The blocking read makes the parent wait until the child has tried the lock, so Acquire below
    // cannot run first.
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    cInstanceLock second;
    ASSERT_EQ(second.Acquire("game"), cInstanceLock::LOCK_HELD_ELSEWHERE);
    EXPECT_EQ(second.HolderPid(), child);
    EXPECT_EQ(second.EndHolder(500), cInstanceLock::END_DONE);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), c.nEndedBy);
    EXPECT_TRUE(second.Holds());
    ::close(ready[0]);
    ::close(ready[1]);
  }
}

TEST_F(InstanceLockTest, AHolderThatMayNotBeEndedIsReported) {
  // Process 1 must be one this process may not signal.
  if (::kill(1, 0) == 0 || errno != EPERM) GTEST_SKIP() << "this process may signal process 1";
  // A lock file naming process 1, locked through a separately opened descriptor, makes the lock
  // look held by process 1.
  testing_support::WriteBytes(m_dir / "game.lock", {'1', '\n'});
  const int fd = ::open((m_dir / "game.lock").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  cInstanceLock second;
  ASSERT_EQ(second.Acquire("game"), cInstanceLock::LOCK_HELD_ELSEWHERE);
  EXPECT_EQ(second.HolderPid(), 1);
  EXPECT_EQ(second.EndHolder(10), cInstanceLock::END_DENIED);
  ::close(fd);
}

}  // namespace
