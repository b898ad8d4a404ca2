/*
 * Refills the scene's one pause request, copying the given answers or clearing the old ones, and
 * sets the key delay only for a message that waits for a key.
 */
#include "play/PauseReq.h"

void cPauseReq::Set(int nKind, int bWaitKey, int nFrames, int bNoDelay, const cVector<MSGBRANCH>* pBranches) {
  m_nKind = nKind;
  m_bWaitKey = bWaitKey;
  m_nFrames = nFrames;
  if (pBranches) {
    m_vBranch = *pBranches;
  } else {
    m_vBranch.clear();
  }
  m_nBranches = m_vBranch.Count();
  m_nDelay = bWaitKey && nKind == PAUSE_MESSAGE && !bNoDelay ? kMessageKeyDelay : 0;
}
