#pragma once
// Conditions on statuses, system values and variables (kind 4); the status kinds 5 and 6 and
// the distance kind 7 are members of the subject chara.
#include <cstdint>

class cChara;
class cCondition;

// Kind 4: a status, variable or flow variable of the subject, a target or the system, compared
// with a constant, a random number, another status or a variable. False whenever a value cannot
// be read.
int EvalStatusCond(const cCondition& cond, cChara* pSubject, std::int32_t* pFlowVars);
