#pragma once
// Conditions on statuses, system values, variables and distances (kinds 4 to 7).
#include <cstdint>

class cChara;
class cCondition;

// Kind 4: a status, variable or flow variable of the subject, a target or the system, compared
// with a constant, a random number, another status or a variable.
int EvalStatusCond(const cCondition& cond, cChara* pSubject, std::int32_t* pFlowVars);
