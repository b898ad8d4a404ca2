#pragma once
// The chara draw modes: plain drawing (0) and one mode per chara effect kind (1 to 16). A mode
// draws the chara from src (unless bDraw is 0), advances its effect unless bFrozen, and answers 1
// when the effect has ended.
class cChara;
struct DDSURFACEDATA;
struct GFXSRC;

constexpr int kCharaDrawModes = 17;
using CHARADRAWMODE = int (*)(cChara& chara, DDSURFACEDATA* pTarget, const GFXSRC& src, int bFrozen, int bDraw);
extern const CHARADRAWMODE pfnCharaDrawMode[kCharaDrawModes];
