#pragma once
// Descriptors of the values whose meaning depends on a kind: the three values of each shot
// formation and shot movement type, and the five parameters of each chara-effect and
// screen-effect kind. Each row gives the editor's label, the permitted range and the default;
// a row with an empty label and 0, 0, 0 stands for no parameter. The tables are constant, so
// they exist before any data file is read.
#include <cstdint>

struct PARAMDESC {
  const char* pLabel;
  std::int16_t nMin;
  std::int16_t nMax;
  std::int16_t nDefault;
};

constexpr int kFormationCount = 6;
constexpr int kShotMoveCount = 10;
constexpr int kCharaEffectKindCount = 17;  // kind 0 is no effect
constexpr int kScrEffectKindCount = 14;
constexpr int kValuesPerFormation = 3;
constexpr int kValuesPerShotMove = 3;
constexpr int kParamsPerEffect = 5;

// Value k of formation f is row 3f + k.
extern const PARAMDESC tblFormationParam[kFormationCount * kValuesPerFormation];
// Value k of shot movement type m is row 3m + k.
extern const PARAMDESC tblShotMoveParam[kShotMoveCount * kValuesPerShotMove];
// Parameter i of kind k is row 5k + i; parameter 0 of every kind is its time in tenths of a second.
extern const PARAMDESC tblCharaEffectParam[kCharaEffectKindCount * kParamsPerEffect];
extern const PARAMDESC tblScrEffectParam[kScrEffectKindCount * kParamsPerEffect];
