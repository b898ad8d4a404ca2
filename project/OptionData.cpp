/*
 * Holds the player's option record, its upgrades of older files and its clamped accessors, and
 * tracks unsaved changes by comparing the record's written bytes with a snapshot.
 * MarkUserOptionsSaved takes the snapshot, SaveUserOptions writes the file and retakes it, and
 * UserOptionsUnsaved serialises optUser again to compare.
 */
#include "project/OptionData.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/GlobalOrder.h"
#include "media/Sound.h"
#include "project/Paths.h"

// Indexed by music volume level; level 7, the default, gives 100 per cent and level 3 gives 74.
const std::int32_t tblBgmVolumeCurve[kBgmVolumeLevels] = {0, 20, 50, 74, 82, 89, 95, 100};

// Entry n labels half-second step n, so index 3 shows "1.5" and index 21 shows "OFF".
const cString strMsgProgressLabel[kMsgProgressOff + 2] = {
    "0.0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0", "5.5",
    "6.0", "6.5", "7.0", "7.5", "8.0", "8.5", "9.0", "9.5", "10.0", "OFF", "",
};

cOptionData optUser GLOBAL_ORDER(GLOBAL_OPT_USER);

cOptionData::cOptionData() {
  DefineFields(kFormatVersion);
  Clear();
  m_bGamePad = 1;
  m_nBgmVolume = 7;
  m_nSeVolume = 7;
  m_strRankingName = "aaa";
  m_nReplayMsgProgress = kMsgProgressOff;
}

void cOptionData::DefineFields(std::int32_t v) {
  ClearFields();
  if (VersionAtLeast(v, 952)) AddField32(&m_bGamePad);
  AddField32(&m_nColor);
  AddField32(&m_nBgmVolume);
  AddField32(&m_nSeVolume);
  AddField32(&m_nRankingMode);
  AddString(&m_strRankingName);
  if (VersionAtLeast(v, 932)) {
    AddField32(&m_nReplayAutoSave);
    AddField32(&m_nReplayOrder);
  }
  if (VersionAtLeast(v, 934)) AddField32(&m_nReplayMsgProgress);
}

void cOptionData::Read(cRecordFile& file) {
  cRecord::Read(file);
  if (file.Failed()) return;
  const std::int32_t v = nFileVersion;
  if (!VersionAtLeast(v, 932)) {
    m_nReplayAutoSave = 0;
    m_nReplayOrder = 2;
  }
  if (!VersionAtLeast(v, 934)) m_nReplayMsgProgress = kMsgProgressOff;
  // Example: an old colour value 1 becomes 7; an old sound volume 5 becomes min(5, 9) + 1 = 6, and
  // 10 stays 10, while 0 to 3 keep their value.
  if (!VersionAtLeast(v, 986)) {
    // An on/off colour switch became variation 7; the sound scale gained a step above 3.
    m_nColor = m_nColor ? 7 : 0;
    if (m_nSeVolume >= 4) m_nSeVolume = std::min(m_nSeVolume, kSeVolumeLevels - 2) + 1;
  }
}

// Example: a stored music volume of 9 counts as level 7, and -1 as level 0.
std::int32_t cOptionData::BgmVolumeLevel() const { return std::clamp(m_nBgmVolume, 0, kBgmVolumeLevels - 1); }

std::int32_t cOptionData::SeVolumeLevel() const { return std::clamp(m_nSeVolume, 0, kSeVolumeLevels - 1); }

std::int32_t cOptionData::MsgProgressIndex() const { return std::clamp(m_nReplayMsgProgress, 0, kMsgProgressOff); }

std::int32_t cOptionData::BgmVolumePercent() const { return tblBgmVolumeCurve[BgmVolumeLevel()]; }

std::int32_t cOptionData::SeVolume() const { return tblSeVolume[SeVolumeLevel()]; }

const cString& cOptionData::MsgProgressLabel() const { return strMsgProgressLabel[MsgProgressIndex()]; }

namespace {

// The options as they were last marked, as they are written; empty until the first mark.
std::vector<std::uint8_t> vSavedOptions;

// Serialises optUser into an in-memory writer, so the comparison sees the bytes that a save would
// write.
std::vector<std::uint8_t> OptionBytes() {
  cRecordFile body = cRecordFile::Writer();
  optUser.Write(body);
  return body.Bytes();
}

}  // namespace

void MarkUserOptionsSaved() { vSavedOptions = OptionBytes(); }

int SaveUserOptions() {
  // The snapshot is retaken only after a successful write, so after a failed save the options
  // still count as unsaved.
  if (!optUser.SaveFileReporting(strPath[PATH_OPTION].c_str())) return 0;
  MarkUserOptionsSaved();
  return 1;
}

// An empty snapshot means nothing was marked yet, and then no change is reported.
int UserOptionsUnsaved() { return !vSavedOptions.empty() && OptionBytes() != vSavedOptions ? 1 : 0; }
