// The tests' look for a thread of a program by its name, which tells them that a wait of the
// program has begun, while the program's threads come and go, as they do at start-up and as the
// stage loader and the sub-loops start and end.
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "support/TestSupport.h"

using namespace testing_support;

namespace {

TEST(ProcessThreadsTest, AThreadThatEndsDuringTheLookIsNoMatchAndNoFailure) {
  std::atomic<bool> stop{false};
  std::thread named([&] {
    pthread_setname_np(pthread_self(), "named");
    while (!stop) std::this_thread::yield();
  });
  std::thread churn([&] {
    while (!stop) std::thread([] {}).join();
  });
  EXPECT_TRUE(WaitUntil("the thread to take its name", [] { return ProcessHasThread(::getpid(), "named"); }, 60000));
  // Looks for two seconds, each through threads that end meanwhile.
  int looks = 0, wrong = 0;
  try {
    for (const cWaitDeadline look(2000); !look.Passed(); ++looks)
      wrong += !ProcessHasThread(::getpid(), "named") || ProcessHasThread(::getpid(), "nameless");
  } catch (const std::exception& e) {
    ADD_FAILURE() << "look " << looks << " failed: " << e.what();
  }
  stop = true;
  named.join();
  churn.join();
  EXPECT_EQ(wrong, 0) << "of " << looks << " looks";
}

}  // namespace
