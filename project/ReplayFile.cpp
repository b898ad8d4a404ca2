// The replay file: the stage of the play, the replay record and the save-record snapshot.
#include <functional>

#include "foundation/ErrorBox.h"
#include "foundation/Report.h"
#include "project/Replay.h"
#include "project/SaveData.h"
#include "stagedata/Stage.h"

namespace {

// Files of version 173 and later carry the save snapshot after the replay record.
constexpr std::uint32_t kSnapshotAfterVersion = 172;
constexpr const char* kSaveFailed = "リプレイファイルの保存に失敗しました...";

}  // namespace

int cReplay::SaveFile(const char* path, cStage& stage, const cStage& header, cSaveData& snapshot) {
  // The stage goes through SaveForReplay, with header supplying its header parts, and the snapshot
  // through its own Write.
  return WriteFile(
      path, [&](cRecordFile& file) { stage.SaveForReplay(file, header); },
      [&snapshot](cRecordFile& file) { snapshot.Write(file); });
}

int cReplay::SaveFileAsWritten(const char* path, const REPLAYFILEPARTS& parts) {
  const auto bytes = [](const cVector<std::uint8_t>& part) {
    // The inner lambda holds the part by reference, so it is used only while parts lives, within
    // this call.
    return [&part](cRecordFile& file) { file.Write(part.data(), part.size()); };
  };
  return WriteFile(path, bytes(parts.vStage), bytes(parts.vSnapshot));
}

int cReplay::WriteFile(const char* path, const std::function<void(cRecordFile&)>& writeStage,
                       const std::function<void(cRecordFile&)>& writeSnapshot) {
  RECORDFILE file = OpenRecordFileForWrite(path);
  if (!file) return 0;
  // Stage, record, snapshot is the order Load reads back, and any other order would misalign every
  // part.
  writeStage(*file);
  Write(*file);
  writeSnapshot(*file);
  // The file is marked read-only before closing, and the result of closing decides success.
  file->SetReadOnly();
  return CloseRecordFile(file);
}

int cReplay::LoadFile(const char* path, cStage& stage, cStage& header, cSaveData& save) {
  return Load(path, stage, header, save, true, nullptr);
}

int cReplay::ReadFile(const char* path, cStage& stage, cStage& header, cSaveData& save, REPLAYFILEPARTS& parts) {
  return Load(path, stage, header, save, false, &parts);
}

int cReplay::Load(const char* path, cStage& stage, cStage& header, cSaveData& save, bool bForPlay,
                  REPLAYFILEPARTS* pAsWritten) {
  RECORDFILE file = OpenRecordFileForRead(path);
  if (!file) return 0;
  const std::int32_t version = nFileVersion;
  // Everything is read into copies and taken over only when the whole file has been read.
  cStage stageRead = stage;
  // The positions around each part let ReadFile keep the stage and snapshot bytes exactly as
  // written.
  const std::size_t stageStart = file->Position();
  stageRead.Read(*file);
  const std::size_t stageEnd = file->Position();
  cReplay replayRead;
  // Each later part is read only when the earlier ones succeeded, so reading stops at the first
  // damaged part.
  if (!file->Failed()) replayRead.Read(*file);
  const std::size_t snapshotStart = file->Position();
  cSaveData saveRead = save;
  const bool hasSnapshot = VersionAtLeast(version, kSnapshotAfterVersion + 1);
  if (!file->Failed() && hasSnapshot) saveRead.Read(*file);
  // For play, a stage that play cannot lay out or index, or a snapshot carrying what play cannot
  // take into a hero, makes the file a damaged one.
  const bool fitsPlay = !bForPlay || (stageRead.FitsPlay() && (!hasSnapshot || saveRead.FitsPlay()));
  const bool ok = !file->Failed() && fitsPlay;
  if (ok && pAsWritten) {
    *pAsWritten = REPLAYFILEPARTS();
    // Raw bytes are copied only for a file of the current version.
    if (version == nVersion) {
      const auto bytes = file->Bytes().begin();
      pAsWritten->vStage.assign(bytes + stageStart, bytes + stageEnd);
      pAsWritten->vSnapshot.assign(bytes + snapshotStart, bytes + file->Position());
    }
  }
  // The file is closed before anything is taken over, on success and failure alike.
  CloseRecordFile(file);
  if (!ok) return 0;

  stage = std::move(stageRead);
  header.CopyHeader(stage);
  // Reset rewinds the playback positions, which the assignment does not copy. The version is then
  // set from the file instead of the copied one.
  Reset();
  *this = replayRead;
  m_nFileVersion = version;
  if (hasSnapshot) {
    // Only a load for play fills the lists up; ReadFile keeps the snapshot as stored. Without a
    // snapshot, save keeps what it held.
    if (bForPlay) saveRead.FillUpForPlay();
    save = std::move(saveRead);
  }
  return 1;
}

int SaveReplayOrReport(cReplay& replay, const char* path, cStage& stage, const cStage& header, cSaveData& snapshot) {
  // A null or empty path fails without any write and ends in the same report.
  if (path && *path && replay.SaveFile(path, stage, header, snapshot)) return 1;
  ReportText(kSaveFailed);
  ErrorBox(kSaveFailed);
  return 0;
}
