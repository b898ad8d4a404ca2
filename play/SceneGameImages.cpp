// The game scene's images from the databases, made once at scene start, and the run-time
// surfaces of pictures and message windows, dropped at every stage set-up. Each image gets a
// group of surfaces: the copy DirectDraw draws, system-memory and mirrored copies for the
// blitters; under Direct3D the later copies of a file redirect to the first one's texture.
#include <array>

#include "foundation/DebugLog.h"
#include "media/gfx/GfxState.h"
#include "media/gfx/Surface.h"
#include "media/gfx/SurfaceTable.h"
#include "play/SceneGame.h"
#include "project/Database.h"
#include "project/SceneSurfaces.h"

namespace {

constexpr int kVideoMemory = 0;
constexpr int kSystemMemory = 1;
constexpr int kCellDots = 32;

// One surface of a group: its file, memory, mirror cell width and the group member it redirects
// to (-1: none, it has a texture of its own).
struct IMAGECOPY {
  const char* pszFile;
  int nDDMemory;
  int nMirrorWidth;
  int nRedirectTo;
  int bOptional;
};

// Makes nGroups groups of the copies that copies(g) lists, after releasing what the vectors
// held; a copy that cannot be made is left without an image after the failure line.
template <std::size_t N, class COPIES>
void LoadImageGroups(cVector<DDSURFACEDATA>& surfaces, cVector<DDSURFACEPARAM>& params, int nFirst, int nEnd,
                     COPIES copies, const char* pszFailure) {
  DDReleaseSurfaceVector(surfaces);
  surfaces.clear();
  params.clear();
  if (nEnd <= nFirst) return;
  // The records stay where they are made: the redirects point into the vector.
  surfaces.resize(static_cast<std::size_t>(nEnd - nFirst) * N);
  params.reserve(surfaces.size());
  const bool d3d = lpDTCon != nullptr;
  for (int g = nFirst; g < nEnd; ++g) {
    const std::array<IMAGECOPY, N> group = copies(g);
    const int base = (g - nFirst) * static_cast<int>(N);
    for (int k = 0; k < static_cast<int>(N); ++k) {
      const IMAGECOPY& c = group[k];
      DDSURFACEPARAM p;
      p.strFile = c.pszFile;
      p.bColorKey = 1;
      p.nDDMemoryType = c.nDDMemory;
      p.bRedirect = d3d && c.nRedirectTo >= 0 ? 1 : 0;
      p.bOptional = c.bOptional;
      p.nMirrorWidth = c.nMirrorWidth;
      params.push_back(p);
      DDSURFACEDATA& sd = surfaces[base + k];
      if (!DDCheckSurfaceErr(DDCreateSurfaceFromFile(&sd, p.strFile.c_str(), 1, nScreenBpp, p.nDDMemoryType,
                                                     p.nD3DMemoryType, p.bRedirect, 0, p.nMirrorWidth, 0, 0)))
        DebugPrintf(pszFailure, c.pszFile);
      if (c.nRedirectTo >= 0) sd.lpRedirect = &surfaces[base + c.nRedirectTo];
    }
  }
}

}  // namespace

void cSceneGame::LoadCharaExcImages() {
  LoadImageGroups<4>(
      vCharaExcSD, vCharaExcParam, 1, dbProject.m_vBmpCharaExc.Count(),
      [](int e) {
        const cDbBmpCharaExc& entry = dbProject.m_vBmpCharaExc[e];
        const char* file = entry.m_strFile.c_str();
        const int cell = entry.m_bCustomCellSize ? entry.m_nCellSize * kCellDots : kCellDots;
        return std::array<IMAGECOPY, 4>{IMAGECOPY{file, kVideoMemory, 0, -1, 0}, IMAGECOPY{file, kVideoMemory, cell, 0, 0},
                                        IMAGECOPY{file, kSystemMemory, 0, 0, 0},
                                        IMAGECOPY{file, kSystemMemory, cell, 0, 0}};
      },
      "専用bmp %s 読み込み失敗！");
}

void cSceneGame::LoadSwordImages() {
  // The images of the two facings, each first in video memory and then in system memory; a
  // system copy redirects to its own file's first copy.
  LoadImageGroups<4>(
      vSwordSD, vSwordParam, 0, dbProject.m_vSwordType.Count(),
      [](int e) {
        const cDbSwordType& entry = dbProject.m_vSwordType[e];
        const char* first = entry.m_strFileRight.c_str();
        const char* second = entry.m_strFileLeft.c_str();
        return std::array<IMAGECOPY, 4>{
            IMAGECOPY{first, kVideoMemory, 0, -1, 0}, IMAGECOPY{second, kVideoMemory, 0, -1, 0},
            IMAGECOPY{first, kSystemMemory, 0, 0, 0}, IMAGECOPY{second, kSystemMemory, 0, 1, 0}};
      },
      "ソード %s 読み込み失敗！");
}

void cSceneGame::LoadEffectImages() {
  LoadImageGroups<2>(
      vEffectSD, vEffectParam, 1, dbProject.m_vEffect.Count(),
      [](int e) {
        const char* file = dbProject.m_vEffect[e].m_strFile.c_str();
        return std::array<IMAGECOPY, 2>{IMAGECOPY{file, kVideoMemory, 0, -1, 1}, IMAGECOPY{file, kSystemMemory, 0, 0, 0}};
      },
      "エフェクト %s 読み込み失敗！");
}

void cSceneGame::ReleasePictures() {
  DDReleaseSurfaceList(lstPictureSD);
  lstPictureSD.clear();
  lstPictureParam.clear();
  m_Pictures.clear();
}

void cSceneGame::ReleaseMsgSurfaces() {
  DDReleaseSurfaceList(lstMsgSD);
  lstMsgSD.clear();
  lstMsgParam.clear();
}
