/*
 * Sizes and draws menus of cCmd entries. The box width comes from the widest enabled caption, the
 * height from the number of enabled entries, and each drawn line is mapped to its list index
 * through GetCmdNum.
 */
#include "project/Cmd.h"

#include <algorithm>

#include "foundation/DebugLog.h"
#include "project/SystemFonts.h"

namespace {

// One cell in dots: the height of a line and the width of a caption column.
constexpr int kCell = 16;

// Characters of the widest caption of a line.
int MenuColumns(const cVector<cCmd>& menu) {
  // Disabled entries never widen the box; the result is 0 when nothing is enabled or every enabled
  // caption is empty.
  int columns = 0;
  for (const cCmd& cmd : menu)
    if (cmd.m_bEnabled) columns = std::max(columns, CountChars(cmd.m_strCaption.c_str()));
  return columns;
}

}  // namespace

cCmd::cCmd() {
  DefineFields(kFormatVersion);
  Clear();
  m_bEnabled = 1;
}

cCmd::cCmd(std::int32_t enabled, const cString& caption) : m_bEnabled(enabled), m_strCaption(caption) {
  DefineFields(kFormatVersion);
}

void cCmd::DefineFields(std::int32_t) {
  ClearFields();
  AddField32(&m_bEnabled);
  AddString(&m_strCaption);
}

int cCmd::CountEnabled(const cVector<cCmd>& menu) {
  return static_cast<int>(std::count_if(menu.begin(), menu.end(), [](const cCmd& cmd) { return cmd.m_bEnabled; }));
}

int cCmd::GetCmdNum(int n, const cVector<cCmd>& menu) {
  int line = 0;
  for (int i = 0; i < menu.Count(); ++i) {
    if (!menu[i].m_bEnabled) continue;
    if (line == n) return i;
    ++line;
  }
  DebugErrorBoxf("cCmd::GetCmdNum 番号が不正です！");
  return 0;
}

void cCmd::Draw(DDSURFACEDATA* lpDst, int x, int y, const cVector<cCmd>& menu) {
  const int columns = MenuColumns(menu);
  if (columns == 0) return;
  const int lines = CountEnabled(menu);
  // One extra column for the cursor; a 5-character caption gives (5 + 1) × 16 = 96 dots.
  const int width = (columns + 1) * kCell;
  Font& font = ftSystem[kMediumFont];
  font.DrawBox(lpDst, x, y, width, lines * kCell);
  for (int line = 0; line < lines; ++line)
    font.Draw(lpDst, x + kCell, y + kCell * line, menu[GetCmdNum(line, menu)].m_strCaption.c_str(), 0);
  font.DrawBoxFrame(lpDst, x, y, width, lines * kCell);
}

int cCmd::GetCenteredX(int x, const cVector<cCmd>& menu) {
  const int columns = MenuColumns(menu);
  if (columns == 0) return x;
  // Half the box width from Draw; for x = 200 and 5 columns this gives 200 - 48 = 152.
  return x - (columns + 1) * kCell / 2;
}
