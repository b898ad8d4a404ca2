#pragma once
// One of the five areas of a stage beyond which objects off the screen are removed.
#include <cstdint>

#include "foundation/Record.h"

class cScreenOutArea : public cRecord {
 public:
  cScreenOutArea();
  void DefineFields(std::int32_t version) override;
  void Set(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom, std::int32_t leftMargin,
           std::int32_t rightMargin, std::int32_t topMargin, std::int32_t bottomMargin);

  std::int32_t m_bLeft = 0;
  std::int32_t m_bRight = 0;   // (from 125)
  std::int32_t m_bTop = 0;     // (from 125)
  std::int32_t m_bBottom = 0;  // (from 125)
  std::int32_t m_nLeftMargin = 0;  // cells
  std::int32_t m_nRightMargin = 0;
  std::int32_t m_nTopMargin = 0;
  std::int32_t m_nBottomMargin = 0;
};
