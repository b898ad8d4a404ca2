/*
 * Checks that after InstallTermSignals, each of SIGTERM, SIGINT and SIGHUP makes TakeTermSignal
 * return true once and then false.
 */
#include "platform/TermSignals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(TermSignalsTest, EachTerminationSignalAsksOnceToClose) {
  InstallTermSignals();
  EXPECT_FALSE(TakeTermSignal());
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    std::raise(sig);
    EXPECT_TRUE(TakeTermSignal()) << sig;
    EXPECT_FALSE(TakeTermSignal()) << sig;
  }
}

}  // namespace
