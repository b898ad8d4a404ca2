// The common palette, "CommonPalette.cplt4", read into the program's common palette.
#include <filesystem>

#include "DataFileKind.h"
#include "foundation/Record.h"
#include "platform/TextCodec.h"
#include "project/ProjectStageDataHost.h"
#include "stagedata/Palette.h"

namespace {

// Reads into and writes from the program-wide pltCommon, so Save and PrintInfo work on whatever
// the last Load left there.
class cCommonPaletteFileKind : public cDataFileKind {
 public:
  const char* Name() const override { return "common palette"; }
  bool Matches(const std::string& fileName) const override {
    // Requires more than 6 characters so that a bare ".cplt4" does not match, while
    // "commonpalette.cplt4" does.
    return fileName.size() > 6 && fileName.ends_with(".cplt4");
  }

  bool Load(const std::string& gamePath, std::string& message) override {
    // Its references are checked against the project's databases beside it.
    LoadProjectDataFolder(std::filesystem::absolute(SjisToUtf8(gamePath)).parent_path());
    // Uses the "ロードに失敗" wording rather than StandardLoadFailure, with the same too-new line.
    if (!pltCommon.LoadFile(gamePath.c_str())) {
      message = gamePath + " のロードに失敗！";
      if (bFileTooNew) message += "\n実行ファイル(.exe)より上位のバージョンのファイルは使用できません。";
      return false;
    }
    // Taken at once, because nFileVersion is global and the next file loaded overwrites it.
    m_nVersion = nFileVersion;
    return true;
  }

  bool Save(const std::string& gamePath) override { return pltCommon.SaveFile(gamePath.c_str()) == 1; }

  void PrintInfo(std::ostream& out) override {
    out << "version: " << m_nVersion << "\n"
        << "blocks: " << pltCommon.m_vBlock.size() << "\n"
        << "charas: " << pltCommon.m_vChara.size() << "\n"
        << "items: " << pltCommon.m_vItem.size() << "\n";
  }

 private:
  std::int32_t m_nVersion = 0;
};

// Registered during static initialisation; the bool exists only to run the call.
const bool commonPaletteFileRegistered = RegisterDataFileKind([] { return std::make_unique<cCommonPaletteFileKind>(); });

}  // namespace
