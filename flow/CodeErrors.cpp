/*
 * Holds the code error flag, which both ways of failing raise.
 */
#include "flow/CodeErrors.h"

#include "flow/Code.h"
#include "foundation/ErrorBox.h"
#include "foundation/Report.h"

std::int32_t bCodeError = 0;

void CodeErrorBox(const cString& message) {
  ErrorBox(message.c_str());
  bCodeError = 1;
}

void CodeErrorReport(const char* pszReason, const cString& text) {
  // The line is the prefix, then the reason, then the text in corner brackets.
  const cString line = cString("コードの実行：") + pszReason + "「" + text + "」";
  ReportText(line.c_str());
  bCodeError = 1;
}
