#pragma once
// Anime sets ("AnimeSet.dat"): the look of a kind of chara, four actions (standing, moving,
// flying, moving while flying) and the cell offsets added while the chara is invincible, in its
// second state or flying.
#include <cstdint>

#include "project/DbAnime.h"

constexpr int kAnimeSetActions = 4;

class cDbAnimeSet : public cRecord {
 public:
  cDbAnimeSet();
  void DefineFields(std::int32_t version) override;
  void Read(cRecordFile& file) override;
  void Write(cRecordFile& file) override;
  void SetDefaults();

  cString m_strName;
  std::int32_t m_nInvincibleOffset = 4;
  std::int32_t m_nSecondOffset = 8;
  std::int32_t m_nFlyingOffset = 0;
  cVector<cDbAnime> m_vAction;
};
