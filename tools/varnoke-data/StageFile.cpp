// Stage files, "*.stg4_*". A stage is read into the stage being played, as the player reads
// it, after the databases, system data, common palette and world map of its project (the folder above the
// stage's folder) where they exist, so that its references hold.
#include "DataFileKind.h"
#include "ProjectData.h"
#include "foundation/Record.h"
#include "stagedata/Stage.h"
#include "stagedata/StageTrailer.h"

namespace {

class cStageFileKind : public cDataFileKind {
 public:
  const char* Name() const override { return "stage"; }
  // "*.stg4_" and the number of the file; a rankings file "*.stg4_001rkg" is not a stage.
  bool Matches(const std::string& fileName) const override {
    const std::size_t at = fileName.rfind(".stg4_");
    return at != std::string::npos &&
           fileName.find_first_not_of("0123456789", at + 6) == std::string::npos;
  }

  bool Load(const std::string& gamePath, std::string& message) override {
    LoadProjectData(FolderOf(gamePath).parent_path());
    if (!StageTrailerIntact(gamePath.c_str())) {
      message = "ステージファイル " + gamePath + " が破損しています！";
      return false;
    }
    if (!stgPlay.LoadFile(gamePath.c_str())) {
      message = "ステージファイル " + StandardLoadFailure(gamePath);
      return false;
    }
    m_nVersion = nFileVersion;
    return true;
  }

  bool Save(const std::string& gamePath) override { return stgPlay.SaveFile(gamePath.c_str()) == 1; }

  void PrintInfo(std::ostream& out) override {
    const cStage& stage = stgPlay;
    out << "version: " << m_nVersion << "\n"
        << "size: " << stage.m_nWidth << " x " << stage.m_nHeight << "\n"
        << "palette blocks: " << stage.m_pltStage.m_vBlock.size() << "\n"
        << "palette charas: " << stage.m_pltStage.m_vChara.size() << "\n"
        << "palette items: " << stage.m_pltStage.m_vItem.size() << "\n"
        << "blocks: " << stage.m_vBlock.size() << "\n"
        << "charas: " << stage.m_vChara.size() << "\n"
        << "items: " << stage.m_vItem.size() << "\n"
        << "backgrounds: " << stage.m_vBackground.size() << "\n"
        << "variables: " << stage.m_vVarName.size() << "\n"
        << "hero: " << stage.FindHero() << "\n";
  }

 private:
  std::int32_t m_nVersion = 0;
};

const bool stageFileRegistered = RegisterDataFileKind([] { return std::make_unique<cStageFileKind>(); });

}  // namespace
