// The texts of message windows: escape expansion and measuring.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "foundation/Numbers.h"
#include "play/Chara.h"
#include "play/MsgWnd.h"
#include "play/SceneGame.h"
#include "project/SaveData.h"
#include "project/SystemFonts.h"

namespace {

constexpr int kPenStep = 16;  // a character's advance in the pen position of branch marks
constexpr std::int32_t kBranchValueMax = 999999;
constexpr std::int32_t kBranchVarMax = 1000;
constexpr int kFlowVars = 2;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Decimal digits from p on; a value beyond the int32 range saturates. False without a digit.
bool ReadNumber(const char*& p, std::int32_t& value) {
  if (!IsDigit(*p)) return false;
  std::int64_t n = 0;
  for (; IsDigit(*p); ++p) n = std::min<std::int64_t>(n * 10 + (*p - '0'), std::numeric_limits<std::int32_t>::max());
  value = static_cast<std::int32_t>(n);
  return true;
}

enum eEscapeForm { ESCAPE_NONE, ESCAPE_BRANCH, ESCAPE_VALUE };

struct ESCAPE {
  eEscapeForm nForm = ESCAPE_NONE;
  char cLetter = 0;  // value: C, S, V or F; branch: its kind letter, or 0
  std::int32_t nNumber = 0;  // value: the variable number; branch: the value
  std::int32_t nIndex = 0;   // branch: the variable index, 0 when absent
  std::int32_t nWidth = 0;
  bool bPlus = false;
  bool bZero = false;
  std::size_t nLength = 0;  // bytes from the '#' on, a closing '.' included
};

// The escape whose '#' is at text[0]; ESCAPE_NONE when the '#' is an ordinary character.
ESCAPE ParseEscape(const char* text, int bEscapes, int bBranches) {
  ESCAPE e;
  const char first = Upper(text[1]);
  const char* p = text + 2;
  if (bBranches && first == 'R') {
    const bool negative = *p == '-';
    if (negative) ++p;
    if (!ReadNumber(p, e.nNumber)) return {};
    if (negative) e.nNumber = -e.nNumber;
    if (*p == '_') {
      ++p;
      const char kind = Upper(*p);
      if (kind == 'C' || kind == 'S' || kind == 'V' || kind == 'F' || kind == 'D') {
        e.cLetter = kind;
        ++p;
        ReadNumber(p, e.nIndex);
      }
    }
    e.nForm = ESCAPE_BRANCH;
  } else if (bEscapes && (first == 'C' || first == 'S' || first == 'V' || first == 'F')) {
    e.cLetter = first;
    if (!ReadNumber(p, e.nNumber)) return {};
    if (*p == '_') {
      for (++p;; ++p) {
        const char m = Upper(*p);
        if (IsDigit(m)) e.nWidth = m - '0';
        else if (m == 'P') e.bPlus = true;
        else if (m == 'Z') e.bZero = true;
        else break;
      }
    }
    e.nForm = ESCAPE_VALUE;
  } else {
    return {};
  }
  if (*p == '.') ++p;
  e.nLength = static_cast<std::size_t>(p - text);
  return e;
}

// The variables an escape letter names: their values and count; null when there are none.
const cVector<std::int32_t>* EscapeVariables(char cLetter) {
  switch (cLetter) {
    case 'C': return &svPlay.m_vCommonVar;
    case 'S': return pGameScene ? &pGameScene->m_vStageVar : nullptr;
    case 'V': return pGameScene && pGameScene->m_pFlowObj ? &pGameScene->m_pFlowObj->m_vVars : nullptr;
    default: return nullptr;
  }
}

// The value of a value escape; false when its variable number is out of range.
bool EscapeValue(const ESCAPE& e, std::int32_t& value) {
  if (e.cLetter == 'F') {
    const std::int32_t* vars = pGameScene ? pGameScene->m_pFlowVars : nullptr;
    if (!vars || e.nNumber < 1 || e.nNumber > kFlowVars) return false;
    value = vars[e.nNumber - 1];
    return true;
  }
  const cVector<std::int32_t>* vars = EscapeVariables(e.cLetter);
  if (!vars || e.nNumber < 1 || e.nNumber >= vars->Count()) return false;
  value = (*vars)[e.nNumber];
  return true;
}

MSGBRANCH MakeBranch(const ESCAPE& e, int x, int y) {
  MSGBRANCH b;
  b.nX = x;
  b.nY = y;
  b.nValue = std::clamp(e.nNumber, -kBranchValueMax, kBranchValueMax);
  if (e.cLetter == 0) return b;
  if (e.cLetter == 'D') {
    b.nKind = BRANCH_PRESELECTED;
    return b;
  }
  std::int32_t last = kBranchVarMax;
  switch (e.cLetter) {
    case 'C': b.nKind = BRANCH_COMMON_VAR; break;
    case 'S': b.nKind = BRANCH_STAGE_VAR; break;
    case 'V': {
      b.nKind = BRANCH_CHARA_VAR;
      const cVector<std::int32_t>* vars = EscapeVariables('V');
      last = std::max(vars ? vars->Count() - 1 : 1, 1);
      break;
    }
    default: b.nKind = BRANCH_FLOW_VAR; last = kFlowVars; break;
  }
  b.nIndex = std::clamp(e.nIndex, 1, last);
  return b;
}

}  // namespace

void ExpandMsgText(cString& text, int bEscapes, int bBranches, cVector<MSGBRANCH>* pBranches, int bRefreshPass) {
  cString out;
  out.reserve(text.size());
  int x = 0, y = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char* at = text.c_str() + i;
    if (*at == '\n') {
      out += '\n';
      x = 0;
      y += kPenStep;
      ++i;
      continue;
    }
    const ESCAPE e = *at == '#' ? ParseEscape(at, bEscapes, bBranches) : ESCAPE{};
    if (e.nForm == ESCAPE_BRANCH) {
      if (pBranches) pBranches->push_back(MakeBranch(e, x, y));
      out += ' ';
      x += kPenStep;
      i += e.nLength;
      continue;
    }
    if (e.nForm == ESCAPE_VALUE) {
      std::int32_t value = 0;
      cString shown;
      if (bRefreshPass && (e.cLetter == 'V' || e.cLetter == 'F')) {
        shown = "?";
      } else if (EscapeValue(e, value)) {
        NumToStr(shown, value, e.nWidth, e.bZero, e.bPlus);
      } else {
        // Out of range: the escape stays as written, each of its bytes a character.
        shown.assign(at, e.nLength);
      }
      out += shown;
      x += kPenStep * static_cast<int>(shown.size());
      i += e.nLength;
      continue;
    }
    const std::size_t unit = IsDBCSPair(at) ? 2 : 1;
    out.append(at, unit);
    x += kPenStep;
    i += unit;
  }
  text = std::move(out);
}

void GetMsgTextSize(int& nWidth, int& nHeight, const char* text) {
  int size[2];
  ftSystem[kMediumFont].Measure(size, text);
  nWidth = size[0] + 2;
  nHeight = size[1] + 2;
}
