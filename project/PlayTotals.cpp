/*
 * Draws a box of the play's running totals, one row for each ranking list that the stage keeps and
 * the play mode ranks (in test play, every kept list), with a pointer icon in the left column for
 * each result that is not -1.
 */
#include "project/PlayTotals.h"

#include <algorithm>

#include "foundation/Numbers.h"
#include "project/RankingDraw.h"
#include "project/RankingFile.h"
#include "project/SaveData.h"
#include "project/SystemData.h"
#include "project/SystemFonts.h"
#include "project/TimeText.h"
#include "stagedata/Stage.h"

namespace {

constexpr int kLabelText = 5;  // + total number
constexpr int kTimeWidth = 8;

}  // namespace

void DrawPlayTotals(DDSURFACEDATA* lpDst, std::int32_t x, std::int32_t y, const cVector<std::int32_t>& results,
                    std::int32_t nPlayMode, std::int32_t bTestPlay) {
  const std::int32_t values[kRankingLists] = {svPlay.m_nTotalScore, svPlay.m_nTimeLeftSum, svPlay.m_nPlayTimeSum,
                                              svPlay.m_nHpSum, svPlay.m_nSpSum};
  bool shown[kRankingLists] = {};
  // labelWidth starts at 1, so the box keeps a label column even when every shown label is empty.
  int lines = 0, labelWidth = 1, valueWidth = 0;
  for (int i = 0; i < kRankingLists; ++i) {
    shown[i] = stgPlay.m_vRankingKind[i] && (bTestPlay || sysProject.m_vPlayMode[nPlayMode].m_vGenre[i]);
    if (!shown[i]) continue;
    ++lines;
    labelWidth = std::max(labelWidth, CountChars(sysProject.m_vText[kLabelText + i].c_str()));
    // Clear times take eight characters of formatted time text; other values take their digit
    // count, so 12345 takes 5.
    valueWidth = std::max(valueWidth, i == kClearTimeList ? kTimeWidth : GetDigitNum(values[i]));
  }
  // With no row to show, not even the box is drawn.
  if (lines == 0) return;

  Font& font = ftSystem[kMediumFont];
  // Widths are in 16-pixel cells, one each for the icon column and the gap: a 4-character label
  // and a 5-digit value give 16 * (5 + 4 + 2) = 176 pixels.
  font.DrawBox(lpDst, x, y, 16 * (valueWidth + labelWidth + 2), 16 * lines);
  int row = y;
  for (int i = 0; i < kRankingLists; ++i) {
    if (!shown[i]) continue;
    font.Draw(lpDst, x + 16, row, sysProject.m_vText[kLabelText + i].c_str(), 0);
    cString value;
    if (i == kClearTimeList) {
      FormatTimeText(value, values[i]);
    } else {
      StrFormat(value, "%d", values[i]);
    }
    font.Draw(lpDst, x + 32 + 16 * labelWidth, row, value.c_str(), 0);
    row += 16;
  }
  // Icons stack downward from the top row whatever totals are shown; a -1 result takes no row.
  int icon = y;
  for (std::int32_t result : results) {
    if (result == -1) continue;
    DrawPointerIcon(lpDst, x, icon);
    icon += 16;
  }
}
