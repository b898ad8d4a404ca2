#pragma once
// What the free stage list and the replay list share: the row chosen last brought back when it
// still carries the same name, and the scroll bar beside the rows.
#include <functional>

#include "media/gfx/SurfaceData.h"
#include "play/MenuCursor.h"
#include "project/ListPositions.h"

// Rows shown at once, their spacing, the first row's y and the cursor column.
constexpr int kFileListRows = 20;
constexpr int kFileListRowHeight = 16;
constexpr int kFileListY = 160;
constexpr int kFileListCursorX = 16;

// The cursor on the saved row when it is inside the list and nameOf(row) is the saved name, with
// the top lowered to show the last page full; otherwise row 0 and the saved position dropped.
// The cursor's screen position follows the row.
void RestoreFileListPos(cListPos& pos, int nCount, const std::function<const cString&(int)>& nameOf,
                        MENUCURSOR& cursor, std::int32_t& nTop);
// The bar at x 620 over the shown rows, with its thumb (none for an empty list).
void DrawFileListScrollBar(DDSURFACEDATA* lpDst, int nTop, int nRows, int nCount);
