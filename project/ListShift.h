#pragma once
// Moving list elements one place up, so that an entry can be inserted at a fixed position of a
// list of fixed length: every element from index on moves up from the end downward, the last
// one drops out, and the element at index stays until the caller sets it.
#include <cstdint>

#include "foundation/Vector.h"
#include "project/Cmd.h"
#include "project/SystemIniKey.h"

template <class T>
void ShiftElementsUp(cVector<T>& list, int index) {
  for (int i = list.Count() - 1; i > index; --i) list[i] = list[i - 1];
}

inline void ShiftBytesUp(cVector<std::uint8_t>& list, int index) { ShiftElementsUp(list, index); }
inline void ShiftStringsUp(cVector<cString>& list, int index) { ShiftElementsUp(list, index); }
inline void ShiftCmdsUp(cVector<cCmd>& list, int index) { ShiftElementsUp(list, index); }
inline void ShiftIniKeysUp(cVector<cSystemIniKey>& list, int index) { ShiftElementsUp(list, index); }
