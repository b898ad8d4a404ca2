#pragma once
// Where each status and system value is kept: a pointer to the stored number with its width,
// read as a signed number of that width and written truncated to it.
#include <cstdint>

class cChara;

struct STATUSCELL {
  void* pValue = nullptr;  // none for positions, which are read and moved, not stored
  std::int32_t nWidth = 0; // eStatusWidth
};

// A status of the chara; nVarNumber picks the chara variable of status 0 (an index-tested
// access). A position or a status outside the vocabulary has no cell.
STATUSCELL CharaStatusCell(cChara& chara, int nStatus, int nVarNumber);
// A system value of the running stage; none outside the vocabulary.
STATUSCELL SystemValueCell(int nIndex);

std::int32_t ReadCell(const STATUSCELL& cell);
void WriteCell(const STATUSCELL& cell, std::int32_t nValue);
