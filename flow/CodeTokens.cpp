/*
 * Turns a flat code text into tokens: a space or the end of the text ends a word, and a word ended
 * by '.' picks the chara that the next word reads from. Each word becomes an operator, a common or
 * stage variable, a flow variable, a status, a system value or a number. Value tokens hold their
 * current value and, except for numbers, the place where it is stored, so that assignments can
 * write back. The lookups scan tables that end with an empty name.
 */
#include "flow/CodeTokens.h"

#include <cstring>

#include "flow/CodeErrors.h"
#include "flow/CodeVocabulary.h"
#include "flow/StatusCells.h"
#include "flow/StatusPositions.h"
#include "foundation/Int32.h"
#include "play/Chara.h"
#include "play/SceneGame.h"
#include "project/SaveData.h"
#include "project/SystemData.h"

namespace {

// What unlimited lives read as, unless the 819 compatibility setting makes them read 0.
constexpr std::int32_t kLivesShownWhenUnlimited = 100;

// MADE_END stops tokenising just as MADE_ERROR does, but nothing is reported here.
enum eMade { MADE_TOKEN, MADE_ERROR, MADE_END };

// Only CodeAtoi uses this; the tokeniser splits words on ' ' alone.
bool IsCodeSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

class cTokeniser {
 public:
  cTokeniser(const cString& text, cChara* pSubject, cVector<EXPRTOKEN>& tokens)
      : m_Text(text), m_pSubject(pSubject), m_Tokens(tokens) {}

  bool Run(std::int32_t& nLast) {
    cString word;
    const char* text = m_Text.c_str();
    const std::size_t length = std::strlen(text);
    // The terminating NUL ends the last word like a space.
    for (std::size_t i = 0; i <= length; ++i) {
      const char c = text[i];
      if (c == ' ' || c == '\0') {
        if (!word.empty()) {
          if (Classify(word) != MADE_TOKEN) return false;
          // Each token's value is kept, so nLast ends up as the last token's value.
          nLast = m_Tokens.back().nValue;
          // A prefix applies only to the one word after it; the word after that belongs to the
          // subject again.
          m_nObject = CODEOBJ_MY;
          m_bTokenSincePrefix = true;
          word.clear();
        }
      } else if (c == '.') {
        if (!Prefix(word)) return false;
        word.clear();
      } else {
        word += c;
      }
    }
    return true;
  }

 private:
  // An object prefix ends at '.'. An unknown one after a token is passed over; at the start or
  // right after another prefix it is an error.
  bool Prefix(const cString& word) {
    const int object = FindCodeWord(tblCodeObject, word.c_str());
    // The flag starts false, so an unknown prefix before any token is an error.
    if (object >= 0) m_nObject = object;
    else if (!m_bTokenSincePrefix) {
      CodeErrorBox(cString("オブジェクト \"") + word + ".\" が認識できません！");
      return false;
    }
    m_bTokenSincePrefix = false;
    return true;
  }

  eMade Classify(const cString& word) {
    EXPRTOKEN token;
    const int op = FindCodeWord(tblCodeOperator, word.c_str());
    if (op >= 0) {
      token.nKind = TOKEN_OPERATOR;
      token.nOperator = op;
      m_Tokens.push_back(token);
      return MADE_TOKEN;
    }
    cChara* pObj = nullptr;
    // The object is resolved for every value word, so a prefix naming an empty target slot ends
    // the evaluation whatever the word is.
    if (!ResolveObject(pObj)) return MADE_ERROR;
    eMade made = MADE_TOKEN;
    // A word starting with 'C' or 'S' is read as a variable before any table is checked; a word
    // found nowhere goes through CodeAtoi, so one without leading digits reads 0.
    if (word[0] == 'C' || word[0] == 'S') made = Variable(word, token);
    else if (const int flowVar = FindCodeWord(tblCodeFlowVar, word.c_str()); flowVar >= 0) made = FlowVar(flowVar, token);
    else if (const int status = FindCodeStatus(word.c_str()); status >= 0) made = Status(status, pObj, token);
    else if (const int system = FindCodeWord(tblCodeSystem, word.c_str()); system >= 0) System(system, token);
    else token.nValue = CodeAtoi(word.c_str());
    if (made == MADE_TOKEN) m_Tokens.push_back(token);
    return made;
  }

  // The chara the prefix names; an empty target slot ends the evaluation without a message.
  bool ResolveObject(cChara*& pObj) {
    switch (m_nObject) {
      case CODEOBJ_MY: pObj = m_pSubject; return true;
      case CODEOBJ_PL: pObj = pGameScene->PlayerHero(); return true;
      case CODEOBJ_SYS: pObj = nullptr; return true;
      default: break;
    }
    // TG and TG1 both give slot 0; the other target objects count from TG1.
    const int slot = m_nObject == CODEOBJ_TG ? 0 : m_nObject - CODEOBJ_TG1;
    // A null subject, a slot past the end of the list or a null entry leaves pObj null.
    if (m_pSubject && slot < m_pSubject->m_vTargets.Count()) pObj = m_pSubject->m_vTargets[slot];
    if (pObj) return true;
    bCodeError = 1;
    return false;
  }

  eMade Variable(const cString& word, EXPRTOKEN& token) {
    cVector<std::int32_t>& table = word[0] == 'C' ? svPlay.m_vCommonVar : pGameScene->m_vStageVar;
    // The digits after the letter give the number: C12 is common variable 12.
    const std::int32_t number = CodeAtoi(word.c_str() + 1);
    if (number < 0 || number >= table.Count()) {
      CodeErrorReport("変数番号が範囲外です", m_Text);
      return MADE_ERROR;
    }
    token.nKind = TOKEN_VARIABLE;
    token.pStorage = &table[number];
    token.nValue = table[number];
    return MADE_TOKEN;
  }

  eMade FlowVar(int flowVar, EXPRTOKEN& token) {
    std::int32_t* pVars = pGameScene->m_pFlowVars;
    if (!pVars) {
      CodeErrorReport("フロー変数がありません", m_Text);
      return MADE_ERROR;
    }
    token.nKind = TOKEN_FLOW_VAR;
    // Flow variable words fold onto the pair: an even row reads the first variable, an odd row the
    // second.
    token.pStorage = &pVars[flowVar % 2];
    token.nValue = pVars[flowVar % 2];
    return MADE_TOKEN;
  }

  eMade Status(int row, cChara* pObj, EXPRTOKEN& token) {
    if (!pObj) {
      CodeErrorReport("ステータスを持つキャラがありません", m_Text);
      return MADE_ERROR;
    }
    const CODESTATUS& status = tblCodeStatus[row];
    token.nKind = TOKEN_STATUS;
    token.nStatus = row;
    token.pObj = pObj;
    token.nWidth = status.nWidth;
    token.nMin = status.nMin;
    token.nMax = status.nMax;
    // An HP or SP assignment is capped at the chara's current maximum.
    if (status.nStatus == CSTATUS_HP) token.nMax = pObj->m_Param.m_nMaxHP;
    if (status.nStatus == CSTATUS_SP) token.nMax = pObj->m_Param.m_nMaxSP;
    if (status.nStatus == CSTATUS_X || status.nStatus == CSTATUS_Y) {
      // X and Y are read into the chara's m_nCodePos with the status's detail; the token points
      // there, and AfterAssign moves the chara when it is written.
      const int read = status.nStatus == CSTATUS_X ? GetPosX(&pObj->m_nCodePos, pObj, status.nDetail, m_pSubject)
                                                   : GetPosY(&pObj->m_nCodePos, pObj, status.nDetail, 0, m_pSubject);
      // A read that returns 0 ends tokenising.
      if (!read) return MADE_END;
      token.pStorage = &pObj->m_nCodePos;
      token.nValue = pObj->m_nCodePos;
      return MADE_TOKEN;
    }
    const STATUSCELL cell = CharaStatusCell(*pObj, status.nStatus, status.nDetail);
    token.pStorage = cell.pValue;
    token.nValue = ReadCell(cell);
    return MADE_TOKEN;
  }

  void System(int index, EXPRTOKEN& token) {
    // Other system values read through the cell that the index names, with bounds from the range
    // table.
    const STATUSCELL cell = SystemValueCell(index);
    const STATUSRANGE& range = tblSystemValueRange[index];
    token.nKind = TOKEN_SYSTEM;
    token.nSystem = index;
    token.pStorage = cell.pValue;
    token.nValue = ReadCell(cell);
    token.nMin = range.nMin;
    token.nMax = range.nMax;
    // Unlimited lives read as a plain number and stay unlimited whatever is assigned.
    if (index == SYSVAL_LIFE && token.nValue == kUnlimitedLives) {
      token.nValue = sysProject.m_bCompat819 ? 0 : kLivesShownWhenUnlimited;
      // With both bounds at the unlimited value, any assignment stores unlimited again.
      token.nMin = token.nMax = kUnlimitedLives;
    }
  }

  const cString& m_Text;
  cChara* m_pSubject;
  cVector<EXPRTOKEN>& m_Tokens;
  int m_nObject = CODEOBJ_MY;
  bool m_bTokenSincePrefix = false;
};

}  // namespace

// Returns the index of the first exact match, or -1 once the empty name that ends the table is
// reached.
int FindCodeWord(const char* const* table, const char* word) {
  for (int i = 0; table[i][0] != '\0'; ++i)
    if (std::strcmp(table[i], word) == 0) return i;
  return -1;
}

int FindCodeStatus(const char* word) {
  for (int i = 0; tblCodeStatus[i].pName[0] != '\0'; ++i)
    if (std::strcmp(tblCodeStatus[i].pName, word) == 0) return i;
  return -1;
}

std::int32_t CodeAtoi(const char* psz) {
  while (IsCodeSpace(*psz)) ++psz;
  const bool negative = *psz == '-';
  if (*psz == '-' || *psz == '+') ++psz;
  std::int64_t value = 0;
  // Parsing stops at the first non-digit, so "12ab" reads 12.
  for (; *psz >= '0' && *psz <= '9'; ++psz) {
    value = value * 10 + (*psz - '0');
    // Capping the magnitude at 2147483648 keeps -2147483648 exact and stops the 64-bit sum from
    // overflowing.
    if (value > static_cast<std::int64_t>(INT32_MAX) + 1) value = static_cast<std::int64_t>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  return ClampToInt(value);
}

bool TokeniseExpr(const cString& text, cChara* pSubject, cVector<EXPRTOKEN>& tokens, std::int32_t& nLast) {
  return cTokeniser(text, pSubject, tokens).Run(nLast);
}
