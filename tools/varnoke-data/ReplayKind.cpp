// Replay files, "*.rpl4_*": the stage of a play, its input streams and the save snapshot, read
// against the project above their user_data folder as a file only: only a damaged or too new
// file is refused, not one whose stage or carried hero play would refuse. A file of the current
// version is written back with its stage and snapshot as it holds them, whichever project it is
// read against (or none); an older file's are written as the program reads them. A file written
// back is read-only, as the program writes replays.
#include <memory>
#include <numeric>

#include "DataFileKind.h"
#include "ProjectData.h"
#include "platform/TextCodec.h"
#include "project/Replay.h"
#include "project/SaveData.h"
#include "stagedata/Stage.h"

namespace {

class cReplayKind : public cDataFileKind {
 public:
  const char* Name() const override { return "replay"; }
  bool Matches(const std::string& fileName) const override {
    const std::size_t dot = fileName.rfind('.');
    return dot != std::string::npos && fileName.compare(dot + 1, 5, "rpl4_") == 0;
  }

  bool Load(const std::string& gamePath, std::string& message) override {
    LoadProjectData(DataFolderOfUserFile(gamePath));
    if (!m_replay.ReadFile(gamePath.c_str(), *m_stage, *m_header, *m_save, m_asWritten)) {
      message = StandardLoadFailure(gamePath);
      return false;
    }
    return true;
  }

  bool Save(const std::string& gamePath) override {
    if (!m_asWritten.vStage.empty()) return m_replay.SaveFileAsWritten(gamePath.c_str(), m_asWritten) == 1;
    return m_replay.SaveFile(gamePath.c_str(), *m_stage, *m_header, *m_save) == 1;
  }

  void PrintInfo(std::ostream& out) override {
    const cReplay& r = m_replay;
    out << "version: " << r.m_nFileVersion << "\n"
        << "seed: " << r.m_nSeed << "\n"
        << "cleared: " << r.m_bCleared << "\n"
        << "frames: " << std::accumulate(r.m_vDirRun.begin(), r.m_vDirRun.end(), std::int64_t{0}) << "\n"
        << "direction runs: " << r.m_vDir.size() << "\n"
        << "button runs: " << r.m_vButton.size() << "\n"
        << "message choices: " << r.m_vChoice.size() << "\n"
        << "stage: " << SjisToUtf8(m_stage->m_strName) << "\n"
        << "stage size: " << m_stage->m_nWidth << " x " << m_stage->m_nHeight << "\n"
        << "placed charas: " << m_stage->m_vChara.size() << "\n"
        << "snapshot stage: " << SjisToUtf8(m_save->m_strStage) << "\n";
  }

 private:
  cReplay m_replay;
  std::unique_ptr<cStage> m_stage = std::make_unique<cStage>();
  std::unique_ptr<cStage> m_header = std::make_unique<cStage>();
  std::unique_ptr<cSaveData> m_save = std::make_unique<cSaveData>();
  REPLAYFILEPARTS m_asWritten;
};

const bool replayKindRegistered = RegisterDataFileKind([] { return std::make_unique<cReplayKind>(); });

}  // namespace
