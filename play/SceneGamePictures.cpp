// The list passes of pictures and effects in the frame's drawing: each layer drawn in list order,
// and what has finished taken out.
#include "media/gfx/SurfaceTable.h"
#include "play/SceneGame.h"
#include "project/SceneSurfaces.h"

void cSceneGame::DrawPictures(DDSURFACEDATA* pTarget, int nLayer, int bFrozen) {
  auto image = lstPictureSD.begin();
  for (auto it = m_Pictures.begin(); it != m_Pictures.end() && image != lstPictureSD.end();) {
    if ((it->m_nLayer != 0 ? 1 : 0) != nLayer || !it->Draw(pTarget, &*image, bFrozen)) {
      ++it;
      ++image;
      continue;
    }
    DDSURFACEDATA* finished = &*image;
    ++image;
    DDRemoveSurfaceList(lstPictureSD, lstPictureParam, finished);
    it = m_Pictures.erase(it);
  }
}

void cSceneGame::DrawEffects(DDSURFACEDATA* pTarget, int nLayer, int bFrozen) {
  for (auto it = m_lstEffect.begin(); it != m_lstEffect.end();) {
    if ((it->m_nLayer != 0 ? 1 : 0) == nLayer && it->Draw(pTarget, bFrozen))
      it = m_lstEffect.erase(it);
    else
      ++it;
  }
}
