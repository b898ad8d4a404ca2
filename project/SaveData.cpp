#include "project/SaveData.h"

cSaveData svPlay;
