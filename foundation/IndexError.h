#pragma once
// The report of a bad container index: "err V[...]" or "err L[...]" to the debug log and the
// report file, then the fatal-error path.
#include <cstddef>

void ReportBadIndex(char kind, int index, std::size_t size, std::size_t elementSize);
