#pragma once
// A shot or a sword: an attack that carries a copy of its command's shot parameters and points
// at its owner and its owner's target. Those pointers are registered in the charas' shot links,
// so a shot is built in place in the scene's shot list and never copied.
#include <cstdint>

#include "foundation/List.h"
#include "play/Obj.h"
#include "stagedata/EdShot.h"

class cShot : public cObj {
 public:
  cShot() = default;
  ~cShot() override;
  cShot(const cShot&) = delete;
  cShot& operator=(const cShot&) = delete;

  // Points the shot at its owner's target or at its owner (or at nothing), moving the link.
  void LinkTarget(cChara* pTarget);
  void LinkOwner(cChara* pOwner);
  // Drops both links and clears both pointers.
  void ReleaseLinks();
  // The impact strength of a hit, in half blocks.
  std::int8_t GetImpact() const { return static_cast<std::int8_t>(m_Param.m_byImpact); }
  // Whether this piercing shot or sword has hit the chara of that id already.
  bool HasHit(std::int32_t nCharaId) const;

  std::int32_t m_nOwnerId = 0;
  std::int32_t m_bIsShot = 0;  // 1 shot, 0 sword
  DRECTEX m_areaHit;  // the attack rectangle, relative to the body
  // Ids of the charas hit already (a piercing shot or a sword hits each chara once); ids, not
  // pointers, so a chara made later at a freed address is not taken for one hit before.
  cList<std::int32_t> m_lstHit;
  cEdShot m_Param;
  cChara* m_pTarget = nullptr;
  cChara* m_pOwner = nullptr;
  // Made to vanish while the scene holds shot removals back: the hit pass skips it and it goes
  // after the pass.
  std::int32_t m_bRemovePending = 0;
};
