#pragma once
// The rankings of one stage in one play mode: five lists (total score, time left, clear time,
// HP, SP), kept in "<mode folder><stage file name>rkg".
#include <cstdint>

#include "foundation/Record.h"
#include "project/RankingList.h"

constexpr int kRankingLists = 5;
constexpr int kClearTimeList = 2;

class cRankingFile : public cRecord {
 public:
  // The default lists (Reset).
  cRankingFile();
  // The lists follow the empty record part; files up to 180 are brought to five lists.
  void Read(cRecordFile& file) override;
  void Write(cRecordFile& file) override;
  // Five lists of 20 empty places; only the clear-time list ranks smaller values higher.
  void Reset();

  // The file of the stage in the play mode; 0 (and the default lists) when the mode keeps no
  // rankings or the file is missing, too new or damaged.
  int LoadForStage(std::int32_t nPlayMode, const char* stagePath, std::int32_t flag, std::int32_t number,
                   std::int32_t value);
  // 0 when the mode keeps no rankings or the file cannot be written (the old file stays).
  int SaveForStage(std::int32_t nPlayMode, const char* stagePath, std::int32_t flag, std::int32_t number,
                   std::int32_t value);
  // The box of list nList (index-tested).
  void Draw(DDSURFACEDATA* lpDst, std::int32_t x, std::int32_t y, std::int32_t nList, std::int32_t nCursorRow,
            std::int32_t nPlayMode);

  cVector<cRankingList> m_vList;
};

// The rankings of the stage selected or played.
extern cRankingFile rkStage;

// "user_data\story\", "user_data\challenge\" or "user_data\free\" by play mode 0, 1, 2, the stage
// path without its folder (in story mode with the variation suffix first), and "rkg". 0 for a
// mode without rankings.
int RankingFilePath(cString& out, std::int32_t nPlayMode, const char* stagePath, std::int32_t flag,
                    std::int32_t number, std::int32_t value);
