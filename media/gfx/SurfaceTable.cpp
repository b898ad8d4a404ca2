/*
 * Creates and releases surfaces kept in tables, vectors and lists, each vector or list beside a
 * container of DDSURFACEPARAM records at the same positions. Table rows are rebuilt from the
 * system records; the other helpers add an empty surface with a matching record and create it at
 * once, and removal drops both by position.
 */
#include "media/gfx/SurfaceTable.h"

#include <iterator>

#include "foundation/ErrorBox.h"
#include "foundation/GamePath.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"
#include "platform/BmpFile.h"

namespace {

// Only the flags are set; file, size and mirror fields keep their defaults, since the size goes
// straight to DDCreateSurface.
DDSURFACEPARAM EmptyParam(int bColorKey, int nDDMemoryType, int nD3DMemoryType, int bRedirect) {
  DDSURFACEPARAM param;
  param.bColorKey = bColorKey;
  param.nDDMemoryType = nDDMemoryType;
  param.nD3DMemoryType = nD3DMemoryType;
  param.bRedirect = bRedirect;
  return param;
}

}  // namespace

bool DDLoadSurfaceTable(DDSURFACEDATA* table, const int* indices, int count) {
  for (int k = 0; k < count; ++k) {
    const int i = indices[k];
    // A bad index or missing system records stops the loop, leaving the rows before it already
    // remade.
    if (!lpSystemParams || i < 0 || i >= nSystemCount) return false;
    DDReleaseSurface(&table[i]);
    const DDSURFACEPARAM& p = lpSystemParams[i];
    // "E" marks an empty surface of nEmptyWidth by nEmptyHeight; any other string is a bitmap
    // path.
    if (p.strFile == "E") {
      if (!DDCreateSurface(&table[i], p.nEmptyWidth, p.nEmptyHeight, p.bColorKey, p.nDDMemoryType, p.nD3DMemoryType,
                           p.bRedirect, 0) &&
          !p.bOptional) {
        OutOfMemoryFatal();
        return false;
      }
    } else if (!DDCheckSurfaceErr(DDCreateSurfaceFromFile(&table[i], p.strFile.c_str(), p.bColorKey, nScreenBpp,
                                                          p.nDDMemoryType, p.nD3DMemoryType, p.bRedirect, p.bPalIndex,
                                                          p.nMirrorWidth, p.nMirrorHeight, 0)) &&
               !p.bOptional) {
      ErrorBoxf("%s の読み込みに失敗！", p.strFile.c_str());
      return false;
    }
  }
  return true;
}

bool DDChooseMemoryType(int* type, const char* file, int widthLimit, int heightLimit) {
  if (lpDTCon) return true;
  // A null name reads as an empty path, and an unreadable file sets type 0. Only a size strictly
  // above a limit picks 1: limits of 640 by 480 give 1 for 800 by 600 but 0 for 640 by 480.
  const std::optional<BMPIMAGE> bmp = ReadBmpFile(GamePathToDisk(file ? file : ""), BMPPIXELS_TRUE_COLOUR_ONLY);
  if (!bmp) {
    *type = 0;
    return false;
  }
  *type = bmp->nWidth > widthLimit || bmp->nHeight > heightLimit ? 1 : 0;
  return true;
}

bool DDAddSurface(cVector<DDSURFACEDATA>& surfaces, cVector<DDSURFACEPARAM>& params, int width, int height,
                  int bColorKey, int nDDMemoryType, int nD3DMemoryType, int bRedirect) {
  // Both entries are appended even when creation then fails, so the two containers keep the same
  // length.
  surfaces.emplace_back();
  params.push_back(EmptyParam(bColorKey, nDDMemoryType, nD3DMemoryType, bRedirect));
  return DDCreateSurface(&surfaces.back(), width, height, bColorKey, nDDMemoryType, nD3DMemoryType, bRedirect, 0);
}

bool DDAddSurfaceList(cList<DDSURFACEDATA>& surfaces, cList<DDSURFACEPARAM>& params, int width, int height,
                      int bColorKey, int nDDMemoryType, int nD3DMemoryType, int bRedirect) {
  surfaces.emplace_back();
  params.push_back(EmptyParam(bColorKey, nDDMemoryType, nD3DMemoryType, bRedirect));
  return DDCreateSurface(&surfaces.back(), width, height, bColorKey, nDDMemoryType, nD3DMemoryType, bRedirect, 0);
}

bool DDInsertSurfaceList(cList<DDSURFACEDATA>& surfaces, cList<DDSURFACEPARAM>& params, int index, int width,
                         int height, int bColorKey, int nDDMemoryType, int nD3DMemoryType, int bRedirect) {
  // Out of range for either list, for example index 5 with 3 entries, the pair is appended
  // instead.
  if (index < 0 || index >= surfaces.Count() || index >= params.Count())
    return DDAddSurfaceList(surfaces, params, width, height, bColorKey, nDDMemoryType, nD3DMemoryType, bRedirect);
  const auto at = surfaces.emplace(std::next(surfaces.begin(), index));
  params.insert(std::next(params.begin(), index), EmptyParam(bColorKey, nDDMemoryType, nD3DMemoryType, bRedirect));
  return DDCreateSurface(&*at, width, height, bColorKey, nDDMemoryType, nD3DMemoryType, bRedirect, 0);
}

bool DDRemoveSurfaceList(cList<DDSURFACEDATA>& surfaces, cList<DDSURFACEPARAM>& params, DDSURFACEDATA* lpSD) {
  int index = 0;
  for (auto it = surfaces.begin(); it != surfaces.end(); ++it, ++index) {
    if (&*it != lpSD) continue;
    // index counts the entries passed, so the record at the same position is erased with the
    // surface.
    DDReleaseSurface(lpSD);
    surfaces.erase(it);
    if (index < params.Count()) params.erase(std::next(params.begin(), index));
    return true;
  }
  return false;
}

void DDReleaseSurfaceVector(cVector<DDSURFACEDATA>& surfaces) {
  for (DDSURFACEDATA& sd : surfaces) DDReleaseSurface(&sd);
}

void DDReleaseSurfaceList(cList<DDSURFACEDATA>& surfaces) {
  for (DDSURFACEDATA& sd : surfaces) DDReleaseSurface(&sd);
}
