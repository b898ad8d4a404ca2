// The ranking box.
#include "project/RankingDraw.h"

#include "foundation/Numbers.h"
#include "media/gfx/Blit.h"
#include "project/RankingFile.h"
#include "project/SystemBitmaps.h"
#include "project/SystemData.h"
#include "project/SystemFonts.h"
#include "project/SystemIni.h"
#include "project/TimeText.h"

namespace {

// A list's caption is the sysProject text at this index plus the list number.
constexpr int kCaptionText = 5;   // + list number
constexpr int kSwitchHintText = 28;
constexpr int kRankingTimeWidth = 8;

}  // namespace

void DrawPointerIcon(DDSURFACEDATA* lpDst, std::int32_t x, std::int32_t y) {
  DDBlt(lpDst, x, y, 16, 16, &sdSystem[SYSBMP_ACCESSORY], 16, 48, 1);
}

void DrawPlainLetters(Font& font, DDSURFACEDATA* lpDst, std::int32_t x, std::int32_t y, const char* text) {
  // The symbol switch is put back after drawing, so the shared system font keeps its setting for
  // other text.
  const std::int32_t symbol = font.m_bSymbol;
  font.m_bSymbol = 0;
  font.Draw(lpDst, x, y, text, 0);
  font.m_bSymbol = symbol;
}

void cRankingList::Draw(DDSURFACEDATA* lpDst, std::int32_t x, std::int32_t y, std::int32_t nList,
                        std::int32_t nCursorRow, std::int32_t nPlayMode) {
  Font& font = ftSystem[kMediumFont];
  font.DrawBox(lpDst, x + 1, y + 1, 270, 351);
  const cString& caption = sysProject.m_vText[nList + kCaptionText];
  cString title;
  if (iniSystem.English) {
    StrFormat(title, "Ranking  %s", caption.c_str());
    DrawPlainLetters(font, lpDst, x, y, title.c_str());
  } else {
    StrFormat(title, "ランキング    %s", caption.c_str());
    font.Draw(lpDst, x, y, title.c_str(), 0);
  }

  // Values line up on the last digit of the first place; a list without places has none.
  const bool times = nList == kClearTimeList;
  const int width = times ? kRankingTimeWidth : m_vEntry.empty() ? 1 : GetDigitNum(m_vEntry[0].m_nValue);
  for (int i = 0; i < m_vEntry.Count(); ++i) {
    const cRankingEntry& entry = m_vEntry[i];
    // An empty place draws nothing, and its row stays blank.
    if (!entry.m_bUsed) continue;
    // Row 0 holds the title, so place i sits on row i + 1.
    const int row = y + 16 * (i + 1);
    font.Printf(lpDst, x + 16, row, "%d", i + 1);
    DrawPlainLetters(font, lpDst, x + 64, row, entry.m_strName.c_str());
    if (times) {
      cString text;
      FormatTimeText(text, entry.m_nValue);
      font.Draw(lpDst, x + 144, row, text.c_str(), 0);
    } else {
      // The right end stays fixed at 16-pixel digits. With a first place of 12345 the width is 5,
      // so 12345 starts at x + 144 and 80 starts at x + 16 * (5 - 2 + 9) = x + 192. Both end at x
      // + 224.
      font.Printf(lpDst, x + 16 * (width - GetDigitNum(entry.m_nValue) + 9), row, "%d", entry.m_nValue);
    }
  }

  if (sysProject.CountModeFlags(nPlayMode) > 1) {
    const cString& hint = sysProject.m_vText[kSwitchHintText];
    // The hint goes on the row after the last place, centred on x + 136. A 6-character hint starts
    // at x + 136 - 48 = x + 88.
    font.Draw(lpDst, x + 136 - CountChars(hint.c_str()) * 16 / 2, y + 16 * (m_vEntry.Count() + 1), hint.c_str(), 0);
  }
  // The + 16 skips the title row, so cursor row 0 points at the first place.
  if (nCursorRow >= 0) DrawPointerIcon(lpDst, x, y + 16 * nCursorRow + 16);
}
