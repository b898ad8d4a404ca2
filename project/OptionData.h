#pragma once
// The player's options, "user_data\Option.dat": game pads, colour variation, music and sound
// volume, ranking entry, and the replay options. The options screen changes them and writes the
// file when it is left; three replay options can be forced by "System.ini".
#include <cstdint>

#include "foundation/Record.h"

constexpr int kBgmVolumeLevels = 8;
constexpr int kSeVolumeLevels = 11;
// Message waits "0.0" to "10.0" seconds in half-second steps, then "OFF".
constexpr int kMsgProgressOff = 21;

// The percentage of a music piece's own volume for each "BGM" level.
extern const std::int32_t tblBgmVolumeCurve[kBgmVolumeLevels];
// "0.0", "0.5", ..., "10.0", "OFF", and an empty entry that ends the list.
extern const cString strMsgProgressLabel[kMsgProgressOff + 2];

class cOptionData : public cRecord {
 public:
  // The defaults: game pads checked, full volumes, ranking name "aaa", message progress off.
  cOptionData();
  void DefineFields(std::int32_t version) override;
  // The body, then the upgrades of older files.
  void Read(cRecordFile& file) override;

  // Values out of range stay stored as read; where they are used they count as the nearer end.
  std::int32_t BgmVolumeLevel() const;
  std::int32_t SeVolumeLevel() const;
  std::int32_t MsgProgressIndex() const;
  // The music percentage, the sound-effect volume in hundredths of a decibel, and the label of
  // the message progress.
  std::int32_t BgmVolumePercent() const;
  std::int32_t SeVolume() const;
  const cString& MsgProgressLabel() const;

  std::int32_t m_bGamePad = 1;
  std::int32_t m_nColor = 0;
  std::int32_t m_nBgmVolume = 7;
  std::int32_t m_nSeVolume = 7;
  std::int32_t m_nRankingMode = 0;
  cString m_strRankingName;
  std::int32_t m_nReplayAutoSave = 0;
  std::int32_t m_nReplayOrder = 0;
  std::int32_t m_nReplayMsgProgress = kMsgProgressOff;
};

extern cOptionData optUser;

// Options changed and not yet written: start-up marks the options as it has set them (from the
// file and "System.ini"), and saving marks them as written, so that a close inside the options
// screen can still write what was changed there.
void MarkUserOptionsSaved();
// Writes optUser to the player's options file and marks it; refused (0) while the fatal-error
// flag is set. A failed write is reported (cRecord::SaveFileReporting).
int SaveUserOptions();
// 1 when optUser differs from what was last marked; 0 before the first mark.
int UserOptionsUnsaved();
