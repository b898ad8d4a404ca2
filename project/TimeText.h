#pragma once
// A time in hundredths of a second as rankings and play totals show it.
#include <cstdint>

#include "foundation/String.h"

// "mm:ss.hh": minutes in at least two digits, seconds and hundredths in two. A negative minute
// part and a negative second part each carry their own "-"; the hundredths carry none.
void FormatTimeText(cString& out, std::int32_t hundredths);
