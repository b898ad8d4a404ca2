#pragma once
// One background layer of a stage: an image or a fill colour, scrolled with the view.
#include <cstdint>

#include "foundation/Record.h"

class cBackground : public cRecord {
 public:
  // A visible layer behind the objects showing no image, scrolled at a tenth of the view.
  cBackground();
  void DefineFields(std::int32_t version) override;

  std::int32_t m_bVisible = 1;        // (from 62)
  std::int32_t m_bFill = 0;           // one colour instead of an image
  std::int32_t m_nFillColor = 16;     // palette number
  std::int32_t m_nLayer = 0;          // 0 behind the objects, 1 in front
  double m_dFactorX = 0.1;            // (from 61) the image moves by scroll position x factor
  double m_dFactorY = 0.1;            // (from 61)
  std::int32_t m_bAutoScrollX = 0;    // (from 61)
  std::int32_t m_bAutoScrollY = 0;    // (from 61)
  double m_dAutoSpeedX = 0;           // (from 876) dots per frame
  double m_dAutoSpeedY = 0;           // (from 876)
  double m_dOffsetX = 0;              // (from 62) the auto-scroll offset, kept in the file
  double m_dOffsetY = 0;              // (from 62)
  cString m_strImage;

 private:
  // Files up to 61 hold two int32 in place of the factors (to 60) or the offsets (61).
  std::int32_t m_anOldWords[2] = {};
};
