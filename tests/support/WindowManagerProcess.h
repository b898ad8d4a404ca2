#pragma once
// A window manager that a test starts on its display, openbox or xfwm4, with a home of its own;
// xfwm4 takes its settings over a session bus, and gets a bus of its own too. It ends with the
// object.
#include <csignal>
#include <memory>
#include <string>

#include "support/TestSupport.h"

namespace testing_support {

class cWindowManager {
 public:
  explicit cWindowManager(const std::string& name);
  bool Running() { return m_pWm->Running(); }
  // Waits until it takes new windows (cXTestDriver::WaitForWindowManager).
  ::testing::AssertionResult Managing(int nTimeoutMs);
  // Stops it, as a machine too busy to run it does for a while, and lets it go on: it reads what
  // reached it meanwhile afterwards, in order.
  void Pause() { m_pWm->Signal(SIGSTOP); }
  void Resume() { m_pWm->Signal(SIGCONT); }

 private:
  cTempDir m_home;
  std::unique_ptr<cChildProcess> m_pBus;
  std::unique_ptr<cChildProcess> m_pWm;
};

}  // namespace testing_support
