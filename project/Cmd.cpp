#include "project/Cmd.h"

cCmd::cCmd() {
  DefineFields(kFormatVersion);
  Clear();
  m_bEnabled = 1;
}

cCmd::cCmd(std::int32_t enabled, const cString& caption) : m_bEnabled(enabled), m_strCaption(caption) {
  DefineFields(kFormatVersion);
}

void cCmd::DefineFields(std::int32_t) {
  ClearFields();
  AddField32(&m_bEnabled);
  AddString(&m_strCaption);
}
