#pragma once
// Frame patterns made once at start-up from the animation and effect databases, in the step
// format of the pattern sequencer (durations in frames), and the working copies of the chara and
// screen effect lists that the reverse effect tables are prepared from.
#include "foundation/Vector.h"
#include "media/Pattern.h"

class cDatabase;

using cPatternSteps = cVector<PATENTRY>;

// One pattern per animation (index = animation index); flow commands play copies of them.
extern cVector<cPatternSteps> vAnimePattern;
// One pattern per effect of the Effect database.
extern cVector<cPatternSteps> vEffectPattern;

// The working copies become copies of the chara and screen effect lists.
void MakeEffectWorkingCopies(cDatabase& db);
// Animation 0 loops with every step locked and shown for one tick; every other animation ends
// with kPatternEnd, its steps locked from its first action point on.
void BuildAnimePatterns(cVector<cPatternSteps>& table);
// As the animation patterns, except that effect frames are never locked after effect 0.
void BuildEffectPatterns(cVector<cPatternSteps>& table);
