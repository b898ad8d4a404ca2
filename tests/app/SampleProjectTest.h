#pragma once
// A fresh copy of the sample project for a test of the program on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace app_test {

// The environment of a headless run whose message boxes answer yes.
inline const std::vector<std::string> kHeadless = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                                   "VARNOKE_MSGBOX=yes"};

class cSampleProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> args = {Project().string()};
    args.insert(args.end(), m_vSampleOptions.begin(), m_vSampleOptions.end());
    const testing_support::RUNRESULT written = testing_support::RunProgram(VARNOKE_SAMPLE_TOOL, args);
    ASSERT_EQ(written.nExitCode, 0) << written.strStderr;
  }
  std::filesystem::path Project() const { return m_dir / "game"; }
  // The data as the first start makes it from the factory copy, without the question.
  void CopyDefaultData() const {
    std::filesystem::copy(Project() / "default", Project() / "data", std::filesystem::copy_options::recursive);
  }
  void WriteIni(const std::string& text) const {
    testing_support::WriteBytes(Project() / "System.ini", testing_support::Bytes(text.begin(), text.end()));
  }
  std::string Report() const { return testing_support::ReadText(Project() / "Report_Game.txt"); }

  testing_support::cTempDir m_dir;
  // Options of the sample tool (a variant of the project).
  std::vector<std::string> m_vSampleOptions;
};

}  // namespace app_test
