#pragma once
// The name of one stage variable; the player only keeps and copies it.
#include <cstdint>

#include "foundation/Record.h"

class cVarName : public cRecord {
 public:
  cVarName();
  void DefineFields(std::int32_t version) override;

  cString m_strName;
};
