#pragma once
// Which stage entry of a world-map point is in force for the game in progress, and how the
// world map treats it: the first entry whose required stage is cleared, whose story variable
// compares true and whose best total is reached.
#include "project/MapPoint.h"
#include "project/SaveData.h"

// The active entry of the point, or null (also for no point).
const cMapStage* FindActiveEntry(const cMapPoint* point, const cSaveData& save);
// The entry's stage has been cleared in this game.
bool IsEntryCleared(const cMapStage& entry, const cSaveData& save);
// The walker may stand on it without being made to play it: optional, or cleared.
bool IsEntryPassive(const cMapStage& entry, const cSaveData& save);
