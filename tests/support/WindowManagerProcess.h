#pragma once
// A window manager that a test starts on its display, openbox or xfwm4, with a home of its own;
// xfwm4 takes its settings over a session bus, and gets a bus of its own too. It ends with the
// object.
#include <memory>
#include <string>

#include "support/TestSupport.h"

namespace testing_support {

class cWindowManager {
 public:
  explicit cWindowManager(const std::string& name);
  bool Running() { return m_pWm->Running(); }
  // Waits until it takes new windows (cXTestDriver::WaitForWindowManager); false when the time is
  // up first.
  bool Managing(int nTimeoutMs);

 private:
  cTempDir m_home;
  std::unique_ptr<cChildProcess> m_pBus;
  std::unique_ptr<cChildProcess> m_pWm;
};

}  // namespace testing_support
