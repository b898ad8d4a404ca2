#pragma once
// The player's hero.
#include "play/Chara.h"

class cHero : public cChara {
 public:
  cHero() = default;
  cHero(const cHero&) = delete;
  cHero& operator=(const cHero&) = delete;
};
