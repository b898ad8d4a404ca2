/*
 * Formats a bad index, the container size and the element size into one line, logs and reports it,
 * then takes the fatal-error path.
 */
#include "foundation/IndexError.h"

#include <cstdio>

#include "foundation/DebugLog.h"
#include "foundation/FatalError.h"
#include "foundation/Report.h"

void ReportBadIndex(char kind, int index, std::size_t size, std::size_t elementSize) {
  char line[96];
  std::snprintf(line, sizeof line, "err %c[%d] ( %d , %d )", kind, index, static_cast<int>(size),
                static_cast<int>(elementSize));
  DebugLog(line);
  ReportText(line);
  FatalErrorPath();
}
