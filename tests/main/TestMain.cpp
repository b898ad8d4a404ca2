// The tests' main: every test runs without a display, a sound device or a person to answer
// message boxes, whether ctest or a developer starts the binary. A variable already set wins.
// All tests of a program may run in one process: each starts with the environment variables,
// the current folder and the software display device's capabilities that the process started
// with, with no fault injected and the fatal-error flag clear, whatever the test before it
// changed. A run that selects no test fails, as does one whose every test skipped. The tests of a
// real X window are left out unless the process runs in the X server that their wrapper starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/FatalError.h"
#include "platform/SoftDevice.h"
#include "support/XvfbOnlyTests.h"

extern char** environ;

namespace {

class cProcessStateRestorer : public ::testing::EmptyTestEventListener {
 public:
  cProcessStateRestorer() : m_vEnvironment(Environment()), m_folder(std::filesystem::current_path()) {}

  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const std::string& entry : Environment()) {
      const std::string name = entry.substr(0, entry.find('='));
      if (!Has(name)) ::unsetenv(name.c_str());
    }
    for (const std::string& entry : m_vEnvironment) {
      const std::size_t equals = entry.find('=');
      ::setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
    }
    std::error_code ec;
    std::filesystem::current_path(m_folder, ec);
    SoftCaps() = SOFTCAPS{};
    SoftDisplay() = SOFTDISPLAY{};
    ClearSoftFaults();
    bFatalError = 0;
  }

 private:
  static std::vector<std::string> Environment() {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) entries.emplace_back(*entry);
    return entries;
  }
  bool Has(const std::string& name) const {
    for (const std::string& entry : m_vEnvironment)
      if (entry.compare(0, name.size() + 1, name + "=") == 0) return true;
    return false;
  }

  const std::vector<std::string> m_vEnvironment;
  const std::filesystem::path m_folder;
};

}  // namespace

int main(int argc, char** argv) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("VARNOKE_MSGBOX", "ok", 0);
  ::testing::InitGoogleTest(&argc, argv);
  const std::string xvfbOnly = testing_support::XvfbOnlyFilter();
  if (!testing_support::UnderXvfb() && !xvfbOnly.empty()) {
    const std::string filter = GTEST_FLAG_GET(filter);
    GTEST_FLAG_SET(filter, filter + (filter.find('-') == std::string::npos ? "-" : ":") + xvfbOnly);
  }
  ::testing::UnitTest::GetInstance()->listeners().Append(new cProcessStateRestorer);
  const int result = RUN_ALL_TESTS();
  // A run whose filter names no test, or whose tests all skipped, would pass without testing
  // anything.
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  if (result == 0 && unit.test_to_run_count() == 0) {
    std::fprintf(stderr, "No test matches the filter.\n");
    return 1;
  }
  if (result == 0 && !GTEST_FLAG_GET(list_tests) && unit.skipped_test_count() == unit.test_to_run_count()) {
    std::fprintf(stderr, "Every test the filter selects skipped.\n");
    return 1;
  }
  return result;
}
