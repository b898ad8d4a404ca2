#pragma once
// The chara searches of targeting commands and homing shots.
#include <cstdint>

#include "foundation/List.h"
#include "foundation/Vector.h"
#include "play/ObjLinks.h"

class cChara;

// What a chara must pass to be found; every filter is off when its switch is 0.
struct CHARAFILTER {
  std::int32_t bCidFilter = 0;   // identification number equal to nCid
  std::int32_t nCid = 0;
  std::int32_t bVarFilter = 0;   // chara variable nVar compared with nValue by nCompare
  std::int32_t nVar = 0;
  std::int32_t nValue = 0;
  std::int32_t nCompare = 0;     // operators 0-7 of CompareValue
  std::int32_t bExcludeId = 0;   // not the object nId
  std::int32_t bExcludeInvincible1 = 0;  // not of invincibility kind 1
  std::int32_t bExcludeInvincible2 = 0;  // not of invincibility kind 2
  std::int32_t bExcludeBlockCharas = 0;
  std::int32_t nId = 0;
};

// Ranges of the nearest-chara search.
enum eSearchRange { SEARCH_SCREEN_FIRST = 0, SEARCH_ACTIVE = 1, SEARCH_SCREEN = 2 };

// The first chara of the list that passes the filter (activity is not looked at).
cChara* FindCharaInList(const cList<cChara*>& list, const CHARAFILTER& filter);
// The newest back-link of slot nSlot whose chara is of group nGroup (any with bAnyGroup) and
// passes the filter.
cChara* FindLinkedChara(const cVector<TARGETLINK>& links, int nSlot, int nGroup, int bAnyGroup,
                        const CHARAFILTER& filter);
// The active chara whose graphic centre on the screen is nearest to (nX, nY), the first of equals.
// nRange 0: on the screen, else off it; 1: anywhere; 2: on the screen; other ranges find none.
cChara* FindNearestChara(int nX, int nY, const cList<cChara*>& list, int nRange, const CHARAFILTER& filter);
// The target of a homing shot: on the screen only when the stage asks for on-screen hits.
cChara* FindNearestTarget(int nX, int nY, const cList<cChara*>& list);
