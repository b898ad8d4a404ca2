/*
 * Gives the stage data a host that reads the project's globals at each call: entry counts and
 * sword frame durations from dbProject, the test-play switch from sysProject.
 * LoadProjectDataFolder fills those globals from a data folder and then installs the host.
 */
#include "project/ProjectStageDataHost.h"

#include <string>
#include <system_error>

#include "platform/TextCodec.h"
#include "project/Database.h"
#include "project/SystemData.h"
#include "stagedata/StageDataHost.h"

namespace fs = std::filesystem;

namespace {

class cProjectStageDataHost : public cStageDataHost {
 public:
  int DatabaseCount(eDatabase database) const override { return dbProject.EntryCount(database); }
  cVector<std::int32_t> SwordFrameDurations(int swordType) const override {
    return dbProject.SwordFrameDurations(swordType);
  }
  bool KeepTestPlayFlows() const override { return sysProject.m_bKeepTestPlayFlows != 0; }
};

const cProjectStageDataHost host;

}  // namespace

void InstallProjectStageDataHost() { SetStageDataHost(&host); }

void LoadProjectDataFolder(const fs::path& dataFolder) {
  // ec takes filesystem errors, so an unreadable path counts as a missing file instead of
  // throwing.
  std::error_code ec;
  for (int database = 0; database < kDatabaseCount; ++database) {
    const std::string path = DatabasePath(database);
    // Only the part after the last backslash of the database path is kept, so "data\x.dat" becomes
    // dataFolder/database/x.dat. With no backslash, rfind gives npos, npos + 1 wraps to 0, and the
    // whole path is kept.
    const fs::path file = dataFolder / "database" / path.substr(path.rfind('\\') + 1);
    if (fs::is_regular_file(file, ec)) dbProject.LoadList(database, Utf8ToSjis(file.string()).c_str());
  }
  dbProject.FinishLoad();
  const fs::path system = dataFolder / "System.dat";
  if (fs::is_regular_file(system, ec)) sysProject.LoadFile(Utf8ToSjis(system.string()).c_str());
  InstallProjectStageDataHost();
}
