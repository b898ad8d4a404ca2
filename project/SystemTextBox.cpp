/*
 * Sizes and draws a column of consecutive system-data texts for the medium font. BoxColumns
 * measures the widest text, CenterTextBoxX and MakeSystemTextBox turn that into dots at 16 per
 * character and line, and DrawSystemTextBox builds the box before handing it to the font.
 */
#include "project/SystemTextBox.h"

#include <algorithm>

#include "project/SystemData.h"
#include "project/SystemFonts.h"

namespace {

// Characters of the widest text, plus the cursor column.
std::int32_t BoxColumns(std::int32_t first, std::int32_t count, std::int32_t cursor) {
  std::int32_t columns = 0;
  for (std::int32_t i = first; i < first + count; ++i)
    columns = std::max(columns, CountChars(sysProject.m_vText[i].c_str()));
  // The extra column matches the space MakeSystemTextBox puts before each text when there is a
  // cursor.
  return cursor ? columns + 1 : columns;
}

}  // namespace

std::int32_t CenterTextBoxX(std::int32_t centreX, std::int32_t first, std::int32_t count, std::int32_t cursor) {
  // Example: widest text of 5 characters with a cursor gives 6 columns, 96 dots, so a centreX of
  // 320 yields 272.
  return centreX - BoxColumns(first, count, cursor) * 16 / 2;
}

SYSTEMTEXTBOX MakeSystemTextBox(std::int32_t first, std::int32_t count, std::int32_t cursor) {
  SYSTEMTEXTBOX box;
  // A count of 0 or less returns an empty text with width and height 0.
  if (count <= 0) return box;
  box.nWidth = BoxColumns(first, count, cursor) * 16;
  box.nHeight = count * 16;
  for (std::int32_t i = first; i < first + count; ++i) {
    if (cursor) box.strText += ' ';
    box.strText += sysProject.m_vText[i];
    box.strText += '\n';
  }
  return box;
}

void DrawSystemTextBox(DDSURFACEDATA* lpDst, std::int32_t x, std::int32_t y, std::int32_t first, std::int32_t count,
                       std::int32_t cursor) {
  if (count <= 0) return;
  const SYSTEMTEXTBOX box = MakeSystemTextBox(first, count, cursor);
  ftSystem[kMediumFont].DrawTextBox(lpDst, x, y, box.nWidth, box.nHeight, box.strText.c_str(), 0);
}
