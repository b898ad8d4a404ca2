#pragma once
// Where an object's graphic comes from: the sheet surfaces of a graphic number and frame, the
// work surfaces of the chara effects, and the small icons of stage objects.
#include <cstdint>

class cBlockParam;
class cObj;
struct DDSURFACEDATA;

// Sheet kinds of a graphic.
enum eSheetKind { SHEET_BLOCK = 0, SHEET_CHARA = 1, SHEET_ITEM = 2, SHEET_SHOT = 3, SHEET_SPECIAL = 4 };
// Uses of a graphic: plain, facing-aware (charas, shots, special bitmaps), an item's cell pair.
enum eGfxUse { GFXUSE_PLAIN = 0, GFXUSE_FACING = 1, GFXUSE_ITEM = 2 };

struct GFXSRC {
  DDSURFACEDATA* pNormal1 = nullptr;  // the image in the first and the second copy of the sheet
  DDSURFACEDATA* pNormal2 = nullptr;
  DDSURFACEDATA* pMirror1 = nullptr;  // its mirror (the image itself for sheets without one)
  DDSURFACEDATA* pMirror2 = nullptr;
  DDSURFACEDATA* pNormal = nullptr;   // the copies drawn from
  DDSURFACEDATA* pMirror = nullptr;
  std::int32_t bBlend = 0;            // an animated tint (Direct3D)
  std::int32_t nBlendColor = 0;
  std::int32_t nColorOp = 0;
  std::int32_t bOwnScale = 0;         // the sheet's cells are drawn at byScale already
  std::uint8_t byScale = 1;
  std::int32_t nX = 0;                // the cell's top-left corner on the sheet
  std::int32_t nY = 0;

  // The scale the cell is drawn at on its sheet, and whether an object of scale nScale
  // stretches it.
  int CellScale() const { return bOwnScale ? byScale : 1; }
  bool IsStretchedAt(int nScale) const { return bOwnScale ? nScale != byScale : nScale > 1; }
};

// Fills src for graphic a at frame b plus extra frame c of sheet kind nSheetKind; obj gives the
// facing of the facing-aware use.
void GetGfxSource(GFXSRC& src, int nUse, int nSheetKind, int a, int b, const cObj* obj, int c);
// The system sheet to draw from in place of sheet nIndex: its second copy (nIndex + 18) when
// DirectDraw has it loaded and it is preferred, or when the first is missing.
int SelectSheetCopy(int nIndex, int bPreferSecond);

// The icon sheet and the two work surfaces of the chara effects, picked at scene start.
extern DDSURFACEDATA* pMarkSurface;
extern DDSURFACEDATA* pEffectWork;
extern DDSURFACEDATA* pLargeWork;
void SelectWorkSurfaces();

// A stage object's graphic shrunk to a 16 x 16 icon at (x, y) (kind as a sheet kind).
void DrawIconSmall(DDSURFACEDATA* pTarget, int x, int y, int nKind, int nCell, int nFrame);
// A block's 32 x 32 graphic at (x, y), with its icon cell on top when it shows one.
void DrawBlockIcon(const cBlockParam& block, DDSURFACEDATA* pTarget, int x, int y);
