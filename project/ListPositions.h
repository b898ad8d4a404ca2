#pragma once
// Where the player left the free stage list and the replay list: "user_data\Free.dat" and
// "user_data\Replay.dat". Each holds the row chosen last with its file name, so that the list
// opens there again while that row still carries the same name, and one more number. Start-up
// loads both (a missing file keeps row 0 and no name); shutdown writes them after a good run.
#include <cstdint>

#include "foundation/Record.h"

// The common layout: row, the second number, the name.
class cListPos : public cRecord {
 public:
  void DefineFields(std::int32_t version) override;

  std::int32_t m_nIndex = 0;
  cString m_strName;

 protected:
  // The member stored between the row and the name.
  virtual std::int32_t* SecondField() = 0;
};

class cFreeListPos : public cListPos {
 public:
  std::int32_t m_nReserved = 0;  // not used; 0

 protected:
  std::int32_t* SecondField() override { return &m_nReserved; }
};

// The orders of the replay list.
enum eReplaySort { REPLAYSORT_OLDEST, REPLAYSORT_NEWEST, REPLAYSORT_NAME, REPLAYSORT_NAME_DESC, kReplaySortCount };

class cReplayListPos : public cListPos {
 public:
  std::int32_t m_nSortMode = REPLAYSORT_OLDEST;

 protected:
  std::int32_t* SecondField() override { return &m_nSortMode; }
};

extern cFreeListPos flFree;
extern cReplayListPos rlReplay;
