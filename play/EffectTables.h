#pragma once
// The prepared chara and screen effects, forward and reverse, one entry per database row, built
// at start-up with the frame patterns and read-only afterwards.
#include "foundation/Vector.h"
#include "play/CharaEffect.h"
#include "play/ScrEffect.h"

extern cVector<cCharaEffect> vCharaEffect;
extern cVector<cCharaEffect> vCharaEffectRev;
extern cVector<cScrEffect> vScrEffect;
extern cVector<cScrEffect> vScrEffectRev;

void InitCharaEffectTables(cVector<cCharaEffect>& forward, cVector<cCharaEffect>& reverse);
void InitScrEffectTables(cVector<cScrEffect>& forward, cVector<cScrEffect>& reverse);

// Everything start-up derives from the loaded databases, in order: the two working copies, the
// animation and effect patterns, the chara effect tables, the screen effect tables.
void PrepareDatabaseTables();
