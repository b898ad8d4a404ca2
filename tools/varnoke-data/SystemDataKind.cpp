// "System.dat": the project's system data.
#include <memory>

#include "DataFileKind.h"
#include "project/SystemData.h"

namespace {

class cSystemDataKind : public cDataFileKind {
 public:
  const char* Name() const override { return "system data"; }
  bool Matches(const std::string& fileName) const override { return fileName == "system.dat"; }

  bool Load(const std::string& gamePath, std::string& message) override {
    if (!m_data.LoadFile(gamePath.c_str())) {
      message = StandardLoadFailure(gamePath);
      return false;
    }
    m_nVersion = nFileVersion;
    return true;
  }

  bool Save(const std::string& gamePath) override { return m_data.SaveFile(gamePath.c_str()) == 1; }

  void PrintInfo(std::ostream& out) override {
    out << "version: " << m_nVersion << "\n"
        << "carry groups: " << m_data.m_vCarry.size() << "\n"
        << "carry resets: " << m_data.m_vCarryReset.size() << "\n"
        << "status items: " << m_data.m_vStatusItem.size() << "\n"
        << "start lives: " << m_data.m_vStartLives.size() << "\n"
        << "infinite lives: " << m_data.m_vInfiniteLives.size() << "\n"
        << "play modes: " << m_data.m_vPlayMode.size() << "\n"
        << "texts: " << m_data.m_vText.size() << "\n"
        << "system sounds: " << m_data.m_vSystemSound.size() << "\n"
        << "scene music: " << m_data.m_vSceneBgm.size() << "\n"
        << "scene music loops: " << m_data.m_vSceneBgmLoop.size() << "\n"
        << "title menu: " << m_data.m_vTitleMenu.size() << "\n"
        << "map menu: " << m_data.m_vMapMenu.size() << "\n"
        << "option menu: " << m_data.m_vOptionMenu.size() << "\n"
        << "ranking mode labels: " << m_data.m_vRankingModeLabel.size() << "\n"
        << "replay save labels: " << m_data.m_vReplaySaveLabel.size() << "\n"
        << "replay order labels: " << m_data.m_vReplayOrderLabel.size() << "\n"
        << "ini keys: " << m_data.m_vIniKey.size() << "\n";
  }

 private:
  cSystemData m_data;
  std::int32_t m_nVersion = 0;
};

const bool registered = RegisterDataFileKind([] { return std::make_unique<cSystemDataKind>(); });

}  // namespace
