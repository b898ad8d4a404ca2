// The stage data's global objects, constructed in this order and destroyed in reverse.
#include "stagedata/Palette.h"
#include "stagedata/Stage.h"

cPalette pltCommon;
cStage stgPlay;
cStage stgInitial;
