#pragma once
// The player's hero.
#include "play/Chara.h"

class cInput;

class cHero : public cChara {
 public:
  cHero() = default;
  cHero(const cHero&) = delete;
  cHero& operator=(const cHero&) = delete;

  cInput* m_pInput = nullptr;  // the player's input, by the record's player number
};
