// The sample's system data, "default\System.dat": the title, the system sounds, the music of
// each scene and the play modes that the sample's stages serve.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "SampleManifest.h"
#include "SampleStep.h"
#include "platform/TextCodec.h"
#include "project/SystemData.h"
#include "project/SystemIni.h"

namespace {

constexpr int kStoryMode = 0;

// Bgm database numbers: entry n is the n-th file of the music list.
std::int32_t MusicNumber(const char* file) {
  const auto it = std::find_if(std::begin(sample::kMusic), std::end(sample::kMusic),
                               [file](const char* music) { return std::string(music) == file; });
  return static_cast<std::int32_t>(it - std::begin(sample::kMusic)) + 1;
}

bool WriteSystemData(const SAMPLECONTEXT& context) {
  cSystemData data;
  data.m_strTitle = "サンプルゲーム";
  for (int i = 0; i < kSystemSoundCount; ++i) data.m_vSystemSound[i] = sample::kSystemSounds[i];

  // Slots: title, world map and map menu, challenge list, free list, replay list, options.
  data.m_vSceneBgm = {MusicNumber("bgm\\Title.mid"),  MusicNumber("bgm\\WorldMap.mid"),
                      MusicNumber("bgm\\Stage1.mid"), MusicNumber("bgm\\Stage2.ogg"),
                      MusicNumber("bgm\\Title.mid"),  MusicNumber("bgm\\Title.mid")};
  data.m_vSceneBgmLoop.assign(kSceneBgmSlotCount, 1);

  // Story, challenge, free and replay are all offered; the stage lists are the scenes'.
  for (cCmd& entry : data.m_vTitleMenu) entry.m_bEnabled = 1;
  if (context.bTextMenu) {
    data.m_bTitleImages = 0;
    data.m_vTitleMenu[1].m_bEnabled = 0;
  }
  data.m_nChallengeStages = static_cast<std::int32_t>(std::size(sample::kChallengeStages));
  data.m_bChallengeAllOpen = 1;
  // The challenge list shows each stage's best total and the sum of the best totals.
  data.m_bChallengeShowHigh = 1;
  data.m_bChallengeShowTotal = 1;
  data.m_bReplayOn = 1;
  data.m_bReplayKeys = 1;
  // Space pauses the game in every mode.
  data.m_bSpacePause = 1;
  data.m_bFileDialogs = 0;
  for (int mode = 0; mode < 3; ++mode) data.m_vPlayMode[mode].m_bEnabled = 1;
  // Free play ranks the total score.
  data.m_vPlayMode[2].m_vGenre[0] = 1;
  // The story starts with three lives, and every 300 points of a play's total score give one
  // more: the walkers of the tower's first two floors are worth that, a flyer alone too. A miss
  // opens the game-over menu, and the last life lost ends the story with GAME OVER. Challenge,
  // free and replay play keep unlimited lives.
  data.m_vStartLives[kStoryMode] = 3;
  data.m_vInfiniteLives[kStoryMode] = 0;
  data.m_bExtraLife = 1;
  data.m_nExtraLifeScore = 300;
  // The world map shows the lives and the best score of a stage, the map menu the best total.
  data.m_bMapShowLives = 1;
  data.m_bMapShowScore = 1;
  data.m_bMapMenuShowTotal = 1;
  // A game ships without the frame-rate display, also when "System.ini" is missing.
  data.m_vIniKey[INIROW_SHOW_FPS].m_nValue = 0;

  // The player strips carriage returns from these strings when it reads them; storing them
  // without keeps the file unchanged when it is written back.
  data.StripCR();

  const std::filesystem::path path = context.root / "default" / "System.dat";
  if (data.SaveFile(Utf8ToSjis(path.string()).c_str()) != 1) {
    std::fprintf(stderr, "varnoke-sample: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

const bool systemDataStepRegistered = RegisterSampleStep({30, "system data", WriteSystemData});

}  // namespace
