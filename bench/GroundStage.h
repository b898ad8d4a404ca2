#pragma once
// The stage the play benchmarks start from: ground along the bottom row and the hero standing on
// it, on a map of the given size.
#include <cstdint>

#include "stagedata/Stage.h"

inline cStage GroundStage(int nWidth, int nHeight, int nHitLevel) {
  cStage stage;
  stage.m_nWidth = nWidth;
  stage.m_nHeight = nHeight;
  stage.SetHitLevel(nHitLevel);
  for (int x = 0; x < nWidth; ++x) {
    cBlockParam ground;
    ground.m_nGraphic = 1;
    ground.m_byHitType = 1;
    ground.m_nX = static_cast<std::int16_t>(x);
    ground.m_nY = static_cast<std::int16_t>(nHeight - 1);
    stage.m_vBlock.push_back(ground);
  }
  cCharaParam hero;
  hero.m_byControl = CONTROL_PLAYER;
  hero.m_nGraphic = 1;
  hero.m_nMaxHP = 10;
  hero.m_nX = 5;
  hero.m_nY = static_cast<std::int16_t>(nHeight - 2);
  stage.m_vChara.push_back(hero);
  return stage;
}

// Adds nCount blocks spread over a stage at least 4000 cells wide and 100 + nCount / 4 tall, each
// alone in its own stretch of 1,024 map cells: four to a row, 1,000 columns apart, a row apart
// from row 100 down.
inline void AddSpreadBlocks(cStage& stage, int nCount) {
  for (int i = 0; i < nCount; ++i) {
    cBlockParam block;
    block.m_nGraphic = 1;
    block.m_byHitType = 1;
    block.m_nX = static_cast<std::int16_t>(500 + 1000 * (i % 4));
    block.m_nY = static_cast<std::int16_t>(100 + i / 4);
    stage.m_vBlock.push_back(block);
  }
}
