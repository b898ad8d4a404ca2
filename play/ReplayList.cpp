/*
 * Builds vReplayInfo from the replay folder and sorts it. Each listed file becomes a row, unless
 * the playback order lists cleared plays only and its name is not a cleared play's. Each row gets
 * date and time keys from its last write. The rows are then sorted by the replay list's sort mode.
 * SortReplayList only reorders rows, and its sorts are stable, so rows with equal keys keep the
 * folder listing order.
 */
#include "play/ReplayList.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "foundation/Files.h"
#include "foundation/PathName.h"
#include "project/FolderFiles.h"
#include "project/ListPositions.h"
#include "project/OptionData.h"
#include "project/Paths.h"

cVector<REPLAYINFO> vReplayInfo;

namespace {

// The suffix a cleared play's replay name carries before its extension.
constexpr char kClearedSuffix[] = "_CLEAR_";
// The playback order that lists cleared plays only.
constexpr int kOrderClearedOnly = 1;
// 100-nanosecond intervals from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochFileTime = 116444736000000000LL;

bool IsClearedReplayName(const cString& name) {
  cString stem = name;
  RemoveExtensionStr(stem);
  const std::size_t n = std::strlen(kClearedSuffix);
  return stem.size() >= n && stem.compare(stem.size() - n, n, kClearedSuffix) == 0;
}

// The date and time keys of the file's last write in local time; 0, 0 when it cannot be read.
void ReadTimeKeys(REPLAYINFO& row) {
  FILETIME write;
  if (!GetFileTimes(row.strPath.c_str(), nullptr, nullptr, &write)) return;
  // The two FILETIME halves joined give 100-nanosecond ticks; minus the 1970 offset and divided by
  // 10^7 they are Unix seconds, e.g. kUnixEpochFileTime + 30000000 ticks is 3 seconds.
  const std::int64_t ticks = (static_cast<std::int64_t>(write.dwHighDateTime) << 32) | write.dwLowDateTime;
  const std::time_t seconds = static_cast<std::time_t>((ticks - kUnixEpochFileTime) / 10000000);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return;
  // tm_year counts from 1900 and tm_mon from 0; packed as decimal digits the keys compare in
  // calendar order, e.g. 14:07:09 gives nTime 140709.
  row.nDate = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
  row.nTime = local.tm_hour * 10000 + local.tm_min * 100 + local.tm_sec;
}

// Dates decide first, times only on equal dates; rows whose time could not be read (0, 0) sort as
// the oldest.
bool Older(const REPLAYINFO& a, const REPLAYINFO& b) {
  return a.nDate != b.nDate ? a.nDate < b.nDate : a.nTime < b.nTime;
}

// Byte order of the Shift-JIS names.
bool NameBefore(const REPLAYINFO& a, const REPLAYINFO& b) {
  return std::strcmp(a.strName.c_str(), b.strName.c_str()) < 0;
}

}  // namespace

void SortReplayList(cVector<REPLAYINFO>& rows, int nSortMode) {
  switch (nSortMode) {
    case REPLAYSORT_OLDEST: std::stable_sort(rows.begin(), rows.end(), Older); break;
    case REPLAYSORT_NEWEST:
      // Swapping the arguments rather than negating keeps equal rows comparing false, so the sort
      // stays stable.
      std::stable_sort(rows.begin(), rows.end(), [](const REPLAYINFO& a, const REPLAYINFO& b) { return Older(b, a); });
      break;
    case REPLAYSORT_NAME: std::stable_sort(rows.begin(), rows.end(), NameBefore); break;
    case REPLAYSORT_NAME_DESC:
      std::stable_sort(rows.begin(), rows.end(),
                       [](const REPLAYINFO& a, const REPLAYINFO& b) { return NameBefore(b, a); });
      break;
    default: break;
  }
}

void BuildReplayList() {
  vReplayInfo.clear();
  for (const FOLDERFILE& file : ListFolderFiles(PATH_REPLAY_FOLDER, EXT_REPLAY)) {
    if (optUser.m_nReplayOrder == kOrderClearedOnly && !IsClearedReplayName(file.strName)) continue;
    REPLAYINFO row{file.strPath, file.strName};
    ReadTimeKeys(row);
    vReplayInfo.push_back(row);
  }
  SortReplayList(vReplayInfo, rlReplay.m_nSortMode);
}
