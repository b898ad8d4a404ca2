#pragma once
// Positions as the status operations and code texts read and write them. The centre of an
// object is the middle of its graphic on the screen; a position is read relative to the
// subject's centre (0), in stage dots (1) or on the screen (2), and a vertical one at the centre
// or at the feet as its reference point says (0 centre, 1 feet, 2 feet unless flying).
#include <cstdint>

class cChara;

// 0 without writing when there is no object, when the reference is relative and there is no
// subject, or when a reference or reference point is outside its list.
int GetPosX(std::int32_t* pOut, const cChara* pObj, int nRef, const cChara* pSubject);
int GetPosY(std::int32_t* pOut, const cChara* pObj, int nRef, int nRefPoint, const cChara* pSubject);
// Moves the object to a horizontal or vertical coordinate in that reference through the warp;
// 1 when it moved, 0 when the warp refused.
int WarpToX(int nValue, cChara* pObj, int nRef);
int WarpToY(int nValue, cChara* pObj, int nRef, int nRefPoint);
