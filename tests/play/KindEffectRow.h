#pragma once
// A database row of the chara or screen effects: a kind and its five values.
#include <array>

template <class T>
T KindEffectRow(int nKind, std::array<int, 5> values) {
  T row;
  row.m_nKind = nKind;
  for (int i = 0; i < 5; ++i) row.m_anParam[i] = values[i];
  return row;
}
