#pragma once
// Where the formations put the objects of a volley: one record handed from the shot and summon
// commands to the formation handlers and on to each object made.
#include <cstdint>

struct SHOTSPAWN {
  std::int32_t nCopyIndex = 0;
  double dSpeed = 0.0;  // dots per frame
  std::int32_t nAngle = 0;  // degrees added to the direction
  std::int32_t nRange = 0;  // half blocks
  std::int32_t nTime = 0;   // tenths of a second
  double dVX = 0.0;  // dots per frame
  double dVY = 0.0;
  std::int32_t nX = 0;  // top-left corner of the object, stage dots
  std::int32_t nY = 0;
  std::int32_t nBaseX = 0;
  std::int32_t nBaseY = 0;
  std::int32_t nStepX = 0;  // between the objects of one line
  std::int32_t nStepY = 0;
  std::int32_t nColumnStepX = 0;
  std::int32_t nColumnStepY = 0;
  std::int32_t nW = 0;  // size of the object
  std::int32_t nH = 0;
  std::int32_t nOffsetX = 0;
  std::int32_t nOffsetY = 0;
  std::int32_t nDirCode = 0;
};
