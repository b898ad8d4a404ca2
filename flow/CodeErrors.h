#pragma once
// How the code texts fail: a message in the error box, or, for texts the evaluator cannot make
// sense of at all, one line in the report naming the text. Either raises bCodeError.
#include "foundation/String.h"

void CodeErrorBox(const cString& message);
// "コードの実行" with the reason and the text.
void CodeErrorReport(const char* pszReason, const cString& text);
