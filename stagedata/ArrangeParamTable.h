#pragma once
// The values an arrangement may change, per chara command type: one row per arrangeable
// parameter, in the order of the parameter numbers, with the editor's label and the range the
// arranged value is held in.
#include <cstdint>

#include "foundation/Vector.h"

struct PARAMRANGE {
  const char* pLabel = "";
  std::int32_t nMin = 0;
  std::int32_t nMax = 0;
};

// One list per chara command type.
constexpr int kArrangeTypeCount = 40;

// Types without arrangeable parameters have empty lists.
extern cVector<cVector<PARAMRANGE>> tblArrangeParam;

// Builds tblArrangeParam; start-up calls it once before anything reads the table.
void InitArrangeParamTable();

// The range that bounds an arrangement of parameter `index` of command type `type`. The
// formation- and movement-type-specific parameters take the range of the descriptor of the
// command's formation (field 2 of its shot block) or shot movement type (field 28); a kind
// outside the descriptor tables has no parameter and gives 0 ... 0.
PARAMRANGE ArrangeParamRange(int type, int index, int formation, int shotMove);
// Whether the row's range exists: false only for a formation- or movement-type-specific row
// whose kind lies outside the descriptor tables.
bool ArrangeParamKindKnown(int type, int index, int formation, int shotMove);
