#pragma once
// What the stage data needs to know of the project around it: the sizes of the ten databases,
// the frames of the sword types and one switch of the system data. The project installs its
// host at start-up (tests and tools install their own); stage data is not checked before.
#include <cstdint>

#include "foundation/Vector.h"

// The ten databases in file order.
enum eDatabase {
  DB_ANIME_SET,
  DB_ANIME,
  DB_BMP_CHARA_EXC,
  DB_SWORD_TYPE,
  DB_EFFECT,
  DB_CHARA_EFFECT,
  DB_SCR_EFFECT,
  DB_PICTURE,
  DB_SOUND,
  DB_BGM,
  DB_COUNT
};

class cStageDataHost {
 public:
  virtual ~cStageDataHost() = default;
  // Number of entries of a database.
  virtual int DatabaseCount(eDatabase database) const = 0;
  // Durations in tenths of a second of the frames of an existing sword type, in order.
  virtual cVector<std::int32_t> SwordFrameDurations(int swordType) const = 0;
  // The system data's switch that keeps test-play-only flows in normal play.
  virtual bool KeepTestPlayFlows() const = 0;
};

// The host in use; std::logic_error while none is installed.
const cStageDataHost& StageDataHost();
// Installs a host that outlives its use; null removes it.
void SetStageDataHost(const cStageDataHost* host);

// An index into a database is valid when it is neither negative nor past the last entry.
bool DatabaseIndexValid(eDatabase database, int index);
