#pragma once
// A fresh copy of the sample project for a test of the program on it, and the program's state as
// a new process holds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProgramState.h"
#include "support/TestSupport.h"

namespace app_test {

// The environment of a headless run whose message boxes answer yes.
inline const std::vector<std::string> kHeadless = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                                   "VARNOKE_MSGBOX=yes"};

class cSampleProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    testing_support::CopySampleProject(Project(), m_bTextMenu);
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
  // The variant whose title menu is text.
  bool m_bTextMenu = false;
};

}  // namespace app_test
