/*
 * Starts a window manager as a child process whose HOME and XDG config and cache folders lie in a
 * temporary home of its own. For xfwm4 it first starts a dbus-daemon session bus listening on a
 * socket in that home, and hands its address to xfwm4 alone. Managing opens a separate X
 * connection for each call.
 */
#include "support/WindowManagerProcess.h"

#include <filesystem>
#include <vector>

#include "support/XTestDriver.h"

namespace fs = std::filesystem;

namespace testing_support {

cWindowManager::cWindowManager(const std::string& name) {
  std::vector<std::string> env = {"HOME=" + m_home.Path().string(), "XDG_CONFIG_HOME=" + (m_home / "config").string(),
                                  "XDG_CACHE_HOME=" + (m_home / "cache").string(), "NO_AT_BRIDGE=1"};
  if (name == "xfwm4") {
    const fs::path socket = m_home / "bus";
    const std::string bus = "unix:path=" + socket.string();
    m_pBus = std::make_unique<cChildProcess>(FindOnPath("dbus-daemon").string(),
                                             std::vector<std::string>{"--session", "--nofork", "--address=" + bus},
                                             fs::path{}, env);
    // The wait also ends when the daemon exits, so a bus that never comes up does not hold the
    // constructor for the whole 60 s.
    WaitUntil("the window manager's session bus to listen", [&] { return fs::exists(socket) || !m_pBus->Running(); },
              60000);
    // Added only after the daemon has started, so the daemon's own environment does not name its
    // bus.
    env.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus);
    m_pWm = std::make_unique<cChildProcess>(FindOnPath("xfwm4").string(), std::vector<std::string>{"--compositor=off"},
                                            fs::path{}, env);
  } else {
    // Any name other than xfwm4 is looked up on PATH and started with --sm-disable and no bus.
    m_pWm = std::make_unique<cChildProcess>(FindOnPath(name).string(), std::vector<std::string>{"--sm-disable"},
                                            fs::path{}, env);
  }
}

::testing::AssertionResult cWindowManager::Managing(int nTimeoutMs) {
  // A new connection on DISPLAY for each call, closed when it returns.
  cXTestDriver x;
  if (!x.IsOpen()) return ::testing::AssertionFailure() << "no X display to manage";
  return x.WaitForWindowManager(nTimeoutMs);
}

}  // namespace testing_support
