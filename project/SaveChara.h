#pragma once
// A chara whose status a story save carries from stage to stage: the values of the carry groups
// that are not parameters, then its parameter record.
#include <cstdint>

#include "foundation/Record.h"
#include "stagedata/CharaParam.h"

class cSaveChara : public cRecord {
 public:
  cSaveChara();
  void DefineFields(std::int32_t version) override;
  // The five values, then the parameter record's body.
  void Read(cRecordFile& file) override;
  void Write(cRecordFile& file) override;

  std::int32_t m_nHp = 0;         // carry group 11
  std::int32_t m_nSp = 0;         // carry group 12
  std::int32_t m_nTimeLeft = 0;   // carry group 22
  std::int32_t m_nLives = 0;      // carry group 23
  std::int32_t m_nStageBgm = 0;   // carry group 24
  cCharaParam m_prmChara;
};
