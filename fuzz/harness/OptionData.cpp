// The player's options "Option.dat".
#include "fuzz/FuzzRecords.h"
#include "project/OptionData.h"

// A user file: the sample project has none, the seeds are in the reproducer folder.
const std::vector<std::string_view> vFuzzSeeds = {};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzWriteInput("Option.dat", data, size);
  optUser = cOptionData();
  if (FuzzLoadRecord(optUser, path)) {
    // Out-of-range values stay stored; where they are used they must count as an end.
    if (optUser.BgmVolumeLevel() < 0 || optUser.BgmVolumeLevel() >= kBgmVolumeLevels || optUser.SeVolumeLevel() < 0 ||
        optUser.SeVolumeLevel() >= kSeVolumeLevels || optUser.MsgProgressIndex() < 0 ||
        optUser.MsgProgressIndex() > kMsgProgressOff)
      FuzzFail("an option level is used outside its range");
    optUser.BgmVolumePercent();
    optUser.SeVolume();
    optUser.MsgProgressLabel();
  }
  FuzzCheckFatalError();
  return 0;
}
