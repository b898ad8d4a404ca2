// The story slots "StoryNN.dat" and the challenge save "Challenge.dat", read against the
// project above their user_data folder (its world map and challenge count shape the record).
#include <algorithm>
#include <cctype>
#include <memory>

#include "DataFileKind.h"
#include "ProjectData.h"
#include "platform/TextCodec.h"
#include "project/SaveData.h"

namespace {

class cSaveDataKind : public cDataFileKind {
 public:
  const char* Name() const override { return "save"; }
  // Needs exactly 11 characters, for "story", two digits and ".dat": "story07.dat" matches, while
  // "story7.dat" (10 characters) and "storyab.dat" do not.
  bool Matches(const std::string& fileName) const override {
    if (fileName == "challenge.dat") return true;
    return fileName.size() == 11 && fileName.starts_with("story") && fileName.ends_with(".dat") &&
           std::isdigit(static_cast<unsigned char>(fileName[5])) && std::isdigit(static_cast<unsigned char>(fileName[6]));
  }

  bool Load(const std::string& gamePath, std::string& message) override {
    // Loaded first because the record's shape depends on the project's world map and challenge
    // count; the project is the "data" folder two levels above the file's folder.
    LoadProjectData(DataFolderOfUserFile(gamePath));
    if (!LoadWholeFile(m_save, gamePath.c_str())) {
      message = StandardLoadFailure(gamePath);
      return false;
    }
    // Copied straight after the load, before another load can overwrite the global nFileVersion.
    m_nVersion = nFileVersion;
    return true;
  }

  bool Save(const std::string& gamePath) override { return m_save.SaveFile(gamePath.c_str()) == 1; }

  // Lists are printed as counts, not contents; the two flag lists are counted by value.
  void PrintInfo(std::ostream& out) override {
    const cSaveData& s = m_save;
    // Counts only entries equal to 1, so {1, 0, 2, 1} counts 2.
    const auto count = [](const cVector<std::int32_t>& values) { return std::count(values.begin(), values.end(), 1); };
    const SYSTEMTIME& t = s.m_stTime;
    // The saved time prints unpadded, so a minute of 5 shows as "5".
    out << "version: " << m_nVersion << "\n"
        << "stage: " << SjisToUtf8(s.m_strStage) << "\n"
        << "stage key: " << SjisToUtf8(s.m_strStageKey) << "\n"
        << "stage number: " << s.m_nStageNo << "\n"
        << "lives: " << s.m_nLives << "\n"
        << "score: " << s.m_nScore << "\n"
        << "total score: " << s.m_nTotalScore << "\n"
        << "best total: " << s.m_nBestTotal << "\n"
        << "map: " << s.m_nMapX << ", " << s.m_nMapY << "\n"
        << "round: " << s.m_nRound << "\n"
        << "slot: " << s.m_nSlot << "\n"
        << "saved: " << t.wYear << "-" << t.wMonth << "-" << t.wDay << " " << t.wHour << ":" << t.wMinute << "\n"
        << "carry groups stored: " << count(s.m_vCarryStored) << "\n"
        << "carried charas: " << s.m_vSaveChara.size() << "\n"
        << "best scores: " << s.m_vStageScore.size() << "\n"
        << "challenge stages: " << s.m_vChallenge.size() << "\n"
        << "cleared: " << count(s.m_vCleared) << " of " << s.m_vCleared.size() << "\n"
        << "common variables: " << s.m_vCommonVar.size() << "\n"
        << "ranking name: " << SjisToUtf8(s.m_strRankingName) << "\n";
  }

 private:
  cSaveData m_save;
  std::int32_t m_nVersion = 0;
};

const bool saveDataKindRegistered = RegisterDataFileKind([] { return std::make_unique<cSaveDataKind>(); });

}  // namespace
