/*
 * Registers the four serialized fields of one key row and clears them on construction; SetInt and
 * SetString each stamp the kind with the name and matching default.
 */
#include "project/SystemIniKey.h"

cSystemIniKey::cSystemIniKey() {
  DefineFields(kFormatVersion);
  Clear();
}

void cSystemIniKey::DefineFields(std::int32_t) {
  ClearFields();
  AddField32(&m_nKind);
  AddField32(&m_nValue);
  AddString(&m_strName);
  AddString(&m_strValue);
}

void cSystemIniKey::SetInt(const cString& name, std::int32_t value) {
  m_nKind = KIND_INT;
  m_strName = name;
  m_nValue = value;
}

// SetString leaves m_nValue as it was, so a row switched from integer to text keeps its old
// number.
void cSystemIniKey::SetString(const cString& name, const cString& text) {
  m_nKind = KIND_STRING;
  m_strName = name;
  m_strValue = text;
}
