#pragma once
// A replay: the two input words of every frame of a play, run-length coded, the rows chosen in
// message menus, the seed of the play and whether it cleared the stage. The replay file adds the
// stage as it was at the start of the play and a snapshot of the save record, so that it plays
// back without any other file.
#include <cstdint>
#include <functional>

#include "foundation/Record.h"

class cSaveData;
class cStage;

// The parts of a replay file that reading adapts to the project it is read in (the stage's
// palette and database references, the snapshot's map cell and challenge list), byte for byte as
// the file holds them.
struct REPLAYFILEPARTS {
  cVector<std::uint8_t> vStage;
  cVector<std::uint8_t> vSnapshot;
};

class cReplay : public cRecord {
 public:
  // An empty replay (Reset).
  cReplay();
  // The record part copies with the rest; the playback positions start again.
  cReplay(const cReplay& other);
  // The streams, the seed, the cleared flag and the version; not the playback positions.
  cReplay& operator=(const cReplay& other);
  // The seed in every version; the cleared flag from 931.
  void DefineFields(std::int32_t version) override;
  // The record part, then direction, button, choice (from 974), direction-run and button-run
  // streams. A negative count, or a run stream that does not give every word a run of at least
  // one frame, fails the file.
  void Read(cRecordFile& file) override;
  void Write(cRecordFile& file) override;
  // Clears the seed and the cleared flag, empties the streams and rewinds the playback.
  void Reset();

  // Appends one frame: words[0] the direction word, words[1] the button word.
  void RecordFrame(const std::int16_t words[2]);
  // 1 when either stream is used up; otherwise 0 with the frame's two words.
  int PlayFrame(std::int16_t words[2]);
  void PushMessageResult(std::int32_t row);
  // The next recorded menu row; 0 once they are used up.
  std::int32_t NextMessageResult();

  // The file: the stage (its header parts from header), this record, then the snapshot. The file
  // is written without write permission. 0 when it cannot be written (the old file stays).
  int SaveFile(const char* path, cStage& stage, const cStage& header, cSaveData& snapshot);
  // Reads a file written by SaveFile for playback: stage and header take its stage, this record
  // its streams, and save its snapshot (files after 172) with its lists filled up for play
  // (cSaveData::FillUpForPlay). 0 when the file is missing, newer than the program or damaged,
  // and when play cannot take its stage (cStage::FitsPlay) or its snapshot
  // (cSaveData::FitsPlay); then nothing is changed.
  int LoadFile(const char* path, cStage& stage, cStage& header, cSaveData& save);
  // Reads the file as LoadFile does, as a file only: nothing play would refuse is checked and the
  // snapshot keeps its lists as the file holds them. parts takes the stage and snapshot parts of
  // a file of the current version as written (both empty for an older file), which reading
  // adapts to the project it is read in.
  int ReadFile(const char* path, cStage& stage, cStage& header, cSaveData& save, REPLAYFILEPARTS& parts);
  // A file read by ReadFile written back with the parts it kept and this record, as SaveFile
  // writes.
  int SaveFileAsWritten(const char* path, const REPLAYFILEPARTS& parts);

  cVector<std::int16_t> m_vDir;       // successive distinct direction words
  cVector<std::int16_t> m_vButton;    // successive distinct button words
  cVector<std::int32_t> m_vDirRun;    // frames each direction word lasts
  cVector<std::int32_t> m_vButtonRun;
  cVector<std::int32_t> m_vChoice;    // rows chosen in message menus, in order
  std::int32_t m_nSeed = 0;
  std::int32_t m_bCleared = 0;
  // The format version of the file the replay was read from (the current one for a replay
  // recorded here); the playback of older files keeps some rules of their version.
  std::int32_t m_nFileVersion = kFormatVersion;
  // Playback positions; never stored.
  std::int32_t m_nDirPos = 0;
  std::int32_t m_nButtonPos = 0;
  std::int32_t m_nChoicePos = 0;
  std::int32_t m_nDirCount = 0;  // frames played of the current word
  std::int32_t m_nButtonCount = 0;

 private:
  // LoadFile (bForPlay) and ReadFile; pAsWritten may be null.
  int Load(const char* path, cStage& stage, cStage& header, cSaveData& save, bool bForPlay,
           REPLAYFILEPARTS* pAsWritten);
  // Version, the stage part, this record and the snapshot part; read-only on disk.
  int WriteFile(const char* path, const std::function<void(cRecordFile&)>& writeStage,
                const std::function<void(cRecordFile&)>& writeSnapshot);
};

// Writes the replay file under path (SaveFile). A failure, an empty path among them, shows
// "リプレイファイルの保存に失敗しました..." in the error box and the report and answers 0; the play
// goes on.
int SaveReplayOrReport(cReplay& replay, const char* path, cStage& stage, const cStage& header, cSaveData& snapshot);

// The play in progress (or the replay played back) and the play before it.
extern cReplay rpNow;
extern cReplay rpPrev;
