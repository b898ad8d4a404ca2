#pragma once
// The harness of one database file: the list is loaded from the input over the default entries;
// a refused file leaves the list as it was, and a list read whole writes and reads back the same.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzHarness.h"
#include "stagedata/StageDataHost.h"

int FuzzDatabase(eDatabase database, const std::uint8_t* data, std::size_t size);
