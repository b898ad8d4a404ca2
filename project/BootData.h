#pragma once
// "user_data\Boot.dat": the drawing library the player chose in the boot dialog and whether the
// dialog is skipped at the next start. Start-up reads it when "System.ini" leaves the choice to
// the player; a missing or damaged file keeps the defaults (Direct3D, ask).
#include <cstdint>

#include "foundation/Record.h"

class cBootData : public cRecord {
 public:
  void DefineFields(std::int32_t version) override;

  std::int32_t m_bUseD3D = 1;  // 1 Direct3D, any other value DirectDraw
  std::int32_t m_bDontAsk = 0;
};
