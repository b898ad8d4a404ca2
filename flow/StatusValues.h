#pragma once
// Reading the values that status operations and status conditions compare, change and take as
// operands: statuses of the subject, of its targets and of the system, common and stage
// variables, and the running flow's two variables.
#include <cstdint>

#include "flow/StatusVocabulary.h"

class cChara;

// Kinds of a compared or changed value.
enum eStatusSource { SOURCE_STATUS = 0, SOURCE_VARIABLE = 1, SOURCE_FLOW_VAR = 2 };
// Kinds of an operand: a constant, a random number, or one of the sources above (kind - 2).
enum eOperandKind { OPERAND_CONST = 0, OPERAND_RANDOM = 1, OPERAND_FIRST_SOURCE = 2, kOperandKindCount = 5 };

struct STATUSSOURCE {
  std::int32_t nKind = 0;       // eStatusSource
  std::int32_t nScope = 0;      // variables: 0 common, 1 stage
  std::int32_t nVarNumber = 0;  // variable number; the chara variable of status 0
  std::int32_t nObject = 0;     // 0 subject, 1-4 its target slots, 5 the system
  std::int32_t nStatus = 0;     // eCharaStatus, or eSystemValue for the system
  std::int32_t nFlowVar = 0;    // 1 the first, 2 the second
  std::int32_t nRef = 0;        // position reference
  std::int32_t nRefPoint = 0;   // reference point of a vertical position
};

struct STATUSOPERAND {
  std::int32_t nKind = 0;  // eOperandKind
  std::int32_t nConst = 0;
  std::int32_t nRandomA = 0;
  std::int32_t nRandomB = 0;
  STATUSSOURCE source;     // kinds from OPERAND_FIRST_SOURCE; its own kind is not read
};

// The chara of an object: the subject, or one of its target slots; null for an empty slot and
// for any other object.
cChara* StatusObject(int nObject, cChara* pSubject);
// The variable of a scope, through the index-testing access; null for another scope.
std::int32_t* VariableOf(int nScope, int nNumber);
// fA (1) or fB (2) of the pair; null without a pair or for another number.
std::int32_t* FlowVarOf(int nFlowVar, std::int32_t* pFlowVars);
// A system value as the status vocabulary reads it: lives 100 (0 under the older option) while
// they are unlimited.
int ReadSystemValue(int nIndex, std::int32_t& out);

// The value of the source; 0 on failure (empty slot, missing pair, sight of a computer chara, a
// position that cannot be read, a value outside the vocabulary).
int ReadSource(const STATUSSOURCE& source, cChara* pSubject, std::int32_t* pFlowVars, std::int32_t& out);
// The operand's value; a random operand draws even when a later test fails. As an operand the
// time reads 0 while the stage has no limit.
int ReadOperand(const STATUSOPERAND& operand, cChara* pSubject, std::int32_t* pFlowVars, std::int32_t& out);
