#pragma once
// The project's system data, "data\System.dat": the title, menu texts and entries, status bar,
// rankings and lives per play mode, scene music, system sounds, display defaults, the
// "System.ini" key rows, and the switches that enable features or keep the behaviour of older
// format versions. Start-up loads it into sysProject; afterwards it is only read.
#include <cstdint>

#include "foundation/Record.h"
#include "media/Sound.h"
#include "project/Cmd.h"
#include "project/PlayModeInfo.h"
#include "project/StatusItem.h"
#include "project/SystemIniKey.h"

// Full lengths of the lists that the upgrades insert into.
constexpr int kSystemTextCount = 39;
constexpr int kCarryGroupCount = 25;
constexpr int kSceneBgmSlotCount = 6;
constexpr int kMapMenuCount = 4;
constexpr int kOptionMenuCount = 10;
constexpr int kIniKeyCount = 11;
constexpr int kPlayModeCount = 4;

// The system texts of a new project.
extern const char* const kDefaultSystemText[kSystemTextCount];
// The options screen's help text of a new project, its lines joined with CR LF.
extern const char* const kDefaultOptionHelp;

// What the system data needs of the project around it: the number of Bgm database entries,
// which bounds the scene music numbers. Start-up installs the loaded database; without a host
// (a tool that reads System.dat alone) nothing is clamped.
class cSystemDataHost {
 public:
  virtual ~cSystemDataHost() = default;
  virtual std::int32_t BgmEntryCount() const = 0;
};
// Null: no host.
void SetSystemDataHost(const cSystemDataHost* host);

class cSystemData : public cRecord {
 public:
  // A new project.
  cSystemData();
  void DefineFields(std::int32_t version) override;
  // The body, then the lists that the file's version holds; files of older versions are brought
  // up to date.
  void Read(cRecordFile& file) override;
  // The body and every list, at the current version.
  void Write(cRecordFile& file) override;

  // Every value, text and list of a new project.
  void SetDefaults();
  // Scene music numbers outside the Bgm database become 0.
  void ClampSceneBgm();
  // 0 when rankings are off in the play mode, else the number of ranked genres.
  std::int32_t CountModeFlags(std::int32_t playMode) const;
  // 1 when the status item's value is at or below its warning threshold.
  std::int32_t IsStatusLow(std::int32_t item, std::int32_t value, std::int32_t maximum) const;

  cString m_strTitle;
  cString m_strOptionHelp;

  std::int32_t m_bExtraLife = 0;
  std::int32_t m_nExtraLifeScore = 0;
  std::int32_t m_bSpacePause = 0;
  std::int32_t m_bPauseHidesStage = 0;
  std::int32_t m_bSymbolLetters = 0;
  std::int32_t m_nFontFace = 0;
  std::int32_t m_nFontDecoration = 0;
  std::int32_t m_bCenterGlyphs = 0;
  std::int32_t m_nMinDamageAdd = 0;
  std::int32_t m_nMinDamagePercent = 0;
  std::int32_t m_nMinImpactAdd = 0;
  std::int32_t m_nMinImpactPercent = 0;
  std::int32_t m_bKeepTestPlayFlows = 0;
  std::int32_t m_nDrawMode = 0;
  std::int32_t m_bReplayOn = 0;
  std::int32_t m_bReplayKeys = 0;
  std::int32_t m_nReplayNaming = 0;
  std::int32_t m_bFileDialogs = 0;
  std::int32_t m_bTitleImages = 0;
  std::int32_t m_bNewGameSlot = 0;
  std::int32_t m_bOptionHelp = 0;
  std::int32_t m_bStoryKeepLives = 0;
  std::int32_t m_bStoryGameOverMenu = 0;
  std::int32_t m_bMapShowLives = 0;
  std::int32_t m_bClearCmdOption9 = 0;
  std::int32_t m_nChallengeStages = 0;
  std::int32_t m_bChallengeAllOpen = 0;
  std::int32_t m_bMapShowScore = 0;
  std::int32_t m_bMapMenuShowTotal = 0;
  std::int32_t m_bRestoreStory = 0;
  std::int32_t m_bStoryRetry = 0;
  std::int32_t m_bChallengeShowHigh = 0;
  std::int32_t m_bChallengeShowTotal = 0;
  std::int32_t m_bRestoreChallenge = 0;
  std::int32_t m_bChallengeRetry = 0;
  std::int32_t m_bRestoreFree = 0;
  std::int32_t m_bRestoreTest = 0;
  std::int32_t m_bTrueColor = 0;
  std::uint8_t m_byTransColor[3] = {};  // red, green, blue
  std::int32_t m_bCompat214 = 0;
  std::int32_t m_nScratch221 = 0;  // a field only versions 221 to 259 wrote; read and dropped
  std::int32_t m_bCompat261 = 0;
  std::int32_t m_bDeathPath = 0;
  std::int32_t m_bD3DPaletteColors = 0;
  std::int32_t m_nPaletteAnimStep = 0;
  std::int32_t m_bPaletteAnim = 0;
  std::int32_t m_bStoryBackToMap = 0;
  std::int32_t m_bCompat525 = 0;
  std::int32_t m_bCompat555 = 0;
  std::int32_t m_bCompat637 = 0;
  std::int32_t m_bCompat669 = 0;
  std::int32_t m_bCompat677 = 0;
  std::int32_t m_bCompat695 = 0;
  std::int32_t m_bCompat696 = 0;
  std::int32_t m_bCompat697 = 0;
  std::int32_t m_bCompat721 = 0;
  std::int32_t m_bCompat728 = 0;
  std::int32_t m_bCompat733 = 0;
  std::int32_t m_bCompat744 = 0;
  std::int32_t m_bCompat749 = 0;
  std::int32_t m_bCompat752 = 0;
  std::int32_t m_bCompat763a = 0;
  std::int32_t m_bCompat763b = 0;
  std::int32_t m_bCompat768 = 0;
  std::int32_t m_bCompat773 = 0;
  std::int32_t m_bCompat781 = 0;
  std::int32_t m_bCompat782 = 0;
  std::int32_t m_bCompat783 = 0;
  std::int32_t m_bCompat793 = 0;
  std::int32_t m_bCompat805 = 0;
  std::int32_t m_bCompat808 = 0;
  std::int32_t m_bCompat818a = 0;
  std::int32_t m_bCompat818b = 0;
  std::int32_t m_bCompat819 = 0;
  std::int32_t m_bCompat822 = 0;
  std::int32_t m_bCompat827 = 0;
  std::int32_t m_bCompat831 = 0;
  std::int32_t m_bCompat833 = 0;
  std::int32_t m_bCompat837 = 0;
  std::int32_t m_bCompat839 = 0;
  std::int32_t m_bCompat841 = 0;
  std::int32_t m_bCompat845a = 0;
  std::int32_t m_bCompat845b = 0;
  std::int32_t m_bCompat845c = 0;
  std::int32_t m_bCompat845d = 0;
  std::int32_t m_bCompat861 = 0;
  std::int32_t m_bCompat875 = 0;
  std::int32_t m_bCompat894 = 0;
  std::int32_t m_bCompat895 = 0;
  std::int32_t m_bCompat896 = 0;
  std::int32_t m_bCompat897 = 0;
  std::int32_t m_bCompat904 = 0;
  std::int32_t m_bCompat912 = 0;
  std::int32_t m_bCompat913 = 0;
  std::int32_t m_bCompat981 = 0;
  std::int32_t m_bCompat986 = 0;
  std::int32_t m_nD3DDepth = 0;
  std::int32_t m_nDDDepth = 0;
  std::int32_t m_bFreeStageAsTest = 0;

  // Per carry group of the hero's status: carried into the next story stage, reset by a save.
  cVector<std::uint8_t> m_vCarry;
  cVector<std::uint8_t> m_vCarryReset;
  cVector<cStatusItem> m_vStatusItem;
  // Per play mode: 0 story, 1 challenge, 2 free, 3 replay.
  cVector<std::int32_t> m_vStartLives;
  cVector<std::int32_t> m_vInfiniteLives;
  cVector<cPlayModeInfo> m_vPlayMode;
  cVector<cString> m_vText;
  cVector<cString> m_vSystemSound;
  // Bgm database number and loop flag per scene slot.
  cVector<std::int32_t> m_vSceneBgm;
  cVector<std::uint8_t> m_vSceneBgmLoop;
  cVector<cCmd> m_vTitleMenu;
  cVector<cCmd> m_vMapMenu;
  cVector<cCmd> m_vOptionMenu;
  cVector<cString> m_vRankingModeLabel;
  cVector<cString> m_vReplaySaveLabel;
  cVector<cString> m_vReplayOrderLabel;
  cVector<cSystemIniKey> m_vIniKey;

 private:
  // Brings what a file of an older version held up to the current version.
  void Upgrade(std::int32_t version);
};

extern cSystemData sysProject;
