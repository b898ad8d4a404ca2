/*
 * Defines both list-position globals and their shared field layout; each subclass supplies the
 * middle number.
 */
#include "project/ListPositions.h"

#include "foundation/GlobalOrder.h"

cFreeListPos flFree GLOBAL_ORDER(GLOBAL_FREE_LIST_POS);
cReplayListPos rlReplay GLOBAL_ORDER(GLOBAL_REPLAY_LIST_POS);

void cListPos::DefineFields(std::int32_t) {
  ClearFields();
  AddField32(&m_nIndex);
  AddField32(SecondField());
  AddString(&m_strName);
}
