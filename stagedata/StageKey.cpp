/*
 * Builds the key under which a stage is filed from its path. SetStageKey stores the path and the
 * variation, then cuts the path at its last "-1" (marking a series) or after its last dot.
 * AppendChallengeSuffix then adds the variation when its flag is set.
 */
#include "stagedata/StageKey.h"

#include <cstring>
#include <string_view>

void cStageKey::SetStageKey(const char* path, std::int32_t flag, std::int32_t number, std::int32_t value) {
  m_strStage = path ? path : "";
  m_bVariation = flag;
  m_nVariationNo = number;
  m_nVariationValue = value;
  m_bChain = 0;

  // The text ends at its first NUL, as a C string does; neither '-', '1' nor '.' is ever the
  // trail byte of a double-byte character.
  const std::string_view text(m_strStage.c_str());
  std::size_t cut = text.size();
  // The scan runs from the end, so the last "-1" decides; "a\stage-1.stg4" is cut before the '-'
  // and becomes "a\stage.".
  for (std::size_t i = text.size(); i-- > 1;) {
    if (text[i - 1] == '-' && text[i] == '1') {
      m_bChain = 1;
      cut = i - 1;
      break;
    }
  }
  if (m_bChain) {
    m_strStageKey = cString(text.substr(0, cut)) + '.';
  } else {
    const std::size_t dot = text.rfind('.');
    m_strStageKey = cString(dot == std::string_view::npos ? text : text.substr(0, dot + 1));
  }
  AppendChallengeSuffix(m_strStageKey, flag, number, value);
}

void AppendChallengeSuffix(cString& name, std::int32_t flag, std::int32_t number, std::int32_t value) {
  if (flag == 0) return;
  name.resize(std::strlen(name.c_str()));
  const bool dot = !name.empty() && name.back() == '.';
  if (dot) name.pop_back();
  StrFormatAppend(name, "_c%03d_%d", number, value);
  if (dot) name += '.';
}
