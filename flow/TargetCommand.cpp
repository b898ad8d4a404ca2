// The target setting command: a slot of the subject filled by a search or a rule.
#include "flow/TargetSlot.h"
#include "play/Chara.h"
#include "play/CharaSearch.h"
#include "play/Hero.h"
#include "play/SceneGame.h"
#include "stagedata/FlowCommand.h"

namespace {

// Indices into the command's parameters. ExecSetTarget refuses a command with fewer than
// kTargetParams of them.
enum eTargetParam {
  TP_SLOT = 0,
  TP_RULE,
  TP_GROUP,
  TP_ALL_GROUPS,
  TP_RANGE,
  TP_NOT_SELF,
  TP_NOT_INVINCIBLE1,
  TP_NOT_INVINCIBLE2,
  TP_NOT_BLOCK_CHARAS,
  TP_CID_ON,
  TP_CID,
  TP_VAR_ON,
  TP_VAR,
  TP_VAR_VALUE,
  TP_VAR_COMPARE,
  TP_SETTING,
  TP_REPORT,
  kTargetParams
};
// Rules RULE_TARGET1 to RULE_TARGET4 copy the subject's own slots 0-3, so rule 7 takes slot 0.
enum eTargetRule {
  RULE_HERO = 0,
  RULE_SELF,
  RULE_NEAREST,
  RULE_FIRST_IN_GROUP,
  RULE_PARENT,
  RULE_NEWEST_CHILD,
  RULE_NEWEST_CHILD_FILTERED,
  RULE_TARGET1,
  RULE_TARGET4 = RULE_TARGET1 + kTargetSlots - 1
};
enum eTargetSetting { SETTING_ALWAYS = 0, SETTING_WHEN_FOUND };

// Builds the search filter from the parameters. The subject's id goes in so that TP_NOT_SELF can
// leave the subject itself out.
CHARAFILTER FilterOf(const cVector<std::int32_t>& p, const cChara& subject) {
  CHARAFILTER f;
  f.bCidFilter = p[TP_CID_ON];
  f.nCid = p[TP_CID];
  f.bVarFilter = p[TP_VAR_ON];
  f.nVar = p[TP_VAR];
  f.nValue = p[TP_VAR_VALUE];
  f.nCompare = p[TP_VAR_COMPARE];
  f.bExcludeId = p[TP_NOT_SELF];
  f.nId = subject.m_nId;
  f.bExcludeInvincible1 = p[TP_NOT_INVINCIBLE1];
  f.bExcludeInvincible2 = p[TP_NOT_INVINCIBLE2];
  f.bExcludeBlockCharas = p[TP_NOT_BLOCK_CHARAS];
  return f;
}

// A group outside the scene's lists holds no chara.
const cList<cChara*>* GroupList(int nGroup) {
  cVector<cList<cChara*>>& groups = pGameScene->m_vCharaByGroup;
  return nGroup >= 0 && nGroup < groups.Count() ? &groups[nGroup] : nullptr;
}

cChara* FindNearest(const cChara& subject, const cVector<std::int32_t>& p, const CHARAFILTER& filter) {
  const int x = subject.ScreenCenterX();
  const int y = subject.ScreenCenterY();
  const int range = p[TP_RANGE];
  if (!p[TP_ALL_GROUPS]) {
    const cList<cChara*>* list = GroupList(p[TP_GROUP]);
    return list ? FindNearestChara(x, y, *list, range, filter) : nullptr;
  }
  // With all groups, the nearest chara of each group is collected, and the same search then runs
  // over those winners. The result is the nearest chara overall within the range, with the filter
  // applied on both passes.
  cList<cChara*> nearest;
  for (const cList<cChara*>& group : pGameScene->m_vCharaByGroup)
    if (cChara* found = FindNearestChara(x, y, group, range, filter)) nearest.push_back(found);
  return FindNearestChara(x, y, nearest, range, filter);
}

cChara* FindFirst(const cVector<std::int32_t>& p, const CHARAFILTER& filter) {
  if (!p[TP_ALL_GROUPS]) {
    const cList<cChara*>* list = GroupList(p[TP_GROUP]);
    return list ? FindCharaInList(*list, filter) : nullptr;
  }
  for (const cList<cChara*>& group : pGameScene->m_vCharaByGroup)
    if (cChara* found = FindCharaInList(group, filter)) return found;
  return nullptr;
}

// Walks the back-links from the end, so the most recently appended link in the parent slot wins.
cChara* NewestChild(const cChara& subject) {
  for (auto link = subject.m_vBackLinks.rbegin(); link != subject.m_vBackLinks.rend(); ++link)
    if (link->nSlot == kParentSlot) return link->pChara;
  return nullptr;
}

cChara* FindCandidate(cChara& subject, const cVector<std::int32_t>& p) {
  const int rule = p[TP_RULE];
  const CHARAFILTER filter = FilterOf(p, subject);
  switch (rule) {
    case RULE_HERO: return pGameScene->PlayerHero();
    case RULE_SELF: return &subject;
    case RULE_NEAREST: return FindNearest(subject, p, filter);
    case RULE_FIRST_IN_GROUP: return FindFirst(p, filter);
    case RULE_PARENT: return subject.m_pParent;
    case RULE_NEWEST_CHILD: return NewestChild(subject);
    case RULE_NEWEST_CHILD_FILTERED:
      return FindLinkedChara(subject.m_vBackLinks, kParentSlot, p[TP_GROUP], p[TP_ALL_GROUPS], filter);
    default:
      // A rule past RULE_TARGET4, or a negative one, yields no candidate.
      if (rule >= RULE_TARGET1 && rule <= RULE_TARGET4) return subject.m_vTargets[rule - RULE_TARGET1];
      return nullptr;
  }
}

}  // namespace

int ExecSetTarget(cChara* pSubject, const cFlowCommand* pCmd) {
  const cVector<std::int32_t>& p = pCmd->m_vParam;
  // A short parameter list returns 0 without touching the slot or the report.
  if (p.Count() < kTargetParams) return 0;
  std::int32_t* vars = pGameScene->m_pFlowVars;
  const bool report = p[TP_REPORT] && vars;
  const int slot = p[TP_SLOT];
  if (slot < 0 || slot >= kTargetSlots) {
    if (report) vars[0] = vars[1] = 2;
    return 0;
  }
  cChara& subject = *pSubject;
  cChara* const before = subject.m_vTargets[slot];
  cChara* candidate = FindCandidate(subject, p);
  const int setting = p[TP_SETTING];
  // Any other setting leaves the slot as it is but still reports. With SETTING_WHEN_FOUND a null
  // candidate passes bClear 0, so the old target stays.
  if (setting == SETTING_ALWAYS || setting == SETTING_WHEN_FOUND)
    SetTargetSlot(subject, slot, candidate, setting == SETTING_ALWAYS ? 1 : 0);
  cChara* const after = subject.m_vTargets[slot];
  if (report) {
    vars[0] = after ? 1 : 2;
    // Compares pointers, so setting the chara the slot already held reports no change (2).
    vars[1] = after == before ? 2 : 1;
  }
  return after ? 1 : 0;
}
