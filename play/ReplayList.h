#pragma once
// The replay files of "user_data\rpl4\" as the replay list shows them and as playback steps
// through them: rebuilt on entry into the list, after a change of order and on refresh.
#include <cstdint>

#include "foundation/String.h"
#include "foundation/Vector.h"

struct REPLAYINFO {
  cString strPath;  // "user_data\rpl4\" and the file name
  cString strName;  // the file name with its extension
  std::int32_t nDate = 0;  // year * 10000 + month * 100 + day of the last write, local time
  std::int32_t nTime = 0;  // hour * 10000 + minute * 100 + second
};

extern cVector<REPLAYINFO> vReplayInfo;

// Lists every replay file ("*.rpl4*") anew; with the playback order "cleared plays only" only
// the files whose name ends in "_CLEAR_" before the extension. A file whose time cannot be read
// has both keys 0. Sorted by rlReplay.m_nSortMode; rows with equal keys keep the listing order.
void BuildReplayList();
// Sorts the rows by one of the four orders (eReplaySort).
void SortReplayList(cVector<REPLAYINFO>& rows, int nSortMode);
