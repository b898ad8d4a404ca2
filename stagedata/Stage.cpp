/*
 * Loads, saves, upgrades and checks a stage. Read fills the registered settings, ranking flags,
 * screen-out areas, palette lists and placed lists. It then fills what an older file lacks and
 * ends with Normalize. Writing goes through WriteBody, which normalises this stage first and can
 * take the header parts from another stage for a replay. The palette and placed objects are
 * checked inside a scope that names this stage's palette.
 */
#include "stagedata/Stage.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "foundation/Int32.h"
#include "stagedata/PaletteRefs.h"
#include "stagedata/PlayIndexRanges.h"
#include "stagedata/StageDataHost.h"
#include "stagedata/StageTrailer.h"
#include "stagedata/Tenths.h"

namespace {

// A placed object is stored after an int32 that is written as 0 and skipped on reading.
template <class T>
void ReadPlacedList(cVector<T>& list, cRecordFile& file) {
  std::int32_t count = file.ReadInt32();
  // A count that the rest of the file cannot hold (the skipped int32 plus the least body of T per
  // entry) is taken as 0, so a damaged count never sizes the list.
  if (count != 0 && !file.CanHold(count, sizeof(std::int32_t) + LeastBodySize(T()))) count = 0;
  list.clear();
  list.resize(static_cast<std::size_t>(count));
  for (T& record : list) {
    // Once the file has failed, the loop stops, and the entries not yet read stay as resize built
    // them.
    if (file.Failed()) break;
    file.ReadInt32();
    record.Read(file);
  }
}

template <class T>
void WritePlacedList(cVector<T>& list, cRecordFile& file) {
  // Writes the count, then a 0 before each record, which is the layout that ReadPlacedList skips
  // over.
  file.WriteInt32(list.Count());
  for (T& record : list) {
    file.WriteInt32(0);
    record.Write(file);
  }
}

template <class T>
void ValidatePlaced(cVector<T>& list) {
  // Normalize calls this while the stage palette's scope is open; each record is validated before
  // its references are checked.
  for (T& record : list) {
    record.Validate();
    record.CheckRefs();
  }
}

}  // namespace

cStage::cStage() { Reset(); }

void cStage::DefineFields(std::int32_t version) {
  const auto from = [version](std::uint32_t threshold) { return VersionAtLeast(version, threshold); };
  ClearFields();
  // The registration order is the file order, so moving, adding or dropping a field here changes
  // which stored value lands in which member.
  for (std::int32_t* field : {&m_nWidth, &m_nSpare1, &m_nSpare2, &m_nHeight, &m_bLimitLeft, &m_bLimitRight,
                              &m_bLimitTop, &m_bLimitBottom, &m_nLimitLeft, &m_nLimitRight, &m_nLimitTop,
                              &m_nLimitBottom, &m_nFrameRate, &m_bTimeLimit, &m_nTimeLimit, &m_nTimeWarning,
                              &m_nScrollTypeX, &m_nScrollTypeY, &m_nAutoScrollX, &m_nAutoScrollY})
    AddField32(field);
  AddField64(&m_dGravity);
  AddField32(&m_nHitLevel);
  AddField32(&m_nHitSubSteps);
  AddField32(&m_nMusic);
  // A field gated by a version is registered only for files from that version on; for older files,
  // Upgrade gives it a value after the read.
  if (from(166)) AddField32(&m_nMusicParam);
  if (from(199)) AddField32(&m_bKeepMusic);
  AddField32(&m_bLayered);
  AddField32(&m_bRestoreCarried);
  AddField32(&m_bStoreCarried);
  if (from(183)) AddField32(&m_bStatusDisplay);
  if (from(184)) AddField32(&m_bNoRanking);
  if (from(968)) AddField32(&m_bReplaySave);
  AddField32(&m_bStageBanner);
  if (from(225)) AddField32(&m_bReadyBanner);
  AddField32(&m_bClearBanner);
  AddField32(&m_bGameOverBanner);
  if (from(200)) {
    for (std::int32_t* field : {&m_nHeroBlockW, &m_nHeroBlockH, &m_nHeroFlyBlockW, &m_nHeroFlyBlockH})
      AddField32(field);
  }
  AddField32(&m_nHeroCharaW);
  AddField32(&m_nHeroCharaH);
  if (from(155)) {
    AddField32(&m_nHeroFlyCharaW);
    AddField32(&m_nHeroFlyCharaH);
  }
  for (std::int32_t* field : {&m_nHeroShotW, &m_nHeroShotH, &m_nHeroAreaW, &m_nHeroAreaH}) AddField32(field);
  if (from(200)) {
    AddField32(&m_bHeroBlockBottom);
    AddField32(&m_bHeroFlyBlockBottom);
  }
  if (from(155)) {
    AddField32(&m_bHeroCharaBottom);
    AddField32(&m_bHeroFlyCharaBottom);
  }
  if (from(200)) AddField32(&m_nMarkBlock);
  for (std::int32_t* field : {&m_nMarkChara, &m_nMarkShot, &m_nMarkArea}) AddField32(field);
  if (from(200)) AddField32(&m_nMarkBlockColor);
  for (std::int32_t* field : {&m_nMarkCharaColor, &m_nMarkShotColor, &m_nMarkAreaColor}) AddField32(field);
  if (from(200)) {
    for (std::int32_t* field : {&m_nCharaBlockW, &m_nCharaBlockH, &m_nCharaFlyBlockW, &m_nCharaFlyBlockH})
      AddField32(field);
  }
  AddField32(&m_nCharaCharaW);
  AddField32(&m_nCharaCharaH);
  if (from(155)) {
    AddField32(&m_nCharaFlyCharaW);
    AddField32(&m_nCharaFlyCharaH);
  }
  AddField32(&m_nCharaShotW);
  AddField32(&m_nCharaShotH);
  if (from(200)) {
    AddField32(&m_bCharaBlockBottom);
    AddField32(&m_bCharaFlyBlockBottom);
  }
  if (from(155)) {
    AddField32(&m_bCharaCharaBottom);
    AddField32(&m_bCharaFlyCharaBottom);
  }
  for (std::int32_t* field : {&m_nItemW, &m_nItemH, &m_nPlayerShotW, &m_nPlayerShotH, &m_nSpare3, &m_nSpare4,
                              &m_nComShotW, &m_nComShotH, &m_nSpare5, &m_nSpare6, &m_nSpare7, &m_nEndX, &m_nEndY,
                              &m_nSubSteps})
    AddField32(field);
  // These derived values are stored in the file too, but Normalize re-derives them through
  // SetHitLevel after every read and before every write.
  for (double* field : {&m_dSubSteps, &m_dSubStepsSquared, &m_dSpeedLimit, &m_dGravityStep, &m_dSpeedLimitStep})
    AddField64(field);
  for (std::int32_t* field : {&m_nEightSubSteps, &m_bOnScreenHits, &m_nPlayerImmunity, &m_nPlayerInvincible,
                              &m_nComImmunity, &m_nComInvincible})
    AddField32(field);
  AddString(&m_strName);
}

void cStage::Reset() {
  DefineFields(nVersion);
  Clear();
  m_nFrameRate = 60;
  m_nTimeLimit = 200;
  m_nTimeWarning = 20;
  m_dGravity = 0.4;
  m_nHitLevel = 10;
  m_bLayered = 1;
  m_bStatusDisplay = 1;
  m_bReadyBanner = m_bClearBanner = m_bGameOverBanner = 1;
  m_nHeroBlockW = 16;
  m_nHeroBlockH = 24;
  m_nHeroFlyBlockW = 16;
  m_nHeroFlyBlockH = 16;
  m_nHeroCharaW = 16;
  m_nHeroCharaH = 24;
  m_nHeroFlyCharaW = 16;
  m_nHeroFlyCharaH = 16;
  m_nHeroShotW = 12;
  m_nHeroShotH = 8;
  m_nHeroAreaW = 16;
  m_nHeroAreaH = 16;
  m_bHeroBlockBottom = 1;
  m_bHeroCharaBottom = 1;
  m_nCharaBlockW = 16;
  m_nCharaBlockH = 24;
  m_nCharaFlyBlockW = 16;
  m_nCharaFlyBlockH = 16;
  m_nCharaCharaW = 12;
  m_nCharaCharaH = 24;
  m_nCharaFlyCharaW = 12;
  m_nCharaFlyCharaH = 16;
  m_nCharaShotW = 30;
  m_nCharaShotH = 30;
  m_bCharaBlockBottom = 1;
  m_bCharaCharaBottom = 1;
  m_nItemW = m_nItemH = 28;
  m_nPlayerShotW = m_nPlayerShotH = m_nSpare3 = m_nSpare4 = 16;
  m_nComShotW = m_nComShotH = m_nSpare5 = m_nSpare6 = 16;
  m_nSpare7 = 1;
  m_bOnScreenHits = 1;
  m_nPlayerImmunity = m_nComImmunity = 30;
  m_nSixSubSteps = 0;

  m_vBlock.clear();
  m_vChara.clear();
  m_vItem.clear();
  m_pltStage = cPalette();
  cBackground fill;
  fill.m_bFill = 1;
  m_vBackground = {fill};
  m_vVarName.assign(kStageVariables, cVarName());
  m_vRankingKind.assign(kRankingKinds, 1);
  // Areas 0-2 start with every flag and margin at 0; area 3 has all four flags set and no margin;
  // area 4 has all four flags set and 10-cell margins.
  for (int i = 0; i < 3; ++i) m_aArea[i].Set(0, 0, 0, 0, 0, 0, 0, 0);
  m_aArea[3].Set(1, 1, 1, 1, 0, 0, 0, 0);
  m_aArea[4].Set(1, 1, 1, 1, 10, 10, 10, 10);
}

void cStage::Read(cRecordFile& file) {
  // Entries and placed objects inherit from this stage's palette as it is being read, also
  // when this is not the played stage (a replay's stage is read into a copy).
  const cStagePaletteScope ownPalette(m_pltStage);
  cRecord::Read(file);
  // A count of 0 keeps the flags the stage has.
  const std::int32_t flags = file.ReadCount(sizeof(std::int32_t));
  if (flags > 0) {
    // A positive count sets the list to that many flags, cutting it or padding it with 0, and
    // reads them as one block of int32s; for example, 3 on a five-flag stage leaves three flags.
    m_vRankingKind.resize(static_cast<std::size_t>(flags), 0);
    file.Read(m_vRankingKind.data(), sizeof(std::int32_t) * m_vRankingKind.size());
  }
  for (cScreenOutArea& area : m_aArea) area.Read(file);
  m_pltStage.ReadLists(file);
  m_pltStage.ResetEntryZero();
  ReadPlacedList(m_vBlock, file);
  ReadPlacedList(m_vChara, file);
  ReadPlacedList(m_vItem, file);
  ReadRecordVector(m_vBackground, file);
  ReadRecordVector(m_vVarName, file);
  // The trailer value is read and dropped; only files from kStageTrailerFrom on hold it, while
  // WriteBody always writes it.
  if (VersionAtLeast(nFileVersion, kStageTrailerFrom)) file.ReadInt32();
  // Upgrade runs before Normalize, so the fields an older file lacks are filled before limits, the
  // hit level and references are checked.
  if (!VersionAtLeast(nFileVersion, kFormatVersion)) Upgrade(nFileVersion);
  Normalize();
}

// Each step fills what the versions before it did not store.
void cStage::Upgrade(std::int32_t version) {
  if (version < 155) {
    // Before 155 the flying boxes against charas were not stored, so they take the walking boxes,
    // and all four chara-box bottom flags are cleared.
    m_nHeroFlyCharaW = m_nHeroCharaW;
    m_nHeroFlyCharaH = m_nHeroCharaH;
    m_nCharaFlyCharaW = m_nCharaCharaW;
    m_nCharaFlyCharaH = m_nCharaCharaH;
    m_bHeroCharaBottom = m_bHeroFlyCharaBottom = m_bCharaCharaBottom = m_bCharaFlyCharaBottom = 0;
  }
  if (version < 166) m_nMusicParam = 1;
  if (version < 181) {
    // Flags from an older file are padded to five with 0, and flags 3 and 4 are cleared even when
    // the file held them.
    m_vRankingKind.resize(kRankingKinds, 0);
    m_vRankingKind[3] = m_vRankingKind[4] = 0;
  }
  if (version < 183) m_bStatusDisplay = 1;
  if (version < 184) m_bNoRanking = 0;
  if (version < 199) m_bKeepMusic = 0;
  if (version < 200) {
    m_nHeroBlockW = 16;
    m_nHeroBlockH = 24;
    m_nHeroFlyBlockW = 16;
    m_nHeroFlyBlockH = 16;
    m_bHeroBlockBottom = 1;
    m_bHeroFlyBlockBottom = 0;
    m_nMarkBlock = 0;
    m_nMarkBlockColor = 5;
    m_nCharaBlockW = 16;
    m_nCharaBlockH = 30;
    m_nCharaFlyBlockW = 16;
    m_nCharaFlyBlockH = 30;
    m_bCharaBlockBottom = 1;
    m_bCharaFlyBlockBottom = 1;
  }
  if (version < 225) m_bReadyBanner = 0;
  if (version < 754) m_vVarName.resize(kStageVariables);
  if (version < 876) {
    // Before the auto-scroll speeds existed, the factor of an auto-scrolled layer was its speed.
    for (cBackground& layer : m_vBackground) {
      if (layer.m_bAutoScrollX) {
        // For example, a layer auto-scrolled at factor 2.5 gets speed 2.5 and factor 1.0; a layer
        // that is not auto-scrolled keeps its factor.
        layer.m_dAutoSpeedX = layer.m_dFactorX;
        layer.m_dFactorX = 1.0;
      }
      if (layer.m_bAutoScrollY) {
        layer.m_dAutoSpeedY = layer.m_dFactorY;
        layer.m_dFactorY = 1.0;
      }
    }
  }
  if (version < 968) m_bReplaySave = 1;
}

void cStage::Write(cRecordFile& file) { WriteBody(file, *this); }

void cStage::SaveForReplay(cRecordFile& file, const cStage& header) {
  // The header's parts are only written; the registration is rebuilt for the write.
  WriteBody(file, const_cast<cStage&>(header));
}

void cStage::WriteBody(cRecordFile& file, cStage& header) {
  // Every record checks its references again as it is written.
  const cStagePaletteScope ownPalette(m_pltStage);
  // Only this stage is normalised; the header's settings are written as they are.
  Normalize();
  header.cRecord::Write(file);
  WriteValueVector(header.m_vRankingKind, file);
  for (cScreenOutArea& area : header.m_aArea) area.Write(file);
  m_pltStage.WriteLists(file);
  WritePlacedList(m_vBlock, file);
  WritePlacedList(m_vChara, file);
  WritePlacedList(m_vItem, file);
  WriteRecordVector(header.m_vBackground, file);
  WriteRecordVector(header.m_vVarName, file);
  file.WriteInt32(kStageTrailer);
}

void cStage::Normalize() {
  // Sizes come straight from the file; near the int range's end the differences wrap as the
  // 32-bit program's do.
  m_nLimitLeft = std::min(m_nLimitLeft, SubWrap(m_nWidth, 20));
  m_nLimitRight = std::min(m_nLimitRight, SubWrap(m_nWidth, 1));
  m_nLimitTop = std::min(m_nLimitTop, SubWrap(m_nHeight, 15));
  m_nLimitBottom = std::min(m_nLimitBottom, SubWrap(m_nHeight, 1));
  // The editor never writes a rate outside the timer's range; play multiplies it.
  m_nFrameRate = std::clamp(m_nFrameRate, 0, kFrameRateMax);
  // SetHitLevel overwrites the sub-step values read from the file with values derived from the
  // level and the gravity.
  SetHitLevel(m_nHitLevel);
  SetMusic(m_nMusic);
  const cStagePaletteScope ownPalette(m_pltStage);
  m_pltStage.Normalize();
  ValidatePlaced(m_vBlock);
  ValidatePlaced(m_vChara);
  ValidatePlaced(m_vItem);
}

void cStage::SetMusic(std::int32_t nMusic) {
  // The cast to unsigned turns a negative number into a huge one, so one compare rejects both
  // negatives and numbers past the last music entry; for example, -1 becomes 0.
  const bool inside =
      static_cast<std::uint32_t>(nMusic) < static_cast<std::uint32_t>(StageDataHost().DatabaseCount(DB_BGM));
  m_nMusic = inside ? nMusic : 0;
}

void cStage::SetHitLevel(std::int32_t level) {
  // Levels outside 1-19 are never written by the editor; 0 would leave no sub-step at all.
  m_nHitLevel = std::clamp(level, 1, 19);
  // Levels 11-19 use the level minus 10 as sub-steps with a limit of 60; levels 1-10 use the level
  // with 6 per sub-step. For example, level 13 gives 3 steps, a limit of 60 and 20 per step; level
  // 4 gives 4 steps, a limit of 24 and eight-steps 32.
  const bool fast = m_nHitLevel >= 11;
  const std::int32_t steps = fast ? m_nHitLevel - 10 : m_nHitLevel;
  m_nSubSteps = steps;
  m_dSubSteps = steps;
  m_nSixSubSteps = kFramesPerTenth * steps;
  m_dSubStepsSquared = static_cast<double>(steps) * steps;
  m_nEightSubSteps = 8 * steps;
  m_dSpeedLimit = fast ? 60.0 : 6.0 * steps;
  m_dSpeedLimitStep = m_dSpeedLimit / steps;
  // This uses the gravity already stored, so the gravity must be set before the level is applied;
  // Read sets it before Normalize calls this.
  m_dGravityStep = m_dGravity / (static_cast<double>(steps) * steps);
}

void cStage::RestoreHeader(const cStage& stage) {
  CopyData(stage);
  m_vBackground = stage.m_vBackground;
  m_vVarName = stage.m_vVarName;
  for (int i = 0; i < kScreenOutAreas; ++i) m_aArea[i] = stage.m_aArea[i];
  m_vRankingKind = stage.m_vRankingKind;
}

void cStage::CopyHeader(const cStage& stage) {
  RestoreHeader(stage);
  m_vBlock.clear();
  m_vChara.clear();
  m_vItem.clear();
  m_pltStage.m_vBlock.clear();
  m_pltStage.m_vChara.clear();
  m_pltStage.m_vItem.clear();
}

bool cStage::FitsPlayLayout() const {
  // For example, 100 by 50 cells gives 120 columns and 70 rows, which are 3840 and 2240 dots, and
  // 128 columns (the next power of two) times 70 rows is 8960 cells, all within int32.
  constexpr std::int64_t kMarginCells = 10;
  constexpr std::int64_t kCellDots = 32;
  constexpr std::int64_t kLargest = INT32_MAX;
  // Negative sizes stop here, before the unsigned cast for bit_ceil; int64 keeps the sums and
  // products from overflowing.
  if (m_nWidth < 0 || m_nHeight < 0) return false;
  const std::int64_t columns = m_nWidth + 2 * kMarginCells;
  const std::int64_t rows = m_nHeight + 2 * kMarginCells;
  if (columns * kCellDots > kLargest || rows * kCellDots > kLargest) return false;
  return static_cast<std::int64_t>(std::bit_ceil(static_cast<std::uint64_t>(columns))) * rows <= kLargest;
}

bool cStage::FitsPlay() const { return FitsPlayLayout() && StageIndexesFitPlay(*this); }

int cStage::FindHero() const {
  // Charas controlled by the player but with graphic 0 are passed over; the first match in placing
  // order wins.
  for (int i = 0; i < m_vChara.Count(); ++i)
    if (m_vChara[i].m_byControl == CONTROL_PLAYER && m_vChara[i].m_nGraphic != 0) return i;
  return -1;
}
