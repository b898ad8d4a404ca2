// The hero's status carried from a cleared stage into the next: 25 groups, each kept when the
// project's carry mask selects it, stored at the clear and applied at the next stage start.
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "stagedata/PlayIndexRanges.h"

namespace {

// Each value is the index of its group in sysProject.m_vCarry, sysProject.m_vCarryReset and
// m_vCarryStored, so the order is part of the data; the assertion below checks only the count.
enum eCarryGroup {
  CARRY_GRAPHIC = 0,
  CARRY_ANIME_SET,
  CARRY_Z,
  CARRY_HIDDEN,
  CARRY_CHARA_EFFECT,
  CARRY_TURNING,
  CARRY_FLY,
  CARRY_INVINCIBLE,
  CARRY_SCALE,
  CARRY_SCREEN_FIXED,
  CARRY_SIGHT,
  CARRY_HP,
  CARRY_SP,
  CARRY_MAX_HP,
  CARRY_MAX_SP,
  CARRY_HIT_AREA,
  CARRY_POWER,
  CARRY_IMPACT,
  CARRY_DEFENCE,
  CARRY_IMPACT_RESIST,
  CARRY_STOPPING,
  CARRY_FLOWS,
  CARRY_TIME,
  CARRY_LIVES,
  CARRY_MUSIC,
};
// Loops run group from 0 to kCarryGroups - 1, so this makes every enumerator a visited group and
// no index runs past the last one.
static_assert(CARRY_MUSIC + 1 == kCarryGroups);

// The parameter fields of one group, from one record into another.
void CopyParamGroup(int group, cCharaParam& to, const cCharaParam& from) {
  // HP, SP, time, lives and music are not fields of the record, so they reach the default branch
  // and copy nothing; the callers handle those groups themselves before falling back to this
  // switch.
  switch (group) {
    case CARRY_GRAPHIC:
      to.m_nGraphic = from.m_nGraphic;
      to.m_byGraphicKind = from.m_byGraphicKind;
      to.m_nBaseFrame = from.m_nBaseFrame;
      break;
    case CARRY_ANIME_SET: to.m_nAnimeSet = from.m_nAnimeSet; break;
    case CARRY_Z: to.m_byZ = from.m_byZ; break;
    case CARRY_HIDDEN: to.m_byTransparent = from.m_byTransparent; break;
    case CARRY_CHARA_EFFECT:
      to.m_nAppearEffect = from.m_nAppearEffect;
      to.m_byAppearReverse = from.m_byAppearReverse;
      to.m_byAppearValue = from.m_byAppearValue;
      break;
    case CARRY_TURNING: to.m_byFixedFacing = from.m_byFixedFacing; break;
    case CARRY_FLY: to.m_byFly = from.m_byFly; break;
    case CARRY_INVINCIBLE: to.m_byInvincible = from.m_byInvincible; break;
    case CARRY_SCALE: to.m_byScale = from.m_byScale; break;
    case CARRY_SCREEN_FIXED: to.m_byAutoScroll = from.m_byAutoScroll; break;
    case CARRY_SIGHT:
      to.m_bySightShape = from.m_bySightShape;
      to.m_bySightRange = from.m_bySightRange;
      break;
    case CARRY_MAX_HP: to.m_nMaxHP = from.m_nMaxHP; break;
    case CARRY_MAX_SP: to.m_nMaxSP = from.m_nMaxSP; break;
    case CARRY_HIT_AREA: to.m_byBodyBox = from.m_byBodyBox; break;
    case CARRY_POWER: to.m_nBodyPower = from.m_nBodyPower; break;
    case CARRY_IMPACT: to.m_byBodyImpact = from.m_byBodyImpact; break;
    case CARRY_DEFENCE: to.m_nDefence = from.m_nDefence; break;
    case CARRY_IMPACT_RESIST: to.m_byImpactResist = from.m_byImpactResist; break;
    case CARRY_STOPPING: to.m_nEaseOfStopping = from.m_nEaseOfStopping; break;
    case CARRY_FLOWS: to.m_vFlow = from.m_vFlow; break;
    default: break;
  }
}

// Indexes the project's mask with no bound check, so group must be an eCarryGroup value.
bool Carried(int group) { return sysProject.m_vCarry[group] != 0; }

}  // namespace

// Only the groups the mask selects are written and flagged; any other group keeps whatever an
// earlier clear stored, along with its flag.
void cSaveData::StoreCarriedStatus(std::int32_t nChara, const cCharaParam& param, const CARRIEDSTATUS& status) {
  // Set before the loop, so a clear marks the record as carried even when the mask selects no
  // group.
  m_bCarried = 1;
  cSaveChara& saved = m_vSaveChara[nChara];
  for (int group = 0; group < kCarryGroups; ++group) {
    if (!Carried(group)) continue;
    switch (group) {
      case CARRY_CHARA_EFFECT:
        // The effect running on the hero now, to start again when the hero is set up.
        saved.m_prmChara.m_nAppearEffect = static_cast<std::int16_t>(status.nCharaEffect);
        saved.m_prmChara.m_byAppearReverse = static_cast<std::uint8_t>(status.nCharaEffectType);
        saved.m_prmChara.m_byAppearValue = static_cast<std::uint8_t>(status.nCharaEffectValue);
        break;
      // HP, SP, time, lives and music come from the live status, not from param.
      case CARRY_HP: saved.m_nHp = status.nHp; break;
      case CARRY_SP: saved.m_nSp = status.nSp; break;
      case CARRY_TIME: saved.m_nTimeLeft = status.nTimeLeft; break;
      case CARRY_LIVES: saved.m_nLives = status.nLives; break;
      case CARRY_MUSIC: saved.m_nStageBgm = status.nStageBgm; break;
      default: CopyParamGroup(group, saved.m_prmChara, param); break;
    }
    // A per-group flag, so a later apply uses only the groups that some clear actually stored.
    m_vCarryStored[group] = 1;
  }
}

// A group is applied only when the mask selects it now and it was stored earlier; lives go to this
// save data, and time and music go to the stage.
void cSaveData::ApplyCarriedStatus(std::int32_t nChara, cCharaParam& param, cStage& stage) {
  if (!m_bCarried) return;
  const cSaveChara& saved = m_vSaveChara[nChara];
  for (int group = 0; group < kCarryGroups; ++group) {
    if (!Carried(group) || !m_vCarryStored[group]) continue;
    switch (group) {
      case CARRY_HP:
      // These are written into the caller's starting values, not into param.
      case CARRY_SP: break;  // through GetCarriedValues
      case CARRY_TIME: stage.m_nTimeLimit = saved.m_nTimeLeft; break;
      case CARRY_LIVES: m_nLives = saved.m_nLives; break;
      case CARRY_MUSIC: stage.SetMusic(saved.m_nStageBgm); break;
      case CARRY_GRAPHIC:
        CopyParamGroup(group, param, saved.m_prmChara);
        // Only the graphic number is adjusted; the graphic kind and base frame are applied as
        // stored.
        if (param.m_nGraphic == 0) param.m_nGraphic = 1;
        break;
      default: CopyParamGroup(group, param, saved.m_prmChara); break;
    }
  }
}

// Each output is left untouched unless its group is both selected and stored, so callers pass in
// their defaults; a pointer is only dereferenced in that case.
void cSaveData::GetCarriedValues(std::int32_t nChara, std::int32_t* pHp, std::int32_t* pSp) const {
  if (!m_bCarried) return;
  const cSaveChara& saved = m_vSaveChara[nChara];
  if (Carried(CARRY_HP) && m_vCarryStored[CARRY_HP]) *pHp = saved.m_nHp;
  if (Carried(CARRY_SP) && m_vCarryStored[CARRY_SP]) *pSp = saved.m_nSp;
}

// Clears only the stored flags; the stored values and m_bCarried stay. For example, a reset entry
// set for CARRY_HP makes later applies skip HP until a clear stores it again. The loop runs over
// the reset list's count.
void cSaveData::ClearCarriedFlags() {
  for (int i = 0; i < sysProject.m_vCarryReset.Count(); ++i)
    if (sysProject.m_vCarryReset[i]) m_vCarryStored[i] = 0;
}

// Every saved record is checked, whether or not any group was stored in it.
bool cSaveData::FitsPlay() const {
  // The carry groups copy parts of each carried record into the hero of a stage after that
  // stage's own check.
  for (const cSaveChara& chara : m_vSaveChara)
    if (!CarriedIndexesFitPlay(chara.m_prmChara)) return false;
  // An empty list of saved records also passes.
  return true;
}
