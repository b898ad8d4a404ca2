/*
 * Loads the project that a file is read against into the program's globals, and works out where
 * that project lies from a file's game path.
 */
#include "ProjectData.h"

#include "platform/TextCodec.h"
#include "project/ProjectStageDataHost.h"
#include "project/WorldMap.h"
#include "stagedata/Palette.h"

namespace fs = std::filesystem;

void LoadProjectData(const fs::path& dataFolder) {
  LoadProjectDataFolder(dataFolder);
  std::error_code ec;
  const fs::path palette = dataFolder / "CommonPalette.cplt4";
  // Missing files are skipped; errors from the checks land in ec instead of throwing.
  if (fs::is_regular_file(palette, ec)) pltCommon.LoadFile(Utf8ToSjis(palette.string()).c_str());
  const fs::path map = dataFolder / "WorldMap.dat";
  if (fs::is_regular_file(map, ec)) wmProject.LoadFile(Utf8ToSjis(map.string()).c_str());
}

fs::path FolderOf(const std::string& gamePath) { return fs::absolute(SjisToUtf8(gamePath)).parent_path(); }

// From "game/user_data/slot/Story01.dat": the folder is "game/user_data/slot", two levels up is
// "game", so the result is "game/data".
fs::path DataFolderOfUserFile(const std::string& gamePath) {
  return FolderOf(gamePath).parent_path().parent_path() / "data";
}
