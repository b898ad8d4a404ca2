#pragma once
// The game objects of a running stage, held by value. Objects are built in place at the end of
// their list, set up there and linked afterwards, so no linked object is ever copied; the
// per-group lists of the scene point into these lists.
#include "foundation/List.h"
#include "foundation/Vector.h"
#include "play/Hero.h"
#include "play/Item.h"
#include "play/Npc.h"
#include "play/Shot.h"

class cPlayWorld {
 public:
  cPlayWorld() = default;
  cPlayWorld(const cPlayWorld&) = delete;
  cPlayWorld& operator=(const cPlayWorld&) = delete;
  ~cPlayWorld() { Clear(); }

  // Destroys every object: shots first (they point at charas), then the charas, the items and
  // the heroes (whom the charas target).
  void Clear();
  // Destroys the heroes and makes nCount new ones; element 0 is the player's.
  void MakeHeroes(int nCount);
  // The player's hero, or null before the set-up made one.
  cHero* PlayerHero() { return m_vHero.empty() ? nullptr : &m_vHero.front(); }
  const cHero* PlayerHero() const { return m_vHero.empty() ? nullptr : &m_vHero.front(); }

  cList<cShot> m_lstShot;
  cList<cNpc> m_lstChara;
  cList<cItem> m_lstItem;
  cVector<cHero> m_vHero;
};
