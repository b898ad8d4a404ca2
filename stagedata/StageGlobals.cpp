// The stage data's global objects.
#include "foundation/GlobalOrder.h"
#include "stagedata/Palette.h"
#include "stagedata/Stage.h"

// Defines the common palette, the stage in play with its loaded header copy, the hero's loaded
// record and the played path.
cPalette pltCommon GLOBAL_ORDER(GLOBAL_PLT_COMMON);
cStage stgPlay GLOBAL_ORDER(GLOBAL_STG_PLAY);
cStage stgInitial GLOBAL_ORDER(GLOBAL_STG_INITIAL);
cCharaParam prmHero GLOBAL_ORDER(GLOBAL_PRM_HERO);
cString strPlayStage;
