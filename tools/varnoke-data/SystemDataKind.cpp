// "System.dat": the project's system data.
#include <memory>

#include "DataFileKind.h"
#include "project/SystemData.h"

namespace {

// Reads and writes System.dat through cRecordFileKind; only the size of each list in the record is
// printed, never its contents.
class cSystemDataKind : public cRecordFileKind<cSystemData> {
 public:
  const char* Name() const override { return "system data"; }
  // The name is compared lower-cased, so "System.dat" matches.
  bool Matches(const std::string& fileName) const override { return fileName == "system.dat"; }

 protected:
  // The version line comes first, from cRecordFileKind; a failed load gives StandardLoadFailure's
  // message, with the too-new line when bFileTooNew is set.
  void PrintFields(std::ostream& out) override {
    out << "carry groups: " << m_record.m_vCarry.size() << "\n"
        << "carry resets: " << m_record.m_vCarryReset.size() << "\n"
        << "status items: " << m_record.m_vStatusItem.size() << "\n"
        << "start lives: " << m_record.m_vStartLives.size() << "\n"
        << "infinite lives: " << m_record.m_vInfiniteLives.size() << "\n"
        << "play modes: " << m_record.m_vPlayMode.size() << "\n"
        << "texts: " << m_record.m_vText.size() << "\n"
        << "system sounds: " << m_record.m_vSystemSound.size() << "\n"
        << "scene music: " << m_record.m_vSceneBgm.size() << "\n"
        << "scene music loops: " << m_record.m_vSceneBgmLoop.size() << "\n"
        << "title menu: " << m_record.m_vTitleMenu.size() << "\n"
        << "map menu: " << m_record.m_vMapMenu.size() << "\n"
        << "option menu: " << m_record.m_vOptionMenu.size() << "\n"
        << "ranking mode labels: " << m_record.m_vRankingModeLabel.size() << "\n"
        << "replay save labels: " << m_record.m_vReplaySaveLabel.size() << "\n"
        << "replay order labels: " << m_record.m_vReplayOrderLabel.size() << "\n"
        << "ini keys: " << m_record.m_vIniKey.size() << "\n";
  }
};

// Registered at static initialisation, as the other kinds are.
const bool systemDataKindRegistered = RegisterDataFileKind([] { return std::make_unique<cSystemDataKind>(); });

}  // namespace
