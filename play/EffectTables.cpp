/*
 * Holds the four prepared effect tables and fills them at start-up from the loaded databases.
 * Entry i of each table comes from row i. PrepareDatabaseTables makes the working copies before it
 * builds the tables, because preparing the reverse chara effects exchanges values in those copies.
 */
#include "play/EffectTables.h"

#include "foundation/GlobalOrder.h"
#include "project/Database.h"
#include "project/DbPatterns.h"

cVector<cCharaEffect> vCharaEffect GLOBAL_ORDER(GLOBAL_CHARA_EFFECT);
cVector<cScrEffect> vScrEffect GLOBAL_ORDER(GLOBAL_SCR_EFFECT);
cVector<cCharaEffect> vCharaEffectRev GLOBAL_ORDER(GLOBAL_CHARA_EFFECT_REV);
cVector<cScrEffect> vScrEffectRev GLOBAL_ORDER(GLOBAL_SCR_EFFECT_REV);

namespace {

// Both tables hold one entry per row; each working-copy row is exchanged exactly once, by its
// reverse entry.
template <class T>
void InitTables(cVector<T>& forward, cVector<T>& reverse, int nCount) {
  forward.clear();
  reverse.clear();
  forward.resize(static_cast<std::size_t>(nCount));
  reverse.resize(static_cast<std::size_t>(nCount));
  // The forward entry reads the row, and the reverse entry reads the working copy. Each row is
  // visited once, so no copy is exchanged twice.
  for (int i = 0; i < nCount; ++i) {
    forward[i].InitFromDb(static_cast<std::int16_t>(i), 0);
    reverse[i].InitFromDb(static_cast<std::int16_t>(i), 1);
  }
}

}  // namespace

void InitCharaEffectTables(cVector<cCharaEffect>& forward, cVector<cCharaEffect>& reverse) {
  InitTables(forward, reverse, dbProject.m_vCharaEffect.Count());
}

void InitScrEffectTables(cVector<cScrEffect>& forward, cVector<cScrEffect>& reverse) {
  InitTables(forward, reverse, dbProject.m_vScrEffect.Count());
}

void PrepareDatabaseTables() {
  // This must come first: the reverse tables built below exchange values in these copies.
  MakeEffectWorkingCopies(dbProject);
  BuildAnimePatterns(vAnimePattern);
  BuildEffectPatterns(vEffectPattern);
  InitCharaEffectTables(vCharaEffect, vCharaEffectRev);
  InitScrEffectTables(vScrEffect, vScrEffectRev);
}
