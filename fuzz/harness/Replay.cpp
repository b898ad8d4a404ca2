// A replay file "*.rpl4_*": the stage of the play, its input streams and the save snapshot, read
// against a new common palette and the default databases, and then played back.
#include <algorithm>
#include <numeric>

#include "fuzz/FuzzRecords.h"
#include "project/ProjectStageDataHost.h"
#include "project/Replay.h"
#include "project/SaveData.h"
#include "stagedata/Stage.h"

// The sample's replays, and the seeds the harness writes.
const std::vector<std::string_view> vFuzzSeeds = {"user_data/rpl4/*"};

namespace {

constexpr const char* kReplayFile = "user_data\\rpl4\\Fuzz.rpl4_991";
// Playback stops here: a run may last two thousand million frames.
constexpr std::int64_t kMostFramesPlayed = 1 << 16;

// What a play leaves behind: a small stage with a hero, a few frames of input and a menu choice,
// the snapshot of a game in progress.
struct PLAY {
  cStage stage;
  cStage header;
  cReplay replay;
  cSaveData snapshot;
};

PLAY MakePlay(int nFrames) {
  PLAY play;
  play.stage.m_strName = "\x83\x74\x83\x40\x83\x59";
  play.stage.m_nWidth = 30;
  play.stage.m_nTimeLimit = 90;
  cCharaParam hero;
  hero.m_byControl = CONTROL_PLAYER;
  hero.m_nGraphic = 1;
  hero.m_nMaxHP = 20;
  play.stage.m_vChara = {hero};
  play.stage.Normalize();
  play.header.CopyHeader(play.stage);
  play.replay.m_nSeed = 20261212;
  for (int frame = 0; frame < nFrames; ++frame) {
    const std::int16_t words[2] = {static_cast<std::int16_t>(frame / 3 % 4),
                                   static_cast<std::int16_t>(frame % 5 == 0 ? 16 : 0)};
    play.replay.RecordFrame(words);
  }
  if (nFrames > 0) {
    play.replay.PushMessageResult(2);
    play.replay.PushMessageResult(0);
    play.replay.m_bCleared = 1;
  }
  play.snapshot.m_strStage = "data\\stg4\\Fuzz.stg4_001";
  play.snapshot.m_nLives = 3;
  play.snapshot.m_nScore = 450;
  return play;
}

void PrepareProject() {
  InstallProjectStageDataHost();
  pltCommon = cPalette();
}

FUZZINPUT Bytes(PLAY& play) {
  cRecordFile file = cRecordFile::Writer();
  play.stage.Write(file);
  play.header.Write(file);
  play.replay.Write(file);
  play.snapshot.Write(file);
  return file.Bytes();
}

// Plays the replay back as the game does, frame by frame and menu by menu: it gives every frame
// its runs hold, as far as the fuzzer's patience goes, and then ends; every recorded choice, then 0.
void PlayBack(cReplay& replay) {
  const auto frames = [](const cVector<std::int32_t>& runs) {
    return std::accumulate(runs.begin(), runs.end(), std::int64_t{0});
  };
  const std::int64_t recorded = std::min(frames(replay.m_vDirRun), frames(replay.m_vButtonRun));
  std::int16_t words[2];
  for (std::int64_t frame = 0; frame < std::min(recorded, kMostFramesPlayed); ++frame)
    if (replay.PlayFrame(words)) FuzzFail("a replay ends before its last frame");
  if (recorded <= kMostFramesPlayed && !replay.PlayFrame(words)) FuzzFail("a replay plays past its last frame");
  const cVector<std::int32_t> choices = replay.m_vChoice;
  for (const std::int32_t choice : choices)
    if (replay.NextMessageResult() != choice) FuzzFail("a replay gives another menu choice than it holds");
  if (replay.NextMessageResult() != 0) FuzzFail("a replay gives a menu choice after its last");
}

}  // namespace

// A replay of no frames, and one of a few hundred frames with menu choices that cleared the stage.
std::vector<FUZZINPUT> FuzzMakeSeeds() {
  PrepareProject();
  const std::string path = FuzzWriteInput(kReplayFile, nullptr, 0);
  std::vector<FUZZINPUT> seeds;
  for (const int frames : {0, 300}) {
    PLAY play = MakePlay(frames);
    if (!play.replay.SaveFile(path.c_str(), play.stage, play.header, play.snapshot))
      FuzzFail("a replay seed cannot be written");
    seeds.push_back(FuzzReadFile(path));
  }
  return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzWriteInput(kReplayFile, data, size);
  PrepareProject();
  static const PLAY kPlay = MakePlay(10);
  PLAY play = kPlay;
  const FUZZINPUT before = Bytes(play);
  if (play.replay.LoadFile(path.c_str(), play.stage, play.header, play.snapshot)) {
    FuzzCheckRoundTrip(
        [&](const char* file) { return play.replay.SaveFile(file, play.stage, play.header, play.snapshot); },
        [&](const char* file) { return play.replay.LoadFile(file, play.stage, play.header, play.snapshot); });
    PlayBack(play.replay);
  } else if (Bytes(play) != before) {
    FuzzFail("a refused replay changed the play");
  }
  FuzzCheckFatalError();
  return 0;
}
