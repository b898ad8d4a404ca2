#pragma once
// Splitting a flat code text into tokens.
#include "flow/Code.h"
#include "foundation/Vector.h"

// The tokens of the text, each holding the value it read when it was made; nLast is the value of
// the last one. False when the evaluation ends here: after an error (bCodeError raised) or a
// position that cannot be read (not an error).
bool TokeniseExpr(const cString& text, cChara* pSubject, cVector<EXPRTOKEN>& tokens, std::int32_t& nLast);
// atoi as the runtime library has it: leading white space, a sign, digits; a number too large
// for int gives the nearest int.
std::int32_t CodeAtoi(const char* psz);
