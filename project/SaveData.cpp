#include "project/SaveData.h"

#include "foundation/GlobalOrder.h"

cSaveData svPlay GLOBAL_ORDER(GLOBAL_SV_PLAY);
