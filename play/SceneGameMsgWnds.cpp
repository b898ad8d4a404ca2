// The game scene's message windows: their pass of the frame's drawing and their removal.
#include "play/SceneGame.h"

void cSceneGame::DrawMsgWnds(DDSURFACEDATA* pTarget, int bFrozen) {
  for (auto it = m_lstMsgWnd.begin(); it != m_lstMsgWnd.end();) {
    if (it->Draw(pTarget, bFrozen))
      it = m_lstMsgWnd.erase(it);
    else
      ++it;
  }
}

void cSceneGame::RemoveMsgWnd(const cMsgWnd* pWnd) {
  for (auto it = m_lstMsgWnd.begin(); it != m_lstMsgWnd.end(); ++it) {
    if (&*it != pWnd) continue;
    m_lstMsgWnd.erase(it);
    return;
  }
}
