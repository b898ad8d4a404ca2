#pragma once
// A point of the world map: its cell and its stage entries, of which the first whose conditions
// hold is the active one.
#include "foundation/Record.h"
#include "project/MapStage.h"

class cMapPoint : public cRecord {
 public:
  // At cell 0, 0 with one new stage entry.
  cMapPoint();
  void DefineFields(std::int32_t version) override;
  // The body, then the stage entries.
  void Read(cRecordFile& file) override;
  void Write(cRecordFile& file) override;
  void SetDefaults();

  std::int32_t m_nX = 0;
  std::int32_t m_nY = 0;
  cString m_strName;  // for the editor
  cVector<cMapStage> m_vStage;
};
