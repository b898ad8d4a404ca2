#pragma once
// Animations ("Anime.dat"): a named list of frames, each an image cell of the chara sheet shown
// for a time. The actions of an anime set are the same record.
#include <cstdint>

#include "foundation/Record.h"

class cDbAnimeFrame : public cRecord {
 public:
  cDbAnimeFrame();
  void DefineFields(std::int32_t version) override;

  std::int32_t m_nCell = 0;
  std::int32_t m_nDuration = 1;  // tenths of a second
  // Non-zero on the frame at which the animation's action happens; the frames from it on cannot
  // be interrupted.
  std::int32_t m_nActionPoint = 0;
};

class cDbAnime : public cRecord {
 public:
  cDbAnime();
  explicit cDbAnime(const cString& name);
  void DefineFields(std::int32_t version) override;
  void Read(cRecordFile& file) override;
  void Write(cRecordFile& file) override;
  void SetDefaults();

  cString m_strName;
  // Values A, B and C are kept and written with the entry; nothing in the player reads them.
  std::int16_t m_nValueA = 0;
  std::uint8_t m_byValueB = 1;
  std::int16_t m_nValueC = 0;
  cVector<cDbAnimeFrame> m_vFrame;
};
