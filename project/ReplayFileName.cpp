#include "project/ReplayFileName.h"

#include <cstring>

#include "foundation/Files.h"
#include "foundation/FullPath.h"
#include "foundation/PathName.h"
#include "foundation/Record.h"
#include "project/Paths.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "stagedata/Stage.h"

namespace {

constexpr int kLastNumber = 999;

// A stage title may hold characters that no file name can; a double-byte character stays
// whole, even when its second byte is one of them.
void ReplaceForbiddenChars(cString& name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (IsDBCSPair(name.c_str() + i)) {
      ++i;
      continue;
    }
    if (std::strchr("\\/:*?\"<>|", name[i])) name[i] = '_';
  }
}

}  // namespace

int MakeReplayFileName(cString& out, const char* stagePath, std::int32_t bCleared) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return MakeReplayFileNameAt(out, stagePath, bCleared, now);
}

int MakeReplayFileNameAt(cString& out, const char* stagePath, std::int32_t bCleared, const SYSTEMTIME& time) {
  out.clear();
  // Without a stage there is no name (and nothing can be written under it).
  if (!stagePath || !*stagePath) return 1;
  cString base;
  if (sysProject.m_nReplayNaming == 1) {
    base = stgPlay.m_strName.c_str();
    ReplaceForbiddenChars(base);
  } else {
    base = stagePath;
    StripFolderStr(base);
    RemoveExtensionStr(base);
  }
  AppendChallengeSuffix(base, svPlay.m_bVariation, svPlay.m_nVariationNo, svPlay.m_nVariationValue);
  cString ext;
  StrFormat(ext, "%s_%d", strExt[EXT_REPLAY].c_str(), nVersion);
  cString name;
  StrFormat(name, "%s%04d_%02d%02d_%02d%02d%02d_%s%s.%s", strPath[PATH_REPLAY_FOLDER].c_str(), time.wYear,
            time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond, base.c_str(), bCleared ? "_CLEAR_" : "",
            ext.c_str());
  out = name;
  int found = !FileExists(out.c_str());
  for (int n = 2; !found && n <= kLastNumber; ++n) {
    MakeNumberedName(out, name.c_str(), n);
    found = !FileExists(out.c_str());
  }
  MakeAbsolutePathStr(out);
  return found;
}
