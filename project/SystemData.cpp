/*
 * Loads and saves the project's system data and answers two queries on it. DefineFields registers
 * with the cRecord body, in file order, the scalar members that a given format version holds. Read
 * reads that body and then the lists present in the file's version, upgrades an older file and
 * clamps the scene music. Write clamps first and then writes every list. The clamp needs the host
 * set by SetSystemDataHost, and sysProject is the global instance.
 */
#include "project/SystemData.h"

#include "foundation/GlobalOrder.h"
#include "project/ListIO.h"

namespace {

// Not owned: whoever installs a host must keep it alive until it is replaced or cleared with null.
const cSystemDataHost* systemDataHost = nullptr;

}  // namespace

void SetSystemDataHost(const cSystemDataHost* host) { systemDataHost = host; }

cSystemData sysProject GLOBAL_ORDER(GLOBAL_SYS_PROJECT);

cSystemData::cSystemData() {
  // The field list is defined for the current version before the members receive a new project's
  // values.
  DefineFields(kFormatVersion);
  SetDefaults();
}

// The order of the Add calls is the order of the fields in the file, so moving a call breaks the
// reading of files already written. A new field goes under its own version test.
void cSystemData::DefineFields(std::int32_t v) {
  // Emptied first, so that defining the fields for another version replaces the list instead of
  // extending it.
  ClearFields();
  AddString(&m_strTitle);
  if (VersionAtLeast(v, 185)) AddField32(&m_bExtraLife);
  AddField32(&m_nExtraLifeScore);
  if (VersionAtLeast(v, 838)) AddField32(&m_bSpacePause);
  AddField32(&m_bPauseHidesStage);
  AddField32(&m_bSymbolLetters);
  if (VersionAtLeast(v, 205)) AddField32(&m_nFontFace);
  if (VersionAtLeast(v, 966)) AddField32(&m_nFontDecoration);
  if (VersionAtLeast(v, 170)) AddField32(&m_bCenterGlyphs);
  if (VersionAtLeast(v, 989)) {
    AddField32(&m_nMinDamageAdd);
    AddField32(&m_nMinDamagePercent);
  }
  if (VersionAtLeast(v, 991)) {
    AddField32(&m_nMinImpactAdd);
    AddField32(&m_nMinImpactPercent);
  }
  if (VersionAtLeast(v, 113)) AddField32(&m_bKeepTestPlayFlows);
  if (VersionAtLeast(v, 855)) AddField32(&m_nDrawMode);
  if (VersionAtLeast(v, 184)) AddField32(&m_bReplayOn);
  if (VersionAtLeast(v, 943)) AddField32(&m_bReplayKeys);
  if (VersionAtLeast(v, 933)) AddField32(&m_nReplayNaming);
  if (VersionAtLeast(v, 943)) AddField32(&m_bFileDialogs);
  if (VersionAtLeast(v, 157)) AddField32(&m_bTitleImages);
  if (VersionAtLeast(v, 821)) AddField32(&m_bNewGameSlot);
  if (VersionAtLeast(v, 932)) {
    AddField32(&m_bOptionHelp);
    AddString(&m_strOptionHelp);
  }
  AddField32(&m_bStoryKeepLives);
  if (VersionAtLeast(v, 191)) {
    AddField32(&m_bStoryGameOverMenu);
    AddField32(&m_bMapShowLives);
  }
  if (VersionAtLeast(v, 915)) AddField32(&m_bClearCmdOption9);
  AddField32(&m_nChallengeStages);
  AddField32(&m_bChallengeAllOpen);
  if (VersionAtLeast(v, 167)) {
    AddField32(&m_bMapShowScore);
    AddField32(&m_bMapMenuShowTotal);
    if (VersionAtLeast(v, 188)) AddField32(&m_bRestoreStory);
    if (VersionAtLeast(v, 224)) AddField32(&m_bStoryRetry);
    AddField32(&m_bChallengeShowHigh);
    AddField32(&m_bChallengeShowTotal);
    if (VersionAtLeast(v, 188)) AddField32(&m_bRestoreChallenge);
    if (VersionAtLeast(v, 224)) AddField32(&m_bChallengeRetry);
    if (VersionAtLeast(v, 188)) AddField32(&m_bRestoreFree);
    if (VersionAtLeast(v, 192)) AddField32(&m_bRestoreTest);
  }
  if (VersionAtLeast(v, 187)) {
    AddField32(&m_bTrueColor);
    for (std::uint8_t& channel : m_byTransColor) AddField8(&channel);
  }
  if (VersionAtLeast(v, 214)) AddField32(&m_bCompat214);
  // Only bodies of versions 221 to 259 hold this field: a file of version 240 reads it, and one of
  // version 260 does not.
  if (VersionAtLeast(v, 221) && !VersionAtLeast(v, 260)) AddField32(&m_nScratch221);
  if (VersionAtLeast(v, 261)) AddField32(&m_bCompat261);
  if (VersionAtLeast(v, 272)) AddField32(&m_bDeathPath);
  if (VersionAtLeast(v, 287)) AddField32(&m_bD3DPaletteColors);
  if (VersionAtLeast(v, 515)) AddField32(&m_nPaletteAnimStep);
  if (VersionAtLeast(v, 289)) AddField32(&m_bPaletteAnim);
  if (VersionAtLeast(v, 757)) AddField32(&m_bStoryBackToMap);

  // The switches that keep older behaviour, each stored from the version in its name.
  const struct {
    std::uint32_t nFrom;
    std::int32_t* pSwitch;
  } compat[] = {
      {525, &m_bCompat525},   {555, &m_bCompat555},   {637, &m_bCompat637},   {669, &m_bCompat669},
      {677, &m_bCompat677},   {695, &m_bCompat695},   {696, &m_bCompat696},   {697, &m_bCompat697},
      {721, &m_bCompat721},   {728, &m_bCompat728},   {733, &m_bCompat733},   {744, &m_bCompat744},
      {749, &m_bCompat749},   {752, &m_bCompat752},   {763, &m_bCompat763a},  {763, &m_bCompat763b},
      {768, &m_bCompat768},   {773, &m_bCompat773},   {781, &m_bCompat781},   {782, &m_bCompat782},
      {783, &m_bCompat783},   {793, &m_bCompat793},   {805, &m_bCompat805},   {808, &m_bCompat808},
      {818, &m_bCompat818a},  {818, &m_bCompat818b},  {819, &m_bCompat819},   {822, &m_bCompat822},
      {827, &m_bCompat827},   {831, &m_bCompat831},   {833, &m_bCompat833},   {837, &m_bCompat837},
      {839, &m_bCompat839},   {841, &m_bCompat841},   {845, &m_bCompat845a},  {845, &m_bCompat845b},
      {845, &m_bCompat845c},  {845, &m_bCompat845d},  {861, &m_bCompat861},   {875, &m_bCompat875},
      {894, &m_bCompat894},   {895, &m_bCompat895},   {896, &m_bCompat896},   {897, &m_bCompat897},
      {904, &m_bCompat904},   {912, &m_bCompat912},   {913, &m_bCompat913},   {981, &m_bCompat981},
      {986, &m_bCompat986},
  };
  // The table's order is the file order of these switches, placed between m_bStoryBackToMap and
  // the depths. A file of version 845 holds every switch from 525 through 845, including all four
  // 845 ones.
  for (const auto& entry : compat)
    if (VersionAtLeast(v, entry.nFrom)) AddField32(entry.pSwitch);

  if (VersionAtLeast(v, 670)) {
    AddField32(&m_nD3DDepth);
    AddField32(&m_nDDDepth);
  }
  if (VersionAtLeast(v, 880)) AddField32(&m_bFreeStageAsTest);
}

void cSystemData::Read(cRecordFile& file) {
  cRecord::Read(file);
  const std::int32_t v = nFileVersion;
  // The lists follow the body in the same order Write uses. A list that the file's version lacks
  // is not read, and it keeps its previous contents unless Upgrade sets it.
  ReadValueListKeep(m_vCarry, file);
  if (VersionAtLeast(v, 501)) ReadValueListKeep(m_vCarryReset, file);
  ReadRecordVector(m_vStatusItem, file);
  ReadValueListKeep(m_vStartLives, file);
  if (VersionAtLeast(v, 191)) ReadValueListKeep(m_vInfiniteLives, file);
  if (VersionAtLeast(v, 186)) ReadRecordVector(m_vPlayMode, file);
  ReadStringList(m_vText, file);
  ReadStringList(m_vSystemSound, file);
  ReadValueListKeep(m_vSceneBgm, file);
  if (VersionAtLeast(v, 202)) ReadValueListKeep(m_vSceneBgmLoop, file);
  ReadRecordVector(m_vTitleMenu, file);
  ReadRecordVector(m_vMapMenu, file);
  ReadRecordVector(m_vOptionMenu, file);
  if (VersionAtLeast(v, 674)) ReadStringList(m_vRankingModeLabel, file);
  if (VersionAtLeast(v, 961)) {
    ReadStringList(m_vReplaySaveLabel, file);
    ReadStringList(m_vReplayOrderLabel, file);
  }
  ReadRecordVector(m_vIniKey, file);
  // After a failed read the object is left as read so far, without the upgrade or the clamp.
  if (file.Failed()) return;

  if (!VersionAtLeast(v, kFormatVersion)) Upgrade(v);
  // The clamp comes after the upgrade, because the upgrade can copy slot 3's number into slots 4
  // and 5.
  ClampSceneBgm();
}

void cSystemData::Write(cRecordFile& file) {
  // Clamping changes the object itself, so the saved numbers and the numbers in memory agree.
  ClampSceneBgm();
  cRecord::Write(file);
  WriteValueVector(m_vCarry, file);
  WriteValueVector(m_vCarryReset, file);
  WriteRecordVector(m_vStatusItem, file);
  WriteValueVector(m_vStartLives, file);
  WriteValueVector(m_vInfiniteLives, file);
  WriteRecordVector(m_vPlayMode, file);
  WriteStringList(m_vText, file);
  WriteStringList(m_vSystemSound, file);
  WriteValueVector(m_vSceneBgm, file);
  WriteValueVector(m_vSceneBgmLoop, file);
  WriteRecordVector(m_vTitleMenu, file);
  WriteRecordVector(m_vMapMenu, file);
  WriteRecordVector(m_vOptionMenu, file);
  WriteStringList(m_vRankingModeLabel, file);
  WriteStringList(m_vReplaySaveLabel, file);
  WriteStringList(m_vReplayOrderLabel, file);
  WriteRecordVector(m_vIniKey, file);
}

void cSystemData::ClampSceneBgm() {
  if (!systemDataHost) return;
  // The unsigned comparison also catches negative numbers. With 10 entries, -1 becomes 4294967295
  // and is reset, 10 is reset and 9 is kept. With 0 entries, every number becomes 0.
  const auto entries = static_cast<std::uint32_t>(systemDataHost->BgmEntryCount());
  for (std::int32_t& number : m_vSceneBgm)
    if (static_cast<std::uint32_t>(number) >= entries) number = 0;
}

std::int32_t cSystemData::CountModeFlags(std::int32_t playMode) const {
  // playMode is not range-checked. The result counts the nonzero genre bytes, so genres {1, 1, 1,
  // 0, 0} give 3.
  const cPlayModeInfo& mode = m_vPlayMode[playMode];
  if (!mode.m_bEnabled) return 0;
  std::int32_t count = 0;
  for (std::uint8_t genre : mode.m_vGenre)
    if (genre) ++count;
  return count;
}

std::int32_t cSystemData::IsStatusLow(std::int32_t item, std::int32_t value, std::int32_t maximum) const {
  const cStatusItem& status = m_vStatusItem[item];
  // An absolute threshold compares the raw value, so threshold 10 makes a value of 10 low and a
  // value of 11 not low.
  if (!status.m_bThresholdPercent) return value <= status.m_nWarnThreshold ? 1 : 0;
  // Without a maximum the share is infinite for a positive value and undefined for 0: neither
  // is low; a negative value is.
  if (maximum == 0) return value < 0 ? 1 : 0;
  // Computed in double, so value * 100 cannot overflow and the share is not truncated. With
  // threshold 33, value 30 of 100 gives 30.0, which is low; value 40 of 120 gives 33.3, which is
  // not low.
  return status.m_nWarnThreshold >= value * 100.0 / maximum ? 1 : 0;
}
