#pragma once
// A menu entry: whether it shows in its menu, and its caption.
#include "foundation/Record.h"

class cCmd : public cRecord {
 public:
  cCmd();
  cCmd(std::int32_t enabled, const cString& caption);
  void DefineFields(std::int32_t version) override;

  std::int32_t m_bEnabled = 1;
  cString m_strCaption;
};
