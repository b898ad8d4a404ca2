// "Option.dat": the player's options.
#include <memory>

#include "DataFileKind.h"
#include "platform/TextCodec.h"
#include "project/OptionData.h"

namespace {

// Inherits Load, Save and the version line from cRecordFileKind; it adds only the name match and
// the field lines.
class cOptionDataKind : public cRecordFileKind<cOptionData> {
 public:
  const char* Name() const override { return "options"; }
  // The name arrives lower-cased, so "Option.dat" matches too.
  bool Matches(const std::string& fileName) const override { return fileName == "option.dat"; }

 protected:
  void PrintFields(std::ostream& out) override {
    // Text fields are Shift-JIS in the record and are converted to UTF-8 for output; the rest
    // print as the numbers they store.
    out << "game pad: " << m_record.m_bGamePad << "\n"
        << "colour: " << m_record.m_nColor << "\n"
        << "bgm volume: " << m_record.m_nBgmVolume << "\n"
        << "se volume: " << m_record.m_nSeVolume << "\n"
        << "ranking mode: " << m_record.m_nRankingMode << "\n"
        << "ranking name: " << SjisToUtf8(m_record.m_strRankingName) << "\n"
        << "replay auto-save: " << m_record.m_nReplayAutoSave << "\n"
        << "replay order: " << m_record.m_nReplayOrder << "\n"
        << "replay message progress: " << SjisToUtf8(m_record.MsgProgressLabel()) << "\n";
  }
};

const bool optionDataKindRegistered = RegisterDataFileKind([] { return std::make_unique<cOptionDataKind>(); });

}  // namespace
