#pragma once
// One item of the status bar at the top of the game screen: the two score values, the hit-point
// and skill-point gauges and the lives.
#include "foundation/Record.h"

class cStatusItem : public cRecord {
 public:
  cStatusItem();
  cStatusItem(std::int32_t shown, std::int32_t icon, const cString& caption, std::int32_t digits);
  void DefineFields(std::int32_t version) override;
  // Items of files that predate the choice print the value over the gauge.
  void Read(cRecordFile& file) override;

  std::int32_t m_bShown = 0;
  // 1 draws the item's 16x16 icon instead of the caption.
  std::int32_t m_bIcon = 0;
  // Width reserved for the number, 16 dots a digit.
  std::int32_t m_nDigits = 0;
  std::int32_t m_bNumberOnGauge = 0;
  std::int32_t m_nWarnThreshold = 0;
  // 1 compares the threshold with value x 100 / maximum, 0 with the value itself.
  std::int32_t m_bThresholdPercent = 0;
  cString m_strCaption;
};
