#pragma once
// One stage entry of a world map point: a stage to play, a road or a wall, the progress flags
// and conditions that make it the point's active entry, and what clearing it does. The world map
// scene and the story save give the values their meaning; the record only stores them.
#include "foundation/Record.h"

enum eMapStageKind : std::int32_t { MAPSTAGE_WORLD = 0, MAPSTAGE_ROAD = 1, MAPSTAGE_WALL = 2 };
enum eMapAfterClear : std::int32_t { MAPCLEAR_NONE = 0, MAPCLEAR_NEXT_ROUND = 1, MAPCLEAR_TITLE = 2 };

// The names of the kinds and after-clear actions by value, each list ended by an empty entry.
extern const cString tblMapStageKind[4];
extern const cString tblMapAfterClear[4];

class cMapStage : public cRecord {
 public:
  // All zero but the variation number, 1.
  cMapStage();
  void DefineFields(std::int32_t version) override;
  // The body; a file older than the minimum total has none.
  void Read(cRecordFile& file) override;
  void SetDefaults();

  std::int32_t m_nKind = MAPSTAGE_WORLD;
  std::int32_t m_nIconRow = 0;       // row of "bmp\WorldEvent.bmp"
  std::int32_t m_nClearFlag = 0;     // progress flag that marks the entry cleared
  std::int32_t m_bPassThrough = 0;   // the walker may pass before clearing it
  std::int32_t m_bReplayable = 0;    // a cleared entry may be played again
  std::int32_t m_nAfterClear = MAPCLEAR_NONE;
  std::int32_t m_nRequiredFlag = 0;  // above 0: active only while that progress flag is set
  std::int32_t m_nVariable = 0;      // not 0: active only while the story variable compares true
  std::int32_t m_nCompareValue = 0;
  std::int32_t m_nCompareType = 0;
  std::int32_t m_nMinTotal = 0;      // active only while the best-score total reaches it
  std::int32_t m_bVariation = 0;
  std::int32_t m_nVariationNumber = 1;
  std::int32_t m_nVariationValue = 0;
  cString m_strCaption;
  cString m_strStageFile;
};

// A point's stage entries: an int32 count, then each entry; new entries start from the defaults.
void ReadMapStageList(cVector<cMapStage>& stages, cRecordFile& file);
