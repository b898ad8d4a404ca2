// The hit pass of a sub-step: shots against charas, chara bodies against chara bodies and shots
// against shots, always between different groups; and the shot removal it shares with the shot
// steps.
#include <iterator>

#include "media/Sound.h"
#include "play/GameOptions.h"
#include "play/Hero.h"
#include "play/SceneGame.h"
#include "stagedata/PaletteRefs.h"
#include "stagedata/Stage.h"

namespace {

constexpr std::int8_t kTriggerShotHit = 9;  // "ショットに当たった時"
constexpr std::int8_t kTriggerAttackHit = 24;  // "アタックを当てた時"
constexpr int kSoundHit = 7;
constexpr int kSoundNoEffect = 8;
constexpr int kSoundDefeat = 10;

// A shot with an attack, an impact or an item deals its hit even where ordinary shots only
// fire the hit flows.
bool ForcesDamage(const cShot& shot) {
  return shot.m_Param.m_nPower != 0 || shot.m_Param.m_byImpact != 0 || shot.m_Param.m_byItemPalette != 0;
}

// Objects count in every hit test unless the stage limits hits to the screen; then only on-screen
// ones do.
bool TakesPart(const cObj& obj) { return !stgPlay.m_bOnScreenHits || obj.m_bOnScreen; }

bool CanBeHit(const cChara& chara) { return chara.m_bActive && !chara.m_bDead; }

bool HasTouchAttack(const cChara& chara) { return chara.m_Param.m_nBodyPower != 0 || chara.m_Param.m_byBodyImpact != 0; }

bool IsCancellable(const cShot& shot) { return shot.m_Param.m_bySetting47 != 0; }
int Strength(const cShot& shot) { return shot.m_Param.m_byVanish; }

// Toucher touches target: target hears of it from the toucher, or from the parent the toucher
// reports to, which then hears of the touch itself.
void FireTouchEvents(cChara& toucher, cChara& target) {
  if (toucher.m_pParent && toucher.m_bReportHits) {
    target.FireFlowsWith(TRIGGER_CHARA_HIT, toucher.m_pParent, 0);
    toucher.m_pParent->FireFlowsWith(kTriggerAttackHit, &target, toucher.m_nReportId);
  } else {
    target.FireFlowsWith(TRIGGER_CHARA_HIT, &toucher, 0);
  }
}

// One side of a body contact.
struct BODYHIT {
  bool bHit = false;
  // Holds TakeCharaHit's result; nDealt and nImpact are filled by the same call.
  int bKilled = 0;
  int nDealt = 0;
  int nImpact = 0;
};

// The end of one side of a body contact: invincibility against the attacker, or the death;
// 1 or 2 from the death, else 0.
int EndBodyHit(cSceneGame& scene, cChara& victim, const cChara& attacker, const BODYHIT& hit) {
  // A side that took no hit ends with nothing to do. A survivor becomes invincible against that
  // attacker only, and a killed computer chara plays the defeat sound before KillChara.
  if (!hit.bHit) return 0;
  if (!hit.bKilled) {
    victim.StartInvincibilityAgainst(attacker.m_nId);
    return 0;
  }
  if (victim.m_nControl == CONTROL_COMPUTER) PlaySE(kSoundDefeat);
  const int r = scene.KillChara(victim);
  return r == 1 || r == 2 ? r : 0;
}

}  // namespace

// Runs one sub-step's hit tests in order: shots against charas (only at flagged sub-steps), a
// sweep of shots marked for removal, bodies against bodies, then shots against shots. A nonzero
// result from a kill or an item ends the pass at once and is returned.
int cSceneGame::HitShotsAndBodies() {
  m_bInShotPass = 1;
  // m_nSubStep counts from 1 here: sub-step 1 reads flag 0.
  const bool tested = !stgPlay.m_nHitSubSteps || m_vShotTestStep[m_nSubStep - 1] == 1;
  if (tested)
    if (const int r = HitShotsAgainstCharas()) return r;
  cList<cShot>& shots = m_World.m_lstShot;
  for (auto it = shots.begin(); it != shots.end();) it = it->m_bRemovePending ? RemoveShot(it) : std::next(it);
  if (const int r = HitBodiesAgainstBodies()) return r;
  HitShotsAgainstShots();
  m_bInShotPass = 0;
  return 0;
}

// Each shot group meets every other non-empty chara group, in both orders. The next position is
// saved before a shot can be removed.
int cSceneGame::HitShotsAgainstCharas() {
  for (int i = 0; i < kGroupLists; ++i) {
    cList<cShot*>& shotGroup = m_vShotByGroup[i];
    if (shotGroup.empty()) continue;
    for (int j = 0; j < kGroupLists; ++j) {
      if (j == i || m_vCharaByGroup[j].empty()) continue;
      for (auto it = shotGroup.begin(); it != shotGroup.end();) {
        cShot& shot = **it;
        auto next = std::next(it);
        if (shot.m_bRemovePending || !TakesPart(shot)) {
          it = next;
          continue;
        }
        bool vanish = false;
        if (const int r = HitShotAgainstGroup(shot, m_vCharaByGroup[j], vanish)) return r;
        // A shot that hit something it cannot pierce goes at once, unless it is already marked for
        // removal.
        if (vanish && !shot.m_bRemovePending) RemoveShot(shot.m_itList);
        it = next;
      }
    }
  }
  return 0;
}

// Every hit fires the chara's shot-hit flows and, when the owner reports hits, the owner's
// attack-hit flows. Damage follows only for forcing shots or when the shot-hit rule option is off.
// Charas with m_byInvincible 2, charas already hit by this shot, and charas invincible against a
// forcing shot are passed over.
int cSceneGame::HitShotAgainstGroup(cShot& shot, cList<cChara*>& charas, bool& bVanish) {
  const bool forced = ForcesDamage(shot);
  const bool damage = forced || !OptShotHitRule();
  for (cChara* pChara : charas) {
    cChara& chara = *pChara;
    if (!TakesPart(chara) || !CanBeHit(chara) || chara.m_Param.m_byInvincible == 2) continue;
    if (!chara.m_HitArea2.IsHit(shot.m_areaHit) || shot.HasHit(chara.m_nId)) continue;
    if (forced && chara.IsInvincible()) continue;
    chara.FireFlowsWith(kTriggerShotHit, shot.m_pOwner, 0);
    if (shot.m_pOwner && shot.m_Param.m_byReportHits)
      shot.m_pOwner->FireFlowsWith(kTriggerAttackHit, &chara, static_cast<std::int8_t>(shot.m_Param.m_byReportId));
    if (!damage) continue;
    int dealt = 0, impact = 0;
    const int killed = chara.TakeShotHit(shot, dealt, impact);
    chara.FireShotHitEvents(shot, dealt, impact);
    if (killed) {
      if (chara.m_nControl == CONTROL_COMPUTER) PlaySE(kSoundDefeat);
      const int r = KillChara(chara);
      // A kill that returns 1 or 2 ends the pass; the group's remaining charas are not tested.
      if (r == 1 || r == 2) return r;
    } else {
      PlaySE(dealt > 0 || impact != 0 || shot.m_Param.m_byItemPalette != 0 ? kSoundHit : kSoundNoEffect);
      if (OptShotHitRule() || forced) chara.StartInvincibility();
    }
    // Charas that block charas read setting 46, others setting 45. A value of 1, or a shot that is
    // not m_bIsShot, records the chara so it is not hit again; otherwise the shot vanishes.
    const bool pierce = chara.m_Param.m_byBlockChara ? shot.m_Param.m_bySetting46 : shot.m_Param.m_bySetting45;
    if (!shot.m_bIsShot || pierce == 1)
      shot.m_lstHit.push_back(chara.m_nId);
    else
      bVanish = true;
    if (shot.m_Param.m_byItemPalette == 0) continue;
    const cItemParam* record = GetItemParam(shot.m_Param.m_byItemPalette, shot.m_Param.m_nItem);
    cHero* hero = PlayerHero();
    if (!record || !hero) continue;
    // A scratch item, handed over as it is: it counts as active.
    cItem item;
    item.Setup(0, record, 0);
    item.m_bActive = 1;
    if (const int r = GiveItem(&item, *hero)) return r;
  }
  return 0;
}

// Each pair of chara groups is tested once, i below j, with every chara of one against every chara
// of the other.
int cSceneGame::HitBodiesAgainstBodies() {
  for (int i = 0; i < kGroupLists; ++i) {
    if (m_vCharaByGroup[i].empty()) continue;
    for (int j = i + 1; j < kGroupLists; ++j) {
      if (m_vCharaByGroup[j].empty()) continue;
      for (cChara* pJ : m_vCharaByGroup[i])
        for (cChara* pL : m_vCharaByGroup[j])
          if (const int r = HitBodyPair(*pJ, *pL)) return r;
    }
  }
  return 0;
}

// A side invincible against the other hears no touch and takes no hit. With the hits-at-once
// option each hit's events fire right after it; otherwise both hits are taken first, so the second
// is not changed by the first's events. Either side felt damage or impact: hit sound; otherwise,
// if any hit landed, the no-effect sound.
int cSceneGame::HitBodyPair(cChara& j, cChara& l) {
  const auto meets = [](const cChara& c) { return TakesPart(c) && !c.m_Param.m_byBlockChara && CanBeHit(c); };
  if (!meets(j) || !meets(l) || !j.m_HitArea1.IsHit(l.m_HitArea1)) return 0;
  const bool a = j.IsInvincibleAgainst(l.m_nId) != 0;
  const bool b = l.IsInvincibleAgainst(j.m_nId) != 0;
  if (!a) FireTouchEvents(l, j);
  if (!b) FireTouchEvents(j, l);
  const bool atOnce = OptHitEventsAtOnce();
  BODYHIT hitJ, hitL;
  if (!a && HasTouchAttack(l)) {
    hitJ.bHit = true;
    hitJ.bKilled = j.TakeCharaHit(l, hitJ.nDealt, hitJ.nImpact);
    if (atOnce) j.FireCharaHitEvents(l, hitJ.nDealt, hitJ.nImpact);
  }
  if (!b && HasTouchAttack(j)) {
    hitL.bHit = true;
    hitL.bKilled = l.TakeCharaHit(j, hitL.nDealt, hitL.nImpact);
    if (atOnce) l.FireCharaHitEvents(j, hitL.nDealt, hitL.nImpact);
  }
  if (!atOnce) {
    if (hitJ.bHit) j.FireCharaHitEvents(l, hitJ.nDealt, hitJ.nImpact);
    if (hitL.bHit) l.FireCharaHitEvents(j, hitL.nDealt, hitL.nImpact);
  }
  const auto felt = [](const BODYHIT& h) { return h.bHit && (h.nDealt > 0 || h.nImpact != 0); };
  if (felt(hitL) || felt(hitJ))
    PlaySE(kSoundHit);
  else if (hitJ.bHit || hitL.bHit)
    PlaySE(kSoundNoEffect);
  // j's end comes first; a result of 1 or 2 there skips l's end.
  if (const int r = EndBodyHit(*this, j, l, hitJ)) return r;
  return EndBodyHit(*this, l, j, hitL);
}

// Overlapping shots of two groups clash only when at least one can be cancelled, and a lone
// cancellable shot is removed. Between two cancellable shots the stronger one stays and equal
// strengths remove both: strength 3 against 2 removes the 2, and 2 against 2 removes both.
void cSceneGame::HitShotsAgainstShots() {
  for (int j = 0; j < kGroupLists; ++j) {
    cList<cShot*>& groupN = m_vShotByGroup[j];
    if (groupN.empty()) continue;
    for (int k = j + 1; k < kGroupLists; ++k) {
      cList<cShot*>& groupO = m_vShotByGroup[k];
      if (groupO.empty()) continue;
      for (auto itN = groupN.begin(); itN != groupN.end();) {
        cShot& n = **itN;
        auto nextN = std::next(itN);
        bool removeN = false;
        for (auto itO = groupO.begin(); itO != groupO.end();) {
          cShot& o = **itO;
          auto nextO = std::next(itO);
          const bool cancelN = IsCancellable(n), cancelO = IsCancellable(o);
          if (!n.m_rcBody.IsHit(o.m_rcBody) || (!cancelN && !cancelO)) {
            itO = nextO;
            continue;
          }
          bool removeO = false;
          if (cancelN && cancelO) {
            if (Strength(o) >= Strength(n)) removeN = true;
            removeO = !(Strength(o) > Strength(n));
          } else if (cancelN) {
            removeN = true;
          } else {
            removeO = true;
          }
          if (removeO) RemoveShot(o.m_itList);
          itO = nextO;
        }
        // n is removed only after its inner loop, so it still cancels every shot of the other
        // group it meets in this pass.
        if (removeN) RemoveShot(n.m_itList);
        itN = nextN;
      }
    }
  }
}
