#include "play/PlayWorld.h"

void cPlayWorld::Clear() {
  m_lstShot.clear();
  m_lstChara.clear();
  m_lstItem.clear();
  m_vHero.clear();
}

void cPlayWorld::MakeHeroes(int nCount) {
  m_vHero.clear();
  // Heroes are never moved: the vector is made at its size once.
  m_vHero = cVector<cHero>(static_cast<std::size_t>(nCount));
}
