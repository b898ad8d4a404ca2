// A replay file "*.rpl4_991": the stage of the play, its input streams and the save snapshot,
// read against a new common palette and the default databases; a replay read whole plays to its
// end.
#include "fuzz/FuzzRecords.h"
#include "project/ProjectStageDataHost.h"
#include "project/Replay.h"
#include "project/SaveData.h"
#include "stagedata/Stage.h"

const std::vector<std::string_view> vFuzzSeeds = {"user_data/rpl4/*"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzWriteInput("Replay.rpl4_991", data, size);
  InstallProjectStageDataHost();
  pltCommon = cPalette();
  cReplay replay;
  cStage stage, header;
  cSaveData save;
  if (replay.LoadFile(path.c_str(), stage, header, save)) {
    FuzzCheckRoundTrip([&](const char* file) { return replay.SaveFile(file, stage, header, save); },
                       [&](const char* file) { return replay.LoadFile(file, stage, header, save); });
    // Every run lasts at least a frame, so the playback ends within the frames it holds.
    std::int64_t frames = 0;
    for (std::int32_t run : replay.m_vDirRun) frames += run;
    std::int16_t words[2];
    for (std::int64_t frame = 0; !replay.PlayFrame(words); ++frame)
      if (frame > frames) FuzzFail("a replay plays past its frames");
    for (std::size_t i = 0; i <= replay.m_vChoice.size(); ++i) replay.NextMessageResult();
  }
  FuzzCheckFatalError();
  return 0;
}
