#pragma once
// A stage file: the play settings of one level, its palette, the blocks, charas and items placed
// in its cells, its background layers and the names of its variables.
#include <cstdint>

#include "foundation/Record.h"
#include "stagedata/Background.h"
#include "stagedata/Palette.h"
#include "stagedata/ScreenOutArea.h"
#include "stagedata/VarName.h"

constexpr int kRankingKinds = 5;
constexpr int kScreenOutAreas = 5;
constexpr int kStageVariables = 1000;
// The frame timer counts whole milliseconds: no rate paces faster than 1000 frames a second, and
// a rate of 0 is not paced at all.
constexpr std::int32_t kFrameRateMax = 1000;

class cStage : public cRecord {
 public:
  // A new stage (Reset).
  cStage();
  void DefineFields(std::int32_t version) override;
  // The settings, flags, areas, palette, placed objects, layers, names and trailer; entry 0 of
  // each palette list made the default entry again, the upgrades of older versions, then
  // Normalize. References to the stage palette name this stage's own palette, whichever stage
  // is being played.
  void Read(cRecordFile& file) override;
  // Normalize, then the body and the trailer.
  void Write(cRecordFile& file) override;
  // The body with the settings, ranking-kind flags, areas, layers and names of header and the
  // palette and placed objects of this stage, which is normalised first.
  void SaveForReplay(cRecordFile& file, const cStage& header);

  // The settings of a new stage, one default entry in each palette list, nothing placed, one
  // layer filling the screen with colour 16, five ranking flags set and 1000 empty names.
  void Reset();
  // Scroll limits inside the stage, the frame rate and the hit level's values in their ranges,
  // the music inside its database, the palette filled up to two entries, and every entry and
  // placed object validated.
  void Normalize();
  // Stores the music number; one outside the music database is none (0), as the editor never
  // writes it.
  void SetMusic(std::int32_t nMusic);
  // Stores the level (kept within 1-19) and derives the sub-steps and speed limits.
  void SetHitLevel(std::int32_t level);
  // Index of the first placed chara that the player controls and that has a graphic; -1 for none.
  int FindHero() const;
  // Takes the header of stage: the registered settings and the name, the background layers,
  // the variable names, the screen-out areas and the ranking-kind flags; this stage keeps no
  // palette entry and no placed object.
  void CopyHeader(const cStage& stage);
  // Takes the same header parts of stage and keeps this stage's palette and placed objects.
  void RestoreHeader(const cStage& stage);
  int HasHero() const { return FindHero() != -1 ? 1 : 0; }
  // Play lays a stage out in a block map with a margin of 10 cells on every side, rows a power of
  // two long, measures it in dots as int32 and indexes its cells with an int: false for a size
  // that does not fit (a negative one, or one the editor never makes, such as 2147483647).
  bool FitsPlayLayout() const;
  // The layout fits and every number that play indexes one of its tables with lies inside it
  // (PlayIndexRanges.h): a stage the editor can write.
  bool FitsPlay() const;

  cString m_strName;
  cVector<cBlockParam> m_vBlock;  // placed, each at its cell
  cVector<cCharaParam> m_vChara;
  cVector<cItemParam> m_vItem;
  cPalette m_pltStage;
  cVector<cBackground> m_vBackground;
  cVector<cVarName> m_vVarName;
  cVector<std::int32_t> m_vRankingKind;
  cScreenOutArea m_aArea[kScreenOutAreas];  // non-block charas, block charas, items, two shot groups

  // Registered settings in file order.
  std::int32_t m_nWidth = 0;  // cells
  std::int32_t m_nSpare1 = 0;
  std::int32_t m_nSpare2 = 0;
  std::int32_t m_nHeight = 0;
  std::int32_t m_bLimitLeft = 0;  // the scroll stops at the limit cells
  std::int32_t m_bLimitRight = 0;
  std::int32_t m_bLimitTop = 0;
  std::int32_t m_bLimitBottom = 0;
  std::int32_t m_nLimitLeft = 0;
  std::int32_t m_nLimitRight = 0;
  std::int32_t m_nLimitTop = 0;
  std::int32_t m_nLimitBottom = 0;
  std::int32_t m_nFrameRate = 0;  // frames per second, 0-kFrameRateMax
  std::int32_t m_bTimeLimit = 0;
  std::int32_t m_nTimeLimit = 0;  // seconds
  std::int32_t m_nTimeWarning = 0;
  std::int32_t m_nScrollTypeX = 0;  // 0 follow the hero, 1 automatic
  std::int32_t m_nScrollTypeY = 0;
  std::int32_t m_nAutoScrollX = 0;  // tenths of a dot per frame
  std::int32_t m_nAutoScrollY = 0;
  double m_dGravity = 0;  // dots per frame per frame
  std::int32_t m_nHitLevel = 0;     // 1-19
  std::int32_t m_nHitSubSteps = 0;  // 0 every sub-step, 1-5 that many per frame
  std::int32_t m_nMusic = 0;        // Bgm database index
  std::int32_t m_nMusicParam = 0;   // (from 166)
  std::int32_t m_bKeepMusic = 0;    // (from 199)
  std::int32_t m_bLayered = 0;
  std::int32_t m_bRestoreCarried = 0;
  std::int32_t m_bStoreCarried = 0;
  std::int32_t m_bStatusDisplay = 0;  // (from 183)
  std::int32_t m_bNoRanking = 0;      // (from 184)
  std::int32_t m_bReplaySave = 0;     // (from 968)
  std::int32_t m_bStageBanner = 0;
  std::int32_t m_bReadyBanner = 0;  // (from 225)
  std::int32_t m_bClearBanner = 0;
  std::int32_t m_bGameOverBanner = 0;
  // The hero's boxes in dots: against blocks walking and flying (from 200), against charas,
  // flying (from 155), against shots, the fourth area; their alignments and area marks.
  std::int32_t m_nHeroBlockW = 0, m_nHeroBlockH = 0, m_nHeroFlyBlockW = 0, m_nHeroFlyBlockH = 0;
  std::int32_t m_nHeroCharaW = 0, m_nHeroCharaH = 0, m_nHeroFlyCharaW = 0, m_nHeroFlyCharaH = 0;
  std::int32_t m_nHeroShotW = 0, m_nHeroShotH = 0, m_nHeroAreaW = 0, m_nHeroAreaH = 0;
  std::int32_t m_bHeroBlockBottom = 0, m_bHeroFlyBlockBottom = 0;  // (from 200)
  std::int32_t m_bHeroCharaBottom = 0, m_bHeroFlyCharaBottom = 0;  // (from 155)
  std::int32_t m_nMarkBlock = 0;  // (from 200) 0 hidden, 1 shown, 2 outline only
  std::int32_t m_nMarkChara = 0, m_nMarkShot = 0, m_nMarkArea = 0;
  std::int32_t m_nMarkBlockColor = 0;  // (from 200)
  std::int32_t m_nMarkCharaColor = 0, m_nMarkShotColor = 0, m_nMarkAreaColor = 0;
  // The same boxes for the other charas.
  std::int32_t m_nCharaBlockW = 0, m_nCharaBlockH = 0, m_nCharaFlyBlockW = 0, m_nCharaFlyBlockH = 0;
  std::int32_t m_nCharaCharaW = 0, m_nCharaCharaH = 0, m_nCharaFlyCharaW = 0, m_nCharaFlyCharaH = 0;
  std::int32_t m_nCharaShotW = 0, m_nCharaShotH = 0;
  std::int32_t m_bCharaBlockBottom = 0, m_bCharaFlyBlockBottom = 0;  // (from 200)
  std::int32_t m_bCharaCharaBottom = 0, m_bCharaFlyCharaBottom = 0;  // (from 155)
  std::int32_t m_nItemW = 0, m_nItemH = 0;
  std::int32_t m_nPlayerShotW = 0, m_nPlayerShotH = 0, m_nSpare3 = 0, m_nSpare4 = 0;
  std::int32_t m_nComShotW = 0, m_nComShotH = 0, m_nSpare5 = 0, m_nSpare6 = 0;
  std::int32_t m_nSpare7 = 0;
  std::int32_t m_nEndX = 0;  // plus 640: the horizontal end of the stage in dots
  std::int32_t m_nEndY = 0;  // plus 640: the vertical end
  // Derived from the hit level by SetHitLevel.
  std::int32_t m_nSubSteps = 0;
  double m_dSubSteps = 0;
  double m_dSubStepsSquared = 0;
  double m_dSpeedLimit = 0;        // dots per frame
  double m_dGravityStep = 0;       // per sub-step
  double m_dSpeedLimitStep = 0;    // dots per sub-step
  std::int32_t m_nEightSubSteps = 0;
  std::int32_t m_bOnScreenHits = 0;
  std::int32_t m_nPlayerImmunity = 0;  // frames
  std::int32_t m_nPlayerInvincible = 0;
  std::int32_t m_nComImmunity = 0;
  std::int32_t m_nComInvincible = 0;
  std::int32_t m_nSixSubSteps = 0;  // not registered: the sub-steps of a tenth of a second

  // Set by the loader only; never saved.
  cString m_strPath;
  std::int32_t m_bFindNewest = 0;
  std::int32_t m_bLoaded = 0;

 private:
  void ReadPlaced(cRecordFile& file);
  void WriteBody(cRecordFile& file, cStage& header);
  void Upgrade(std::int32_t version);
};

// The stage being played, and the header part of it as loaded, copied back at every restart.
extern cStage stgPlay;
extern cStage stgInitial;
// The hero's placed record as loaded.
extern cCharaParam prmHero;
// The relative path of the stage file in play (or of the replay file played back).
extern cString strPlayStage;
