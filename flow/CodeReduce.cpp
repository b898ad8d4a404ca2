// Groups and function calls of a code text, resolved by rewriting the text with their values;
// and the entry of an evaluation.
#include <algorithm>
#include <string>
#include <vector>

#include "flow/Code.h"
#include "flow/CodeErrors.h"
#include "flow/CodeVocabulary.h"
#include "foundation/Int32.h"
#include "foundation/Random.h"
#include "play/Chara.h"

namespace {

// Deeper nesting than any code needs would only exhaust the stack.
constexpr int kMaxNesting = 256;
constexpr std::size_t kNotFound = cString::npos;

// The ')' that closes the '(' at nOpen, or kNotFound.
std::size_t FindClose(const cString& text, std::size_t nOpen) {
  int depth = 0;
  for (std::size_t i = nOpen; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    else if (text[i] == ')' && --depth == 0) return i;
  }
  return kNotFound;
}

cString Rewrite(const cString& text, std::size_t nWordStart, std::int32_t nValue, std::size_t nClose) {
  return text.substr(0, nWordStart) + std::to_string(nValue) + text.substr(nClose + 1);
}

int Reduce(const cString& text, cChara* pSubject, int nDepth);

// rand(a, b): its arguments are gathered up to ',' or ')' outside inner parentheses and each
// evaluated as it ends. False after an error; nClose is the call's ')'.
bool CallRand(const cString& text, const cString& name, std::size_t nOpen, cChara* pSubject, int nDepth,
              std::int32_t& nValue, std::size_t& nClose) {
  std::vector<std::int32_t> args;
  cString arg;
  int depth = 0;
  for (std::size_t i = nOpen + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (depth == 0 && (c == ',' || c == ')')) {
      if (!arg.empty()) args.push_back(Reduce(arg, pSubject, nDepth + 1));
      arg.clear();
      if (c == ',') continue;
      if (args.size() != 2) {
        CodeErrorBox("関数 " + name + " の引数が不正です！");
        return false;
      }
      nValue = RandRange(std::min(args[0], args[1]), std::max(args[0], args[1]));
      nClose = i;
      return true;
    }
    if (c == '(') ++depth;
    else if (c == ')') --depth;
    arg += c;
  }
  CodeErrorBox("関数 " + name + " で\")\"が見つかりません！");
  return false;
}

int Reduce(const cString& original, cChara* pSubject, int nDepth) {
  cString text(original.c_str());
  if (nDepth > kMaxNesting) {
    CodeErrorReport("括弧が深すぎます", text);
    return 0;
  }
  std::size_t wordStart = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == ' ') {
      wordStart = ++i;
      continue;
    }
    if (text[i] != '(') {
      ++i;
      continue;
    }
    const cString name = text.substr(wordStart, i - wordStart);
    std::int32_t value = 0;
    std::size_t close = kNotFound;
    if (FindCodeWord(tblCodeFunction, name.c_str()) >= 0) {
      if (!CallRand(text, name, i, pSubject, nDepth, value, close)) return 0;
    } else {
      // A group, or a name that is no function: the name goes with it.
      close = FindClose(text, i);
      if (close == kNotFound) {
        CodeErrorBox("\")\"が見つかりません！");
        return 0;
      }
      value = Reduce(text.substr(i + 1, close - i - 1), pSubject, nDepth + 1);
    }
    text = Rewrite(text, wordStart, value, close);
    i = wordStart;
  }
  return EvalExpr(text, pSubject);
}

}  // namespace

int ReduceExpr(const cString& text, cChara* pSubject) { return Reduce(text, pSubject, 0); }

int RunCode(const cString& text, cChara* pSubject) {
  bCodeError = 0;
  const std::int32_t hp = pSubject ? pSubject->m_nHp : 0;
  const std::int32_t sp = pSubject ? pSubject->m_nSp : 0;
  const std::int32_t maxHp = pSubject ? pSubject->m_Param.m_nMaxHP : 0;
  const std::int32_t maxSp = pSubject ? pSubject->m_Param.m_nMaxSP : 0;
  ReduceExpr(text, pSubject);
  if (bCodeError) return 0;
  if (pSubject) {
    if (pSubject->m_nHp != hp && pSubject->m_Param.m_nMaxHP == maxHp) pSubject->StartHpGauge(SubWrap(pSubject->m_nHp, hp));
    if (pSubject->m_nSp != sp && pSubject->m_Param.m_nMaxSP == maxSp) pSubject->StartSpGauge(SubWrap(pSubject->m_nSp, sp));
  }
  return 1;
}
