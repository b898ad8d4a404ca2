/*
 * Registers the one stored field, the name string, for every version.
 */
#include "stagedata/VarName.h"

cVarName::cVarName() { DefineFields(nVersion); }

void cVarName::DefineFields(std::int32_t) {
  ClearFields();
  AddString(&m_strName);
}
