/*
 * Restores the saved cursor row for a file list and draws the list's scroll bar from the system
 * accessory sheet.
 */
#include "app/FileListView.h"

#include <algorithm>

#include "media/gfx/Blit.h"
#include "project/SceneSurfaces.h"
#include "project/SystemBitmaps.h"

namespace {

constexpr int kScrollBarX = 620;

}  // namespace

void RestoreFileListPos(cListPos& pos, int nCount, const std::function<const cString&(int)>& nameOf,
                        MENUCURSOR& cursor, std::int32_t& nTop) {
  const int saved = pos.m_nIndex;
  if (saved >= 0 && saved < nCount && nameOf(saved) == pos.m_strName) {
    cursor.nRow = saved;
    // With 50 items and saved row 45, the top is min(45, 30), which is 30, so rows 30 to 49 fill
    // the page.
    nTop = std::max(0, std::min(saved, nCount - kFileListRows));
  } else {
    pos.m_nIndex = 0;
    pos.m_strName.clear();
    cursor.nRow = 0;
    nTop = 0;
  }
  cursor.nX = kFileListCursorX;
  // The y is 160 plus 16 per row below the top. Row 32 with top 30 is at 192.
  cursor.nY = kFileListY + kFileListRowHeight * (cursor.nRow - nTop);
}

void DrawFileListScrollBar(DDSURFACEDATA* lpDst, int nTop, int nRows, int nCount) {
  DDSURFACEDATA* sheet = &sdSystem[SYSBMP_ACCESSORY];
  // The track is stretched over the shown rows. The thumb starts nTop*16*nRows/nCount below y 160
  // and is nRows*16*nRows/nCount tall, so 20 rows of 40 items give a thumb 160 pixels tall.
  DDBltStretch(lpDst, kScrollBarX, kFileListY, 16, kFileListRowHeight * nRows, sheet, 80, 16, 16, 16, 1);
  // An empty list has no thumb (its size would divide by the row count).
  if (nCount > 0)
    DDBltStretch(lpDst, kScrollBarX, kFileListY + nTop * kFileListRowHeight * nRows / nCount, 16,
                 nRows * kFileListRowHeight * nRows / nCount, sheet, 64, 16, 16, 16, 1);
}
