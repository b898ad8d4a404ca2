/*
 * Splits a hundredths count into minutes, seconds and hundredths and joins them as mm:ss.hh.
 */
#include "project/TimeText.h"

#include <cstdlib>

#include "foundation/Numbers.h"

void FormatTimeText(cString& out, std::int32_t hundredths) {
  const std::int32_t seconds = hundredths / 100;
  cString minutePart, secondPart, hundredthPart;
  NumToStr(minutePart, seconds / 60, 2, 1, 0);
  NumToStr(secondPart, seconds % 60, 2, 1, 0);
  // Example: -6543 gives seconds -65, so minutes -1, seconds -5 and hundredths 43.
  NumToStr(hundredthPart, std::abs(hundredths % 100), 2, 1, 0);
  StrFormat(out, "%s:%s.%s", minutePart.c_str(), secondPart.c_str(), hundredthPart.c_str());
}
