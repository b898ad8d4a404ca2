#pragma once
// Small routines that several command handlers share.
#include <cstdint>

class cChara;

// The hero with that id, else the first chara of the chara list with it, else null.
cChara* FindObjectById(std::int32_t nId);
// 1 when a position's reference point is the chara's bottom centre: point 1, or point 2 for a
// chara that is not flying; else 0 (point 0 is the centre, as is point 2 when flying).
std::int32_t IsFootReference(std::int32_t nRefPoint, std::int32_t bFlying);
