/*
 * Registers a screen-out area's eight fields in file order, and Set fills all eight at once. A
 * file older than 125 stores only the left flag before the margins, so the right, top and bottom
 * flags are not registered when reading it.
 */
#include "stagedata/ScreenOutArea.h"

cScreenOutArea::cScreenOutArea() { DefineFields(nVersion); }

void cScreenOutArea::DefineFields(std::int32_t version) {
  ClearFields();
  AddField32(&m_bLeft);
  if (VersionAtLeast(version, 125)) {
    AddField32(&m_bRight);
    AddField32(&m_bTop);
    AddField32(&m_bBottom);
  }
  AddField32(&m_nLeftMargin);
  AddField32(&m_nRightMargin);
  AddField32(&m_nTopMargin);
  AddField32(&m_nBottomMargin);
}

void cScreenOutArea::Set(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom,
                         std::int32_t leftMargin, std::int32_t rightMargin, std::int32_t topMargin,
                         std::int32_t bottomMargin) {
  m_bLeft = left;
  m_bRight = right;
  m_bTop = top;
  m_bBottom = bottom;
  m_nLeftMargin = leftMargin;
  m_nRightMargin = rightMargin;
  m_nTopMargin = topMargin;
  m_nBottomMargin = bottomMargin;
}
