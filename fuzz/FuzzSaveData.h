#pragma once
// The harness of the save record, read as a story slot or as the challenge save: a refused file
// leaves the game in progress as it was; a file read whole writes and reads back the same, and
// every use of the progress it holds (stage starts and clears, rounds, best scores, ranking
// lists) stays inside its lists.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzHarness.h"

enum eFuzzSave { FUZZSAVE_STORY_SLOT, FUZZSAVE_CHALLENGE };

int FuzzSaveData(eFuzzSave kind, const std::uint8_t* data, std::size_t size);

// Saves of a game in progress, written by the program's writer as the kind's file.
std::vector<FUZZINPUT> FuzzSaveSeeds(eFuzzSave kind);
