#pragma once
// Which system images are made when: start-up and each scene make their set of rows of sdSystem
// (a row made before is made again). The world-map background (row 55) and the eight stage
// background slots (rows 56-63) take their files just before their rows are made.
#include <span>

#include "stagedata/Stage.h"

enum eSystemBitmapSet {
  SYSBMPSET_START,              // start-up, right after the graphics library
  SYSBMPSET_TITLE,              // title menu
  SYSBMPSET_WORLD_MAP,          // world map
  SYSBMPSET_MAP_MENU,           // map menu
  SYSBMPSET_FRONT_END,          // challenge, free list, replay list and options scenes
  SYSBMPSET_GAME,               // the game scene's start
  SYSBMPSET_STAGE_BACKGROUNDS,  // the game scene's start and every stage (re)start
  kSystemBitmapSetCount
};

// The rows of a set, in loading order.
std::span<const int> SystemBitmapRows(eSystemBitmapSet set);
// Makes the rows of a set; false when a row that is not optional could not be made (after its
// message).
bool LoadSystemBitmapSet(eSystemBitmapSet set);

// Row 55 shows the world map's background picture; an empty name makes no image, which the
// optional row allows.
void SetWorldBackBitmap(const char* file);
// Slot k of rows 56-63 shows the image of the stage's background layer k when that layer exists
// and is not a fill layer, and nothing otherwise. In DirectDraw mode an image larger than the
// screen goes to system memory.
void SetStageBackgroundBitmaps(const cStage& stage);
