#pragma once
// One "System.ini" key row of the system data: the key's name, whether it holds a number or a
// text, and its default.
#include "foundation/Record.h"

class cSystemIniKey : public cRecord {
 public:
  enum eKind : std::int32_t { KIND_INT = 0, KIND_STRING = 1 };

  // A fresh row: integer kind, no name, 0 and an empty text.
  cSystemIniKey();
  void DefineFields(std::int32_t version) override;

  void SetInt(const cString& name, std::int32_t value);
  void SetString(const cString& name, const cString& text);

  std::int32_t m_nKind = KIND_INT;
  std::int32_t m_nValue = 0;
  cString m_strName;
  cString m_strValue;
};
