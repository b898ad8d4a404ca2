// The sheet cell of an object's graphic, the effects' work surfaces and the small icons.
#include "play/GfxSource.h"

#include <utility>

#include "media/gfx/Blit.h"
#include "media/gfx/GfxState.h"
#include "play/GameOptions.h"
#include "play/Obj.h"
#include "play/Shot.h"
#include "project/Database.h"
#include "project/SceneSurfaces.h"
#include "project/SystemBitmaps.h"
#include "project/SystemIni.h"
#include "stagedata/BlockParam.h"

namespace {

constexpr int kSourceCell = 32;
constexpr int kSheetRows = 15;   // cells per column of the block, chara, item and mark sheets
constexpr int kCharaSheets = 8;
constexpr int kSecondCopy = 18;  // rows from a sheet's first copy to its second

// The first copy is drawn from only in DirectDraw with video-memory stretching.
bool UseFirstCopy() { return lpDDCon && iniSystem.DD_VideoStretch; }

void SetSheets(GFXSRC& src, DDSURFACEDATA* pNormal1, DDSURFACEDATA* pNormal2, DDSURFACEDATA* pMirror1,
               DDSURFACEDATA* pMirror2) {
  src.pNormal1 = pNormal1;
  src.pNormal2 = pNormal2;
  src.pMirror1 = pMirror1;
  src.pMirror2 = pMirror2;
  const bool first = UseFirstCopy();
  src.pNormal = first ? pNormal1 : pNormal2;
  src.pMirror = first ? pMirror1 : pMirror2;
}

// System sheet row and the row of its second copy.
void SetSystemSheets(GFXSRC& src, int nNormal, int nMirror, int nSecondOffset) {
  SetSheets(src, &sdSystem[nNormal], &sdSystem[nNormal + nSecondOffset], &sdSystem[nMirror],
            &sdSystem[nMirror + nSecondOffset]);
}

// The mirrored image stands first for an object facing right.
void FaceSheets(GFXSRC& src, const cObj* obj) {
  if (!obj || !obj->m_nFacing) return;
  std::swap(src.pNormal1, src.pMirror1);
  std::swap(src.pNormal2, src.pMirror2);
  std::swap(src.pNormal, src.pMirror);
}

bool CellInside(const DDSURFACEDATA* sd, int x, int y) {
  return sd && x >= 0 && y >= 0 && x < sd->nWidth && y < sd->nHeight;
}

void CharaSource(GFXSRC& src, int nUse, int a, int b, const cObj* obj, int c) {
  const int sheet = a / kSheetRows;
  const int row = a % kSheetRows;
  bool ok = a >= 0 && sheet < kCharaSheets;
  if (ok) {
    SetSystemSheets(src, SYSBMP_CHARA_FIRST + 2 * sheet, SYSBMP_CHARA_FIRST + 2 * sheet + 1, kSecondCopy);
    int frame = b;
    if (nUse == GFXUSE_FACING) {
      frame = b + c;
      FaceSheets(src, obj);
    } else if (b >= 20) {
      // Plain use: frames from 20 on are the mirrored image's.
      frame = b - 20;
      std::swap(src.pNormal, src.pMirror);
    }
    src.nX = frame * kSourceCell;
    src.nY = row * kSourceCell;
    ok = CellInside(src.pNormal, src.nX, src.nY);
  }
  if (ok) return;
  // A cell beyond its sheet is drawn as the first cell of the first sheet.
  SetSystemSheets(src, SYSBMP_CHARA_FIRST, SYSBMP_CHARA_FIRST + 1, kSecondCopy);
  src.nX = src.nY = 0;
}

void SpecialSource(GFXSRC& src, int nUse, int a, int b, const cObj* obj, int c) {
  const int entries = dbProject.m_vBmpCharaExc.Count();
  const int base = 4 * (a - 1);
  // Entry 0 and entries without their four surfaces have no image: the chara sheet's first cell.
  if (a < 1 || a >= entries || base + 3 >= vCharaExcSD.Count()) {
    CharaSource(src, GFXUSE_PLAIN, -1, 0, nullptr, 0);
    return;
  }
  SetSheets(src, &vCharaExcSD[base], &vCharaExcSD[base + 2], &vCharaExcSD[base + 1], &vCharaExcSD[base + 3]);
  int frame = b;
  if (nUse == GFXUSE_FACING) {
    frame = b + c;
    FaceSheets(src, obj);
  }
  const cDbBmpCharaExc& entry = dbProject.m_vBmpCharaExc[a];
  int scale = 1;
  if (entry.m_bCustomCellSize) {
    scale = entry.m_nCellSize > 0 ? entry.m_nCellSize : 1;
    src.bOwnScale = 1;
    src.byScale = static_cast<std::uint8_t>(scale);
  }
  const int g = kSourceCell * scale;
  int n = OptFixedBitmapLayout() ? 16 / scale : src.pNormal->nWidth / g;
  if (n < 1) n = 1;
  src.nX = frame % n * g;
  src.nY = frame / n * g;
}

}  // namespace

DDSURFACEDATA* pMarkSurface = &sdSystem[SYSBMP_MARK + 1];
DDSURFACEDATA* pEffectWork = &sdSystem[SYSBMP_WORK_SECOND];
DDSURFACEDATA* pLargeWork = &sdSystem[SYSBMP_LARGE_WORK + 1];

void GetGfxSource(GFXSRC& src, int nUse, int nSheetKind, int a, int b, const cObj* obj, int c) {
  src = GFXSRC();
  switch (nSheetKind) {
    case SHEET_BLOCK:
      SetSystemSheets(src, SYSBMP_BLOCK, SYSBMP_BLOCK, 1);
      src.nX = a / kSheetRows * kSourceCell;
      src.nY = a % kSheetRows * kSourceCell;
      break;
    case SHEET_CHARA:
      CharaSource(src, nUse, a, b, obj, c);
      break;
    case SHEET_ITEM:
      SetSystemSheets(src, SYSBMP_ITEM, SYSBMP_ITEM, 1);
      src.nX = a / kSheetRows * 2 * kSourceCell + (nUse == GFXUSE_ITEM ? c * kSourceCell : 0);
      src.nY = a % kSheetRows * kSourceCell;
      break;
    case SHEET_SHOT:
      SetSheets(src, &sdSystem[SYSBMP_SHOT32], &sdSystem[SYSBMP_SHOT32], &sdSystem[SYSBMP_SHOT32_MIRROR],
                &sdSystem[SYSBMP_SHOT32_MIRROR]);
      if (nUse == GFXUSE_FACING) FaceSheets(src, obj);
      src.nX = a / kShotRows * 2 * kSourceCell;
      src.nY = a % kShotRows * kSourceCell;
      break;
    case SHEET_SPECIAL:
      SpecialSource(src, nUse, a, b, obj, c);
      break;
    default:
      break;
  }
}

int SelectSheetCopy(int nIndex, int bPreferSecond) {
  if (!lpDDCon) return nIndex;
  if (bPreferSecond) return sdSystem[nIndex + kSecondCopy].lpDD ? nIndex + kSecondCopy : nIndex;
  return sdSystem[nIndex].lpDD ? nIndex : nIndex + kSecondCopy;
}

void SelectWorkSurfaces() {
  const int second = UseFirstCopy() ? 0 : 1;
  pMarkSurface = &sdSystem[SYSBMP_MARK + second];
  pEffectWork = &sdSystem[SYSBMP_WORK + second];
  pLargeWork = &sdSystem[SYSBMP_LARGE_WORK + second];
}

void DrawIconSmall(DDSURFACEDATA* pTarget, int x, int y, int nKind, int nCell, int nFrame) {
  constexpr int kIcon = 16;
  switch (nKind) {
    case SHEET_BLOCK:
      // The icon steps 64 dots per column of blocks, where the block drawing steps 32.
      DDBltStretch(pTarget, x, y, kIcon, kIcon, &sdSystem[SYSBMP_BLOCK + 1], nCell / kSheetRows * 2 * kSourceCell,
                   nCell % kSheetRows * kSourceCell, kSourceCell, kSourceCell, 1);
      break;
    case SHEET_CHARA: {
      const int sheet = nCell / kSheetRows;
      if (nCell < 0 || sheet >= kCharaSheets) break;
      DDBltStretch(pTarget, x, y, kIcon, kIcon, &sdSystem[SYSBMP_CHARA_FIRST + 2 * sheet + kSecondCopy],
                   nFrame * kSourceCell, nCell % kSheetRows * kSourceCell, kSourceCell, kSourceCell, 1);
      break;
    }
    case SHEET_ITEM:
      DDBlt(pTarget, x, y, kIcon, kIcon, &sdSystem[SYSBMP_ITEM_MINI], nCell / kSheetRows * kSourceCell,
            nCell % kSheetRows * kIcon, 1);
      break;
    case SHEET_SHOT:
      DDBltStretch(pTarget, x, y, kIcon, kIcon, &sdSystem[SYSBMP_SHOT32], nCell / kShotRows * 2 * kSourceCell,
                   nCell % kShotRows * kSourceCell, kSourceCell, kSourceCell, 1);
      break;
    case SHEET_SPECIAL: {
      if (nCell < 1 || nCell >= dbProject.m_vBmpCharaExc.Count() || 4 * nCell - 1 >= vCharaExcSD.Count()) break;
      const cDbBmpCharaExc& entry = dbProject.m_vBmpCharaExc[nCell];
      const int scale = entry.m_bCustomCellSize && entry.m_nCellSize > 0 ? entry.m_nCellSize : 1;
      // Icons lay the cells out 16 dots' worth per row, whatever the image's width.
      const int n = 16 / scale > 0 ? 16 / scale : 1;
      const int g = kSourceCell * scale;
      DDBltStretch(pTarget, x, y, kIcon, kIcon, &vCharaExcSD[4 * (nCell - 1) + 2], nFrame % n * g, nFrame / n * g, g,
                   g, 1);
      break;
    }
    default:
      break;
  }
}

void DrawBlockIcon(const cBlockParam& block, DDSURFACEDATA* pTarget, int x, int y) {
  GFXSRC src;
  GetGfxSource(src, GFXUSE_PLAIN, block.m_byGraphicKind, block.m_nGraphic, block.m_nGraphicFrame, nullptr, 0);
  // A special bitmap's cell drawn at its own scale is shrunk into the block whole.
  if (src.bOwnScale && src.byScale > 1)
    DDBltStretch(pTarget, x, y, kSourceCell, kSourceCell, src.pNormal, src.nX, src.nY, kSourceCell * src.byScale, kSourceCell * src.byScale, 1);
  else
    DDBlt(pTarget, x, y, kSourceCell, kSourceCell, src.pNormal, src.nX, src.nY, 1);
  if (block.m_byOverlay == 1)
    DDBlt(pTarget, x, y, kSourceCell, kSourceCell, pMarkSurface, block.m_nOverlay / kSheetRows * kSourceCell,
          block.m_nOverlay % kSheetRows * kSourceCell, 1);
}
