#pragma once
// The lists that follow a record body in the system data: plain values that an empty stored list
// leaves alone, and lists of strings.
#include "foundation/Record.h"

// An int32 count, then the values. A count of 0 keeps the list as it was; a larger count
// replaces it.
template <class T>
void ReadValueListKeep(cVector<T>& values, cRecordFile& file) {
  static_assert(std::is_trivially_copyable_v<T>);
  const std::int32_t count = file.ReadCount(sizeof(T));
  if (count <= 0) return;
  values.resize(static_cast<std::size_t>(count));
  file.Read(values.data(), sizeof(T) * static_cast<std::size_t>(count));
}

// An int32 count, then each string as records store it. The strings keep their carriage
// returns, and are written whatever their length.
void ReadStringList(cVector<cString>& strings, cRecordFile& file);
void WriteStringList(const cVector<cString>& strings, cRecordFile& file);
