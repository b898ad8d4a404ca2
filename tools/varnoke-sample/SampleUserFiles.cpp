// The player's files that the sample ships, so that the replay list, the story slots and the
// challenge select have something to show: replays of free stages made from key scripts (one of
// them a cleared play, each written at its own time), a story slot after the first stage of the
// map, and the challenge save after the first challenge stage.
#include <utime.h>

#include <cstdio>
#include <ctime>
#include <system_error>

#include "SampleManifest.h"
#include "SampleStep.h"
#include "SampleWorldMap.h"
#include "media/Input.h"
#include "platform/LocalTime.h"
#include "platform/TextCodec.h"
#include "project/Paths.h"
#include "project/Replay.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "stagedata/Stage.h"

namespace sample {

namespace {

constexpr SYSTEMTIME kSavedAt{2026, 1, 4, 1, 12, 0, 0, 0};
constexpr int kStoryMode = 0;
constexpr int kChallengeMode = 1;
constexpr int kFreeMode = 2;

// From play frame nFrame on these words are held, until the next line; the last line ends
// the replay.
struct KEYLINE {
  int nFrame;
  std::uint16_t wDir;
  std::uint16_t wButton;
};

struct SAMPLEREPLAY {
  const char* pszStage;  // a free stage of the manifest
  const char* pszName;   // the file name, as an automatic save names it
  std::int32_t nSeed;
  std::vector<KEYLINE> vKeys;
  std::vector<std::int32_t> vChoices;  // the answers chosen in the stage's messages
  // The play clears the stage with a command that marks its replay cleared (the replay-list
  // tests play it back to the clear).
  std::int32_t bCleared;
  // The file's last write, seconds after 2026-01-01 12:00 UTC.
  int nWrittenAt;
};

const SAMPLEREPLAY kReplays[] = {
    {kFreeStages[0], "2026_0101_120000_Free01.rpl4_991", 20260101,
     {{1, INPUT_RIGHT, 0}, {30, INPUT_RIGHT, 1}, {45, INPUT_RIGHT, 0}, {90, 0, 2}, {100, INPUT_LEFT, 0}, {140, 0, 0},
      {180, 0, 0}}, {}, 0, 0},
    {kFreeStages[3], "2026_0101_120500_Free04.rpl4_991", 7,
     {{1, 0, 0}, {20, INPUT_RIGHT | INPUT_UP, 1}, {40, INPUT_RIGHT, 0}, {120, 0, 0}, {200, 0, 0}}, {}, 0, 300},
    // The guide's question answered with its first answer; standing still to the clear.
    {kStoppingStages[0], "2026_0101_121000_Free09_CLEAR_.rpl4_991", 9, {{1, 0, 0}, {400, 0, 0}}, {0}, 1, 600},
};

// 2026-01-01 12:00:00 UTC.
constexpr std::time_t kSampleEpoch = 1767268800;

bool Fail(const char* what, const std::filesystem::path& path) {
  std::fprintf(stderr, "varnoke-sample: cannot %s %s\n", what, path.c_str());
  return false;
}

std::int32_t StartLives(int nMode) {
  return sysProject.m_vInfiniteLives[nMode] ? kUnlimitedLives : sysProject.m_vStartLives[nMode];
}

// The lives left besides the one in play, as a new play of the mode starts.
std::int32_t LivesLeft(int nMode) {
  const std::int32_t start = StartLives(nMode);
  return start == kUnlimitedLives ? kUnlimitedLives : start - 1;
}

bool WriteSave(cSaveData& save, const std::filesystem::path& path) {
  save.m_stTime = kSavedAt;
  return save.SaveFile(Utf8ToSjis(path.string()).c_str()) ? true : Fail("write", path);
}

// A free play of the stage as the stage list starts it, with the words of the key lines.
bool WriteReplay(const SAMPLECONTEXT& context, const SAMPLEREPLAY& sample) {
  const std::filesystem::path stagePath = context.root / "default" / "stg4" / sample.pszStage;
  if (!stgPlay.LoadFile(Utf8ToSjis(stagePath.string()).c_str())) return Fail("read", stagePath);
  stgInitial.CopyHeader(stgPlay);
  cSaveData snapshot;
  snapshot.Reset(sysProject.m_nChallengeStages);
  snapshot.m_nStageNo = 1;
  snapshot.m_nPart = 1;
  snapshot.m_nStartLives = StartLives(kFreeMode);
  snapshot.m_nLives = LivesLeft(kFreeMode);
  snapshot.SetStageKey((strPath[PATH_STAGE_FOLDER] + sample.pszStage).c_str(), 0, 0, 0);
  cReplay replay;
  replay.m_nSeed = sample.nSeed;
  for (std::size_t i = 0; i + 1 < sample.vKeys.size(); ++i) {
    const KEYLINE& line = sample.vKeys[i];
    const std::int16_t words[2] = {static_cast<std::int16_t>(line.wDir), static_cast<std::int16_t>(line.wButton)};
    for (int frame = line.nFrame; frame < sample.vKeys[i + 1].nFrame; ++frame) replay.RecordFrame(words);
  }
  for (const std::int32_t row : sample.vChoices) replay.PushMessageResult(row);
  replay.m_bCleared = sample.bCleared;
  const std::filesystem::path path = context.root / "user_data" / "rpl4" / sample.pszName;
  if (!replay.SaveFile(Utf8ToSjis(path.string()).c_str(), stgPlay, stgInitial, snapshot)) return Fail("write", path);
  const std::time_t written = kSampleEpoch + sample.nWrittenAt;
  const utimbuf times{written, written};
  return ::utime(path.c_str(), &times) == 0 ? true : Fail("set the time of", path);
}

// Slot 1: the meadow of the map cleared, standing on it.
bool WriteStorySlot(const SAMPLECONTEXT& context) {
  cSaveData save;
  save.Reset(sysProject.m_nChallengeStages);
  save.m_nStartLives = StartLives(kStoryMode);
  save.m_nLives = LivesLeft(kStoryMode);
  save.m_vCleared[1] = 1;
  save.m_nMapX = save.m_nMapLastX = kMeadowX + kIslandX;
  save.m_nMapY = save.m_nMapLastY = kMeadowY + kIslandY;
  save.m_nTotalScore = 1200;
  save.m_nSlot = 0;  // Story01.dat: the slots count from 0
  return WriteSave(save, context.root / "user_data" / "story" / "Story01.dat");
}

// The first challenge stage cleared with a best total of 1500; the second one open.
bool WriteChallengeSave(const SAMPLECONTEXT& context) {
  cSaveData save;
  save.Reset(sysProject.m_nChallengeStages);
  save.m_nStartLives = save.m_nLives = StartLives(kChallengeMode);
  save.m_vChallenge[0] = cIntPair(1, 1500);
  save.m_nChallengeOpen = 2;
  save.m_nBestTotal = 1500;
  return WriteSave(save, context.root / "user_data" / "challenge" / "Challenge.dat");
}

bool WriteUserFiles(const SAMPLECONTEXT& context) {
  for (const char* folder : {"user_data/rpl4", "user_data/story", "user_data/challenge"}) {
    std::error_code ec;
    std::filesystem::create_directories(context.root / folder, ec);
    if (ec) return Fail("create", context.root / folder);
  }
  for (const SAMPLEREPLAY& replay : kReplays)
    if (!WriteReplay(context, replay)) return false;
  return WriteStorySlot(context) && WriteChallengeSave(context);
}

const bool sampleUserFilesRegistered = RegisterSampleStep({50, "player files", WriteUserFiles});

}  // namespace

}  // namespace sample
