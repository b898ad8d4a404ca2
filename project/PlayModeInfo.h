#pragma once
// The rankings of one play mode: whether they are kept, and which genres are ranked.
#include <cstdint>

#include "foundation/Record.h"

class cPlayModeInfo : public cRecord {
 public:
  // Ranking genres, in the order of their bytes.
  static constexpr int kGenreCount = 5;

  // Disabled, with five genres that are not ranked.
  cPlayModeInfo();
  void DefineFields(std::int32_t version) override;
  // After the registered body: int32 genre count and one byte per genre.
  void Read(cRecordFile& file) override;
  void Write(cRecordFile& file) override;

  std::int32_t m_bEnabled = 0;
  // 1 = the genre (score, remaining time, clear time, remaining HP, remaining SP) is ranked.
  cVector<std::uint8_t> m_vGenre;
};
