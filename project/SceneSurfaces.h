#pragma once
// Surfaces that scenes make for themselves, each beside the creation records it was made from
// (element n of one belongs to element n of the other).
#include "foundation/List.h"
#include "foundation/Vector.h"
#include "media/gfx/SurfaceData.h"

// The game scene's images from the databases: four per special chara bitmap entry 1 … n-1,
// four per sword type, two per effect entry 1 … n-1.
extern cVector<DDSURFACEDATA> vCharaExcSD;
extern cVector<DDSURFACEPARAM> vCharaExcParam;
extern cVector<DDSURFACEDATA> vSwordSD;
extern cVector<DDSURFACEPARAM> vSwordParam;
extern cVector<DDSURFACEDATA> vEffectSD;
extern cVector<DDSURFACEPARAM> vEffectParam;
// The work surfaces of the front-end scenes (menus, lists).
extern cVector<DDSURFACEDATA> vSceneSurface;
extern cVector<DDSURFACEPARAM> vSceneSurfaceParam;
// The pictures of the picture commands and the text surfaces of the message windows.
extern cList<DDSURFACEDATA> lstPictureSD;
extern cList<DDSURFACEPARAM> lstPictureParam;
extern cList<DDSURFACEDATA> lstMsgSD;
extern cList<DDSURFACEPARAM> lstMsgParam;
