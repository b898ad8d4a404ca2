// Stage files, "*.stg4_*". A stage is read into the stage being played, as the player reads
// it, after the databases, system data and common palette of its project (the folder above the
// stage's folder) where they exist, so that its references hold.
#include <filesystem>

#include "DataFileKind.h"
#include "foundation/Record.h"
#include "platform/TextCodec.h"
#include "project/ProjectStageDataHost.h"
#include "stagedata/Palette.h"
#include "stagedata/Stage.h"
#include "stagedata/StageTrailer.h"

namespace {

class cStageFileKind : public cDataFileKind {
 public:
  const char* Name() const override { return "stage"; }
  bool Matches(const std::string& fileName) const override { return fileName.find(".stg4_") != std::string::npos; }

  bool Load(const std::string& gamePath, std::string& message) override {
    LoadProjectPalette(gamePath);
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
  static void LoadProjectPalette(const std::string& gamePath) {
    const std::filesystem::path stage = std::filesystem::absolute(SjisToUtf8(gamePath));
    const std::filesystem::path data = stage.parent_path().parent_path();
    LoadProjectDataFolder(data);
    const std::filesystem::path palette = data / "CommonPalette.cplt4";
    std::error_code ec;
    if (std::filesystem::is_regular_file(palette, ec)) pltCommon.LoadFile(Utf8ToSjis(palette.string()).c_str());
  }

  std::int32_t m_nVersion = 0;
};

const bool registered = RegisterDataFileKind([] { return std::make_unique<cStageFileKind>(); });

}  // namespace
