// "Option.dat": the player's options.
#include <memory>

#include "DataFileKind.h"
#include "platform/TextCodec.h"
#include "project/OptionData.h"

namespace {

class cOptionDataKind : public cDataFileKind {
 public:
  const char* Name() const override { return "options"; }
  bool Matches(const std::string& fileName) const override { return fileName == "option.dat"; }

  bool Load(const std::string& gamePath, std::string& message) override {
    if (!m_options.LoadFile(gamePath.c_str())) {
      message = StandardLoadFailure(gamePath);
      return false;
    }
    m_nVersion = nFileVersion;
    return true;
  }

  bool Save(const std::string& gamePath) override { return m_options.SaveFile(gamePath.c_str()) == 1; }

  void PrintInfo(std::ostream& out) override {
    out << "version: " << m_nVersion << "\n"
        << "game pad: " << m_options.m_bGamePad << "\n"
        << "colour: " << m_options.m_nColor << "\n"
        << "bgm volume: " << m_options.m_nBgmVolume << "\n"
        << "se volume: " << m_options.m_nSeVolume << "\n"
        << "ranking mode: " << m_options.m_nRankingMode << "\n"
        << "ranking name: " << SjisToUtf8(m_options.m_strRankingName) << "\n"
        << "replay auto-save: " << m_options.m_nReplayAutoSave << "\n"
        << "replay order: " << m_options.m_nReplayOrder << "\n"
        << "replay message progress: " << SjisToUtf8(m_options.MsgProgressLabel()) << "\n";
  }

 private:
  cOptionData m_options;
  std::int32_t m_nVersion = 0;
};

const bool registered = RegisterDataFileKind([] { return std::make_unique<cOptionDataKind>(); });

}  // namespace
